/*
 * Edits one line of text, held as UTF-32 characters, and shows the part that fits the label beside
 * a blinking caret. A holder shared by all fields says which one has the keyboard; focus() takes
 * it and unfocus() gives it up. Each update of the focused field applies typed text and editing
 * keys, redraws, and then raises events. showText() picks the visible part through partInView(),
 * which sets firstShown_, and showCaret() needs that offset to find the caret's glyph.
 */
#include "engine/ui/controls/input_field.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/device.hpp"
#include "engine/text/strings.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/pointers.hpp"
#include "engine/ui/text/text.hpp"

namespace engine {
namespace {

constexpr float caretWidth = 2;  // Units.
constexpr float blinkPeriod = 1; // Seconds.

struct Keyboard : System {
    Ref<InputField> holder;
};

bool isDigit(char32_t character) {
    return character >= '0' && character <= '9';
}

bool isLetter(char32_t character) {
    const std::string text = encodeUtf8({&character, 1});
    // Only characters with distinct lower and upper forms count, so those of scripts without case
    // do not.
    return toLower(text) != toUpper(text);
}

} // namespace

std::string InputField::text() const {
    return encodeUtf8(characters_);
}

void InputField::setText(std::string_view newText) {
    const std::u32string before = characters_;
    setTextSilently(newText);
    if (characters_ != before)
        changed.raise(text());
}

void InputField::setTextSilently(std::string_view newText) {
    characters_.clear();
    caret_ = 0;
    // Typed and set text share insert(), so both pass the same filter: "12a3" becomes "123" in an
    // integer field.
    insert(newText);
    showText();
}

InputField* InputField::focused() {
    return engineSystem<Keyboard>().holder.get();
}

void InputField::focus() {
    if (isFocused() || !isRunning() || !isInteractable())
        return;
    // This must come before the lines below, because unfocus() clears the holder and turns text
    // entry off.
    if (InputField* other = focused())
        other->unfocus();
    engineSystem<Keyboard>().holder = this;
    Input::setTextEntry(true);
    Pointers::anyPress().add(this, &InputField::unfocusIfElsewhere);
    textAtFocus_ = text();
    caret_ = characters_.size();
    showText();
}

void InputField::unfocus() {
    if (!isFocused())
        return;
    // Cleared before the event, so that listeners to editEnded find the keyboard free and may
    // focus another field.
    engineSystem<Keyboard>().holder = nullptr;
    Input::setTextEntry(false);
    Pointers::anyPress().remove(this, &InputField::unfocusIfElsewhere);
    showText();
    editEnded.raise(text());
}

void InputField::unfocusIfElsewhere(const PointerEvent& event) {
    // A press on the field itself keeps the focus, so that a click can move the caret.
    if (event.pressed != &object())
        unfocus();
}

void InputField::onEnable() {
    Control::onEnable();
    showText();
}

void InputField::onStart() {
    Control::onStart();
    showText();
}

void InputField::onDisable() {
    Control::onDisable();
    unfocus();
}

void InputField::onUpdate() {
    if (viewIsStale_)
        showText();
    if (!isFocused())
        return;
    const std::u32string before = characters_;
    const std::size_t caretBefore = caret_;
    insert(Input::typedText());
    readEditingKeys();
    if (characters_ != before || caret_ != caretBefore)
        showText();
    // Called on every focused update, even without a change, because the blinking depends on the
    // time.
    showCaret();
    if (characters_ != before)
        changed.raise(text());

    // The restored text raises `changed` if it differs, and this happens before unfocus() reports
    // it through editEnded.
    if (Input::wasPressed(Key::Escape))
        setText(textAtFocus_);
    const bool entered = Input::wasPressed(Key::Return) || Input::wasPressed(Key::KeypadEnter);
    if (entered)
        submitted.raise(text());
    // Checked on each update, so a field also loses the keyboard when a canvas group above locks
    // it.
    if (entered || Input::wasPressed(Key::Escape) || !isInteractable())
        unfocus();
}

void InputField::onPointerClick(const PointerEvent& event) {
    // Read before focus() changes it: the click that gives the focus leaves the caret at the end,
    // and only later clicks place it.
    const bool wasFocused = isFocused();
    focus();
    const std::optional<Vec2> point = wasFocused && label ? label->rect().screenToLocal(event.position) : std::nullopt;
    if (!point)
        return;
    const auto isLeftOfPoint = [&](const PlacedGlyph& placed) { return placed.cell().center().x < point->x; };
    // Relies on one glyph per shown character. With firstShown_ at 4 and three glyph centers left
    // of the point, the caret goes to 7.
    caret_ = std::min(firstShown_ + std::ranges::count_if(label->layout().glyphs, isLeftOfPoint), characters_.size());
    showText();
}

bool InputField::accepts(char32_t character) const {
    // Control characters are refused for every kind of content, so line breaks in pasted text are
    // dropped.
    if (character < ' ' || character == 0x7F || (characterLimit > 0 && std::ssize(characters_) >= characterLimit))
        return false;
    // Nothing may go in front of an existing minus sign: with the caret at 0 in "-5", both a digit
    // and a second sign are refused.
    const bool beforeSign = caret_ == 0 && characters_.starts_with('-');
    const bool fitsInteger = !beforeSign && (isDigit(character) || (character == '-' && caret_ == 0));
    switch (content) {
    case Content::Integer:
        return fitsInteger;
    case Content::Decimal:
        return fitsInteger || (!beforeSign && character == '.' && characters_.find('.') == characters_.npos);
    case Content::Alphanumeric:
        return isDigit(character) || isLetter(character);
    case Content::Pin:
        return isDigit(character);
    default:
        return true;
    }
}

void InputField::insert(std::string_view typed) {
    for (const char32_t character : decodeUtf8(typed))
        if (accepts(character))
            characters_.insert(caret_++, 1, character);
}

void InputField::readEditingKeys() {
    if (Input::wasPressedOrRepeated(Key::Backspace) && caret_ > 0)
        characters_.erase(--caret_, 1);
    // With the caret at the end this erases nothing, which the string allows at a position equal
    // to its size.
    if (Input::wasPressedOrRepeated(Key::Delete))
        characters_.erase(caret_, 1);
    if (Input::wasPressedOrRepeated(Key::LeftArrow) && caret_ > 0)
        --caret_;
    if (Input::wasPressedOrRepeated(Key::RightArrow) && caret_ < characters_.size())
        ++caret_;
    if (Input::wasPressed(Key::Home))
        caret_ = 0;
    if (Input::wasPressed(Key::End))
        caret_ = characters_.size();
    if (Input::wasPressed(Key::V) && (Input::isHeld(Key::LeftControl) || Input::isHeld(Key::RightControl)))
        insert(Device::clipboard());
}

void InputField::showText() {
    viewIsStale_ = false;
    caretMovedAt_ = Time::unscaled();
    if (placeholder)
        placeholder->setEnabled(characters_.empty());
    if (focusMark)
        focusMark->setEnabled(isFocused());
    if (!label)
        return;
    label->setRichText(false);
    label->setWraps(false);
    const bool secret = content == Content::Password || content == Content::Pin;
    // One dot per character keeps caret indexes valid for hidden text.
    label->setText(encodeUtf8(partInView(secret ? std::u32string(characters_.size(), U'•') : characters_)));
    showCaret();
}

/// As much as fits the label, scrolled no further than keeps the caret in it.
std::u32string InputField::partInView(const std::u32string& all) {
    TextStyle style = label->style();
    // For a best-fit label the text is measured at its smallest size, so the part chosen is what
    // fits after shrinking.
    style.size = std::exchange(style.bestFit, false) ? style.minSize : style.size;
    const std::vector<PlacedGlyph> glyphs = layOutText(encodeUtf8(all), style).glyphs;
    const float room = label->rect().size().x - caretWidth;
    const auto fits = [&](std::size_t from, std::size_t to) {
        // Measures characters `from` up to but not including `to`, from the first pen position to
        // the right edge of the last cell.
        return from >= to || glyphs[to - 1].cell().max.x - glyphs[from].pen.x <= room;
    };

    const std::size_t caret = isFocused() ? caret_ : 0;
    // The start moves back to the caret if needed, then forward until the caret fits, then back
    // again while the whole tail fits, so that deleting leaves no needless gap. With room for 5
    // equal characters and the caret at the end of 8, it becomes 3; after two deletions it drops
    // to 1.
    firstShown_ = std::min(firstShown_, caret);
    while (!fits(firstShown_, caret))
        ++firstShown_;
    while (firstShown_ > 0 && fits(firstShown_ - 1, all.size()))
        --firstShown_;
    std::size_t end = caret;
    while (end < all.size() && fits(firstShown_, end + 1))
        ++end;
    return all.substr(firstShown_, end - firstShown_);
}

void InputField::showCaret() {
    if (!label || !(caretGraphic_ || isFocused()))
        return;
    if (!caretGraphic_) {
        caretGraphic_ = RectTransform::create(label->object(), "Caret").object().add<SpriteImage>();
        caretGraphic_->takesPointers = false;
    }
    // Lit for the first half second of each period, counted from the last showText(), so the caret
    // is visible right after an edit or a move.
    const bool lit = isFocused() && std::fmod(Time::unscaled() - caretMovedAt_, blinkPeriod) < blinkPeriod / 2;
    caretGraphic_->setColor(lit ? label->color() : Color::clear);
    if (!lit)
        return;

    // An empty label has no glyph to stand beside, so a blank is set in its place.
    const TextLayout blank = layOutText(" ", label->style(), label->rect().bounds());
    const std::vector<PlacedGlyph>& glyphs = label->text().empty() ? blank.glyphs : label->layout().glyphs;
    const std::size_t index = caret_ - firstShown_;
    const Rect cell = glyphs[std::min(index, glyphs.size() - 1)].cell();
    // Past the last glyph the caret stands at that glyph's right edge: with "abc" shown and an
    // index of 3, it uses the right side of "c".
    const Vec2 foot{index < glyphs.size() ? cell.min.x : cell.max.x, cell.min.y};
    caretGraphic_->rect().place(Anchor::BottomLeft, foot - label->rect().bounds().min, {caretWidth, cell.height()});
}

} // namespace engine
