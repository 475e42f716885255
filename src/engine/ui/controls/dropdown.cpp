/*
 * Shows the selected option in a caption and builds a popup list afresh each time it is opened.
 * The popup is a canvas of its own under the root canvas, holding a blocker and the list. A pick
 * goes through setValue() and then close(), and close() destroys the popup.
 */
#include "engine/ui/controls/dropdown.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"

namespace engine {
namespace {

constexpr int popupSortOrder = 32767;

template <class T>
T& requireIn(const Object& root) {
    T* found = root.getInChildren<T>();
    return found ? *found : root.require<T>();
}

} // namespace

void Dropdown::setOptions(std::vector<std::string> options) {
    // The items of an open list hold indexes into the old options, so it is shut before those are
    // replaced.
    close();
    options_ = std::move(options);
    setValueSilently(value_);
}

void Dropdown::addOption(std::string option) {
    options_.push_back(std::move(option));
    showCaption();
}

void Dropdown::setValue(int index) {
    const int before = value_;
    setValueSilently(index);
    if (value_ != before)
        changed.raise(value_);
}

void Dropdown::setValueSilently(int index) {
    // With 3 options the range is -1 to 2, and with none it is -1 to 0. An index of 0 can thus
    // exist without an option, which is why showCaption() checks the size too.
    value_ = clampInt(index, -1, std::max(static_cast<int>(options_.size()) - 1, 0));
    showCaption();
}

void Dropdown::showCaption() {
    if (caption)
        caption->setText(value_ >= 0 && value_ < std::ssize(options_) ? options_[value_] : "");
}

void Dropdown::open() {
    const Canvas* canvas = rect().rootCanvas();
    if (popup_ || !canvas || !isRunning())
        return;
    // The popup covers the canvas, so that a click anywhere else closes the list.
    Object& popup = RectTransform::create(canvas->object(), "Dropdown popup").stretch().object();
    popup_ = popup;
    popup.add<Canvas>().setSortOrder(popupSortOrder);
    Object& blocker = RectTransform::create(popup, "Blocker").stretch().object();
    blocker.add<SpriteImage>().setColor(Color::clear);
    blocker.add<Button>().clicked.add(this, &Dropdown::close);

    RectTransform& list = listPrefab.instantiate(&popup.transform()).require<RectTransform>();
    ScrollView& scroller = requireIn<ScrollView>(list.object());
    const RectTransform* selected = nullptr;
    for (int i = 0; i < std::ssize(options_); ++i)
        if (const RectTransform& item = addItem(scroller.content->object(), i); i == value_)
            selected = &item;

    // Placed twice, since the content's height is known only after a layout. If the list gets 300
    // and its viewport 290, the frame takes 10, and content of 120 then gives a height of 130.
    placeList(list, maxListHeight);
    Layout::rebuildNow(list);
    const float frame = list.size().y - (scroller.viewport ? *scroller.viewport : scroller.rect()).size().y;
    placeList(list, std::min(scroller.content->size().y + frame, maxListHeight));
    if (selected)
        scroller.reveal(*selected);
}

RectTransform& Dropdown::addItem(Object& parent, int index) {
    Object& item = itemPrefab.instantiate(&parent.transform());
    requireIn<Text>(item).setText(options_[index]);
    Toggle& toggle = requireIn<Toggle>(item);
    toggle.setOnSilently(index == value_);
    // The list is still open while the change is told, so that a listener can tell a pick from a setting.
    toggle.changed.add(this, [this, index](bool) {
        setValue(index);
        close();
    });
    return item.require<RectTransform>();
}

void Dropdown::placeList(RectTransform& list, float height) const {
    const Rect screen = list.parent()->bounds();
    const Rect control = rect().boundsIn(list.transform().parent());
    // One gap separates the list from the control, the other from the edge of the canvas.
    const float roomBelow = control.min.y - screen.min.y - 2 * listGap;
    const float roomAbove = screen.max.y - control.max.y - 2 * listGap;
    // A height of 300 with 120 free below and 200 above goes above and is cut to 200.
    const bool below = height <= roomBelow || roomBelow >= roomAbove;
    height = std::min(height, below ? roomBelow : roomAbove);
    const float bottom = below ? control.min.y - listGap - height : control.max.y + listGap;
    list.place(Anchor::BottomLeft, Vec2(control.min.x, bottom) - screen.min, {control.width(), height});
}

void Dropdown::close() {
    // Emptied first, so isOpen() is already false during the teardown and a nested call does
    // nothing.
    if (const Ref<Object> popup = std::exchange(popup_, nullptr)) {
        popup->setActive(false);
        popup->destroy();
    }
}

void Dropdown::onStart() {
    Control::onStart();
    showCaption();
}

void Dropdown::onDisable() {
    Control::onDisable();
    // The popup hangs under the root canvas and not under this object, so it has to be closed
    // explicitly.
    close();
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (isInteractable())
        open();
}

} // namespace engine
