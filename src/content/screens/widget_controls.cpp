/*
 * Builds the controls of the kit: buttons, tiles, switches, tabs, sliders, dropdowns and text
 * inputs. A builder makes a child object, gives it a plate or an unseen graphic, adds captions,
 * icons and rims, and then calls `addControl`, which collects the graphics to dim from what exists
 * at that moment. After that it may take one graphic out of the dimmed list and make it the
 * `targetGraphic`, and set the starting value silently. Switches and tabs also go through
 * `followToggle`, whose callback recolours and moves their parts by way of `glide`.
 */
#include "content/screens/widget_parts.hpp"
#include "engine/ui/tweens.hpp"

namespace content {

using namespace engine;

namespace {

constexpr ControlTints tints{.hovered{1.18f, 1.18f, 1.18f},
                             .pressed{0.78f, 0.78f, 0.78f},
                             .disabled{0.9f, 0.9f, 0.9f, 0.45f},
                             .fadeTime = 0.08f};
/// For a plate that is seen only under the pointer.
constexpr ControlTints ghostTints{.normal = Color::white.withAlpha(0),
                                  .hovered = Color::white,
                                  .pressed{1, 1, 1, 2},
                                  .disabled = Color::white.withAlpha(0),
                                  .fadeTime = tints.fadeTime};

constexpr Color underside{0.97f, 0.78f, 0.62f}; // Turns the accent towards red at the foot of a plate.
constexpr float fieldWidth = 280;
constexpr float switchTime = 0.12f; // Seconds.

// Looks at the text alone: words with a key but an empty text get the fallback name.
std::string nameFor(const Words& words, std::string_view otherwise) {
    return words.text.empty() ? std::string(otherwise) : words.text;
}

/// Adds the control, which dims everything already inside the widget while it is locked.
template <class T>
T& addControl(const WidgetBase& widget, const ControlTints& look = tints) {
    // Call this after the children are built, since a graphic added later does not get into the
    // dimmed list. Inactive ones count too, such as the hidden "Selection" of a tile; the widget's
    // own graphic is left out.
    T& control = widget.add<T>();
    control.tints = look;
    for (Graphic* graphic : widget.object().getAllInChildren<Graphic>(Inactive::Include))
        if (&graphic->object() != &widget.object())
            control.dimmedGraphics.push_back(graphic);
    control.refreshLook();
    return control;
}

// The test is exact equality, so a plate in a slightly altered accent gets the neutral grey and
// not `underside`.
void shadeFromAbove(SpriteImage& plate) {
    plate.setGradient(plate.color() == Theme::accent ? underside : Color{0.84f, 0.84f, 0.84f}, Color::white);
}

/// Calls `show(on, seconds)` now and whenever the toggle changes.
void followToggle(Toggle& toggle, bool on, const std::function<void(bool, float)>& show) {
    // Set silently because the next line shows the state by hand, with no duration, so that a new
    // toggle appears in its state and does not slide into it.
    toggle.setOnSilently(on);
    show(on, 0);
    // The listener keeps its own copy of `show`, so whatever that captures must live as long as
    // the toggle. A change while the toggle is not running jumps straight to its end.
    toggle.shown.add(&toggle, [&toggle, show](bool now) { show(now, toggle.isRunning() ? switchTime : 0); });
}

/// Replaces the last glide of the same thing; without a duration it arrives at once.
void glide(const void* thing, float seconds, FunctionRef<Tween()> start) {
    // The address is the tween's id, so two animations of one part need two addresses: a switch's
    // knob is recoloured under its graphic and moved under its rect, and neither stops the other.
    // The kill must come before `start`, as the new tween takes the same id.
    Tween::killAllWithId(thing);
    if (const Tween tween = start().id(thing).unscaled(); seconds <= 0)
        tween.complete();
}

void blendColor(Graphic& graphic, Color color, float seconds) {
    glide(&graphic, seconds, [&] { return tweenColor(graphic, color, seconds); });
}

void buildDropdownList(Object& root) {
    // The box lands on the prefab's root itself; the calls on `list` then add children under it.
    const Box list = becoming(root).box();
    addPlate(list, Theme::controlRadius, Theme::popup);
    addHalo(list, Theme::controlRadius, 24, Color::black.withAlpha(0.45f));
    addRim(list, Theme::controlRadius);
    list.scrollList(0).fill(Theme::small).part("Viewport").fill();
}

void buildDropdownItem(Object& root) {
    const Box item = becoming(root).row().padding({Theme::gap, 0}).height(Theme::controlHeight - Theme::small);
    addPlate(item, Theme::small, Theme::line);
    // The caption grows into the spare width, which pushes the check mark to the right end of the
    // item.
    addCaption(item, "", Theme::label, Theme::text).grow();
    Toggle& toggle = addControl<Toggle>(item, ghostTints);
    // Added after `addControl`, so the mark is not among the dimmed graphics.
    toggle.checkmark = item.icon("check", 26, Theme::accent);
}

} // namespace

// Shared by `primaryButton` and `button`, which differ only in their colours. The width of -1
// leaves the button as wide as its content. The caption is added even for empty words, so
// `caption()` finds its "Label" on a button with only an icon too.
Widget<Button> WidgetBase::filledButton(const Words& words, std::string_view icon, Color fill, Color ink) const {
    const Box made = child(nameFor(words, icon));
    preferSize(made, {-1, Theme::controlHeight});
    shadeFromAbove(addPlate(made, Theme::controlRadius, fill));
    lineUp(made.object(), 0, 10, {Theme::margin, 0}).alignment = Anchor::Center;
    if (fill == Theme::accent)
        addHalo(made, Theme::controlRadius, 14, (fill * underside).withAlpha(0.3f));
    addRim(made, Theme::controlRadius);
    if (!icon.empty())
        made.icon(icon, 28, ink);
    addCaption(made, words, Theme::button, ink);
    return addControl<Button>(made);
}

Widget<Button> WidgetBase::primaryButton(const Words& words, std::string_view icon) const {
    return filledButton(words, icon, Theme::accent, Theme::onAccent);
}

Widget<Button> WidgetBase::button(const Words& words, std::string_view icon) const {
    return filledButton(words, icon, Theme::raised, Theme::text);
}

// A corner radius of half the size turns the square plate into a circle: a size of 50 gives a
// radius of 25 and an icon of 26.
Widget<Button> WidgetBase::iconButton(std::string_view icon, float size, Color color) const {
    const Box made = child(std::string(icon)).size(size, size);
    shadeFromAbove(addPlate(made, size / 2, color));
    addRim(made, size / 2);
    made.icon(icon, size * 0.52f, color == Theme::accent ? Theme::onAccent : Theme::text).at(Anchor::Center);
    return addControl<Button>(made);
}

Widget<Button> WidgetBase::tile(const Words& words, SpritePtr picture, Vec2 size) const {
    constexpr float captionHeight = 44;
    const Box made = child(nameFor(words, "Tile")).size(size.x, size.y);
    shadeFromAbove(addPlate(made, Theme::controlRadius, Theme::raised));

    // The mask's hard edge lies just inside the plate's smooth one.
    const Box window = made.image(roundedSprite(Theme::controlRadius - 1)).named("Window").fill(1);
    window.add<Mask>(Mask::Shape::Graphic, false);
    // The fitter needs a ratio even when there is no picture; the tile's own then serves, 1.5 for
    // 240 by 160.
    const auto shown = window.image(picture).named("Picture").fill();
    shown.add<AspectFitter>(AspectFitter::Mode::CoverParent,
                            picture ? picture->size.x / picture->size.y : size.x / size.y);
    // Both anchors lie on the bottom edge, and the negative inset lifts the shade's top above it:
    // 88 units, twice the caption's 44. It is solid at the foot and fades out upwards, so the
    // caption stays readable on a bright picture.
    const auto foot =
        window.image(nullptr, Theme::panel).named("Foot").fill({0, 0}, {1, 0}, {0, 0, -2 * captionHeight, 0});
    foot->setGradient(Color::white, Color::white.withAlpha(0));

    addRim(made, Theme::controlRadius);
    addCaption(made, words, {Typeface::Bold, 20, Anchor::Left}, Theme::text)
        .fill({0, 0}, {1, 0}, {Theme::gap, Theme::gap, -captionHeight, 0});
    made.image(frameSprite(Theme::controlRadius, 4), Theme::accent).named("Selection").fill().hidden();

    Button& control = addControl<Button>(made);
    // The picture becomes the graphic that the tints act on, so it must leave the dimmed list, or
    // locking the tile would act on it twice.
    std::erase(control.dimmedGraphics, &*shown);
    control.targetGraphic = shown;
    // A picture at full brightness has no room to brighten, so it rests a little darker.
    control.tints.normal = {0.9f, 0.9f, 0.9f};
    control.tints.hovered = Color::white;
    return control;
}

Widget<Toggle> WidgetBase::toggle(const Words& words, bool on, std::string_view icon) const {
    constexpr Vec2 trackSize{68, 38};
    constexpr float knobSize = 30;
    // How far the knob's centre moves to either side of the track's: (68 - 38) / 2 = 15. At the
    // end of its way the knob, 15 in radius, is 34 - 15 - 15 = 4 from the track's end, the same
    // gap as above and below it, (38 - 30) / 2.
    constexpr float travel = (trackSize.x - trackSize.y) / 2;
    const Box made = child(nameFor(words, "Toggle"));
    preferSize(made, {-1, Theme::controlHeight});
    // Unseen, but it lets the whole row take the pointer; the icon, label, track and knob let it
    // pass through.
    made.add<SpriteImage>(nullptr, Color::clear);
    lineUp(made.object(), 0, Theme::gap).alignment = Anchor::Right;
    if (!icon.empty())
        made.icon(icon, Theme::iconSize, Theme::mutedText);
    // A label takes the spare width and so pushes the switch to the right; without one the right
    // alignment does it. With an empty text there is no "Label", and `caption()` throws.
    if (!words.text.empty())
        layoutElementOf(addCaption(made, words, Theme::label, Theme::text)).flexible.x = 1;

    const auto track = made.image(roundedSprite(trackSize.y / 2)).named("Track").size(trackSize.x, trackSize.y);
    const auto knob = track.image(roundedSprite(knobSize / 2)).named("Knob").size(knobSize, knobSize);
    addHalo(knob, knobSize / 2, 5, Color::black.withAlpha(0.3f));

    Toggle& control = addControl<Toggle>(made);
    std::erase(control.dimmedGraphics, &*track);
    control.targetGraphic = track;
    followToggle(control, on, [track, knob](bool now, float seconds) {
        blendColor(*track, now ? Theme::accent : Theme::raised, seconds);
        blendColor(*knob, now ? Color::white : Theme::mutedText, seconds);
        glide(&knob.rect(), seconds, [&] {
            return tweenAnchoredPosition(knob.rect(), {now ? travel : -travel, 0}, seconds);
        });
    });
    return control;
}

Widget<ToggleGroup> WidgetBase::tabs() const {
    const Box made = child("Tabs");
    addPlate(made, Theme::controlRadius, Theme::well);
    lineUp(made.object(), 0, Theme::tiny, Theme::tiny).expandsWidth = true;
    return made.add<ToggleGroup>();
}

Widget<Toggle> WidgetBase::tab(const Words& words, bool on, std::string_view icon) const {
    // The strip pads its tabs by `Theme::tiny`, so a radius smaller by as much keeps the corners
    // of both concentric. The height below gives up the same amount twice, which brings the padded
    // strip back to `Theme::controlHeight`.
    constexpr float radius = Theme::controlRadius - Theme::tiny;
    const Box made = child(nameFor(words, icon));
    preferSize(made, {-1, Theme::controlHeight - 2 * Theme::tiny});
    addPlate(made, radius, Theme::line);
    lineUp(made.object(), 0, Theme::small, {Theme::gap, 0}).alignment = Anchor::Center;
    // Made before the icon and the caption so that it lies beneath them; `fill` takes it out of
    // the row, where it would otherwise claim a place.
    const auto highlight = made.image(roundedSprite(radius), Theme::raised).named("Highlight").fill();
    if (!icon.empty())
        made.icon(icon, 26);
    if (!words.text.empty())
        addCaption(made, words, {Typeface::Bold, 20, Anchor::Center}, Theme::text);

    Toggle& control = addControl<Toggle>(made, ghostTints);
    // The callback below sets the colours of the texts, so they are kept out of the dimming.
    control.dimmedGraphics.clear();
    control.checkmark = highlight;
    // Icons are texts as well, so one loop colours both. The texts are looked up at each change,
    // which includes those added to the tab later.
    followToggle(control, on, [made](bool now, float seconds) {
        for (Text* text : made.object().getAllInChildren<Text>())
            blendColor(*text, now ? Theme::accent : Theme::mutedText, seconds);
    });
    control.setGroup(made.object().getInParents<ToggleGroup>(Inactive::Include));
    return control;
}

Widget<Slider> WidgetBase::slider(float value, float min, float max) const {
    constexpr float knobSize = 32;
    constexpr float thickness = 10;
    const Box made = child("Slider");
    preferSize(made, {fieldWidth, Theme::controlHeight});
    made.add<SpriteImage>(nullptr, Color::clear);

    // The rail is half a knob shorter at each end, so the knob's centre can run its full length
    // without the knob leaving the widget: 280 units wide gives a rail of 248. The inset of -5
    // around the middle line makes it 10 thick.
    const Box rail = made.box("Rail").fill({0, 0.5f}, {1, 0.5f}, {knobSize / 2, -thickness / 2});
    // The track reaches back over both of those ends, the filled part over the left one only.
    rail.image(roundedSprite(thickness / 2), Theme::raised).named("Track").fill({-knobSize / 2, 0});
    const auto filled =
        rail.image(roundedSprite(thickness / 2), Theme::accent).named("Fill").fill({-knobSize / 2, 0, 0, 0});
    filled->setGradient(underside, Color::white, 0);
    const auto knob =
        rail.image(roundedSprite(knobSize / 2), Color::hex(0xE9EDF4)).named("Knob").size(knobSize, knobSize);
    addHalo(knob, knobSize / 2, 7, Color::black.withAlpha(0.4f));

    Slider& control = addControl<Slider>(made);
    std::erase(control.dimmedGraphics, &*knob);
    control.targetGraphic = knob;
    // Opaque, unlike the shared disabled tint, so that the rail does not show through a locked
    // knob.
    control.tints.disabled = {0.4f, 0.42f, 0.46f};
    control.fill = filled.rect();
    control.handle = knob.rect();
    // The range comes first, so that the value is set against the new limits.
    control.setRange(min, max);
    control.setValueSilently(value);
    return control;
}

Widget<Dropdown> WidgetBase::dropdown(std::vector<std::string> options, int value) const {
    const Box made = child("Dropdown");
    preferSize(made, {fieldWidth, Theme::controlHeight});
    shadeFromAbove(addPlate(made, Theme::controlRadius, Theme::raised));
    lineUp(made.object(), 0, Theme::small, {20, 12, 0, 0});
    addRim(made, Theme::controlRadius);
    const auto chosen = addCaption(made, "", Theme::label, Theme::text).grow();
    made.icon("expand_more", Theme::iconSize, Theme::accent);

    Dropdown& control = addControl<Dropdown>(made);
    control.caption = chosen;
    control.listPrefab = {"List", buildDropdownList};
    control.itemPrefab = {"Item", buildDropdownItem};
    control.listGap = Theme::small;
    // Five items need five times `controlHeight - small`. The limit leaves 5 × `small` beyond
    // that, two of which go to the margins around the list.
    control.maxListHeight = 5 * Theme::controlHeight;
    // The options must be there before the value, which is an index into them.
    control.setOptions(std::move(options));
    control.setValueSilently(value);
    return control;
}

Widget<InputField> WidgetBase::input(const Words& placeholder) const {
    constexpr Insets textMargins{20, 0};
    const Box made = child(nameFor(placeholder, "Input"));
    preferSize(made, {fieldWidth, Theme::controlHeight});
    addPlate(made, Theme::controlRadius, Theme::well);
    const auto frame = made.image(frameSprite(Theme::controlRadius, 1.5f), Theme::raised).named("Frame").fill();
    // `addCaption` names this "Label" too; it is renamed below, so that `caption()` finds the
    // typed text.
    const auto hint = addCaption(made, placeholder, Theme::label, Theme::mutedText.withAlpha(0.7f));
    const auto typed = made.label("").named("Label").fill(textMargins);

    InputField& control = addControl<InputField>(made);
    std::erase(control.dimmedGraphics, &*frame);
    control.targetGraphic = frame;
    control.tints.hovered = {1.7f, 1.7f, 1.7f};
    control.label = typed;
    control.placeholder = hint.named("Placeholder").fill(textMargins);
    // Added after `addControl` to stay out of the dimmed list, and switched off until the field
    // turns it on.
    control.focusMark = made.image(frameSprite(Theme::controlRadius, 2), Theme::accent).named("Focus").fill();
    control.focusMark->setEnabled(false);
    return control;
}

} // namespace content
