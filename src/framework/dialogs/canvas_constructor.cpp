/*
 * Builds user interface in code: canvases, layout rows, texts and controls, each as a new object
 * under a given parent. The helpers return what they made, so that a caller can adjust it further
 * or use it as the next parent. Placement comes down to anchors, position, size offset and pivot,
 * which one AddObject overload applies for the others. Constructing the class itself makes one
 * stretched root object, kept in baseTran and baseObject, for a page to fill.
 */
#include "framework/dialogs/canvas_constructor.hpp"

#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/input_field.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/layout/layout_group.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/services/service_container.hpp"

namespace qtx {

using namespace engine;

namespace {

constexpr Color buttonColor{190 / 255.f, 200 / 255.f, 200 / 255.f};
constexpr Color flagOnColor{150 / 255.f, 220 / 255.f, 160 / 255.f};
constexpr Color flagOffColor{215 / 255.f, 160 / 255.f, 160 / 255.f};
constexpr Color scrollViewColor{0.8f, 0.8f, 0.8f, 0.3f};
// Minimum x and y, then maximum x and y: the parent's full width along its top. As both y anchors
// are equal, a height offset is the whole height.
constexpr Vec4 topEdge{0, 1, 1, 1};

RectTransform& makeRow(RectTransform& rect) {
    auto& row = rect.object().add<HorizontalLayout>();
    row.spacing = 10;
    row.padding = 5;
    return rect;
}

// Anchored from corner to corner with no offset, so the text follows its parent's size.
Text& addFillingText(RectTransform& parent, std::string_view label = {}) {
    Text& text = CanvasConstructor::AddText(parent, {0, 0, 1, 1}, Vec4(0), 0.5f, 0.5f);
    text.setText(label);
    return text;
}

Object& addPlate(std::string name, RectTransform& parent, Color color) {
    return CanvasConstructor::AddObject(std::move(name), parent).object().add<SpriteImage>(nullptr, color).object();
}

} // namespace

// The flag covers the left half when on (x from 0 to 0.5) and the right half when off (0.5 to 1),
// so its place shows the state as well as its colour. Listeners are told last and find it already
// redrawn.
void CanvasConstructor::ChangeToggle::OnChange(bool isOn) {
    background->rect().setAnchors({isOn ? 0 : 0.5f, 0}, {isOn ? 0.5f : 1, 1});
    background->setColor(isOn ? flagOnColor : flagOffColor);
    OnChangeEvent.raise(*this, isOn);
}

CanvasConstructor::CanvasConstructor(std::string nameObj)
    : CanvasConstructor(std::move(nameObj), ServiceContainer::canvas()) {}

CanvasConstructor::CanvasConstructor(std::string nameObj, RectTransform& canvasRect) {
    baseTran = AddObject(std::move(nameObj), canvasRect).stretch();
    baseObject = baseTran->object();
}

Canvas& CanvasConstructor::CreateCanvas(std::string nameObj, Canvas::Space renderMode) {
    Object& object = Object::create(std::move(nameObj));
    object.add<RectTransform>();
    Canvas& canvas = object.add<Canvas>(renderMode);
    object.add<CanvasScaler>();
    return canvas;
}

RectTransform& CanvasConstructor::CreateCanvas(std::string nameObj, Canvas::Space renderMode, int sortingOrder) {
    Canvas& canvas = CreateCanvas(std::move(nameObj), renderMode);
    canvas.setSortOrder(sortingOrder);
    return canvas.rect();
}

RectTransform& CanvasConstructor::CreateSimpleCanvas() {
    constexpr int sortingOrder = -500;
    RectTransform& rect = CreateCanvas("SimpleCanvas", Canvas::Space::Overlay, sortingOrder);
    rect.object().require<CanvasScaler>().referenceSize = {700, 700};
    return rect;
}

RectTransform& CanvasConstructor::AddObject(std::string name, RectTransform& parent) {
    return RectTransform::create(parent.object(), std::move(name));
}

// The anchors are shares of the parent. The first two numbers of rect are the position of the
// pivot relative to them, and the last two are added to the size of the anchored area, so 0 means
// exactly as large as that area.
RectTransform& CanvasConstructor::AddObject(std::string name, RectTransform& parent, Vec4 anchor, Vec4 rect,
                                            float pivotX, float pivotY) {
    RectTransform& made = AddObject(std::move(name), parent);
    made.setPivot({pivotX, pivotY});
    made.setAnchors({anchor.x, anchor.y}, {anchor.z, anchor.w});
    made.setAnchoredPosition({rect.x, rect.y});
    made.setSizeOffset({rect.z, rect.w});
    return made;
}

RectTransform& CanvasConstructor::AddHorizontal(RectTransform& parent) {
    return makeRow(AddObject("Horizontal", parent));
}

// positionY counts downwards from the parent's top, hence the minus, and the pivot at 1 makes it
// the row's upper edge. A row of height 75 at positionY 32 covers 32 to 107 below the top.
RectTransform& CanvasConstructor::AddHorizontal(RectTransform& parent, float height, float positionY) {
    return makeRow(AddObject("Horizontal", parent, topEdge, {0, -positionY, 0, height}, 0.5f, 1));
}

// Unlike a horizontal row, this leaves the layout's spacing and padding at their defaults.
RectTransform& CanvasConstructor::AddVertical(RectTransform& parent) {
    return AddObject("Vertical", parent).object().add<VerticalLayout>().rect();
}

Text& CanvasConstructor::AddText(RectTransform& parent, Vec4 anchor, Vec4 rect, float pivotX, float pivotY) {
    constexpr TextStyle style{.typeface = defaultFont, .alignment = Anchor::Center, .bestFit = true};
    return AddObject("Text", parent, anchor, rect, pivotX, pivotY).object().add<Text>("", style, Color::black);
}

// The height is added to the span between the anchors. It is the text's whole height only if both
// have the same y.
Text& CanvasConstructor::AddText(RectTransform& parent, Vec2 anchorMin, Vec2 anchorMax, float height) {
    return AddText(parent, {anchorMin, anchorMax}, {0, 0, 0, height}, 0.5f, 0.5f);
}

Text& CanvasConstructor::AddText(std::string_view label, RectTransform& parent, float height, float positionY) {
    Text& text = AddText(parent, topEdge, {0, -positionY, 0, height}, 0.5f, 1);
    text.setText(label);
    return text;
}

Button& CanvasConstructor::AddButton(RectTransform& parent, std::string_view label, Delegate<> onClick) {
    Button& button = addPlate("Button", parent, buttonColor).add<Button>();
    addFillingText(button.rect(), label);
    button.clicked.add(std::move(onClick));
    return button;
}

Toggle& CanvasConstructor::AddToggle(RectTransform& parent, std::string_view label, bool isOn,
                                     Delegate<ChangeToggle&, bool> onChange) {
    Toggle& toggle = addPlate("Toggle", parent, buttonColor).add<Toggle>();
    ChangeToggle& change = toggle.object().add<ChangeToggle>();
    change.toggle = toggle;
    change.background = AddObject("Flag", toggle.rect()).stretch().object().add<SpriteImage>();
    change.label = addFillingText(toggle.rect(), label);
    toggle.targetGraphic = change.background;
    // The order matters: the starting state is set before anything listens, then drawn by a direct
    // call to OnChange. The caller's handler is added last, so building the toggle does not call
    // it.
    toggle.setOn(isOn);
    toggle.changed.add(&change, &ChangeToggle::OnChange);
    change.OnChange(isOn);
    change.OnChangeEvent.add(std::move(onChange));
    return toggle;
}

// The first of the returned pair is the content, to be filled, and the second is the view, to be
// placed. Nothing here enlarges the content later, so contentHeight has to cover all that is put
// in it, or the caller must resize it.
CanvasConstructor::RectView CanvasConstructor::AddRectView(RectTransform& parent, float contentHeight) {
    ScrollView& view = addPlate("RectView", parent, scrollViewColor).add<ScrollView>();
    view.rect().setPivot(toShare(Anchor::Top));
    view.object().add<Mask>();
    view.horizontal = false;
    // The view is its own viewport and carries the mask, so content is clipped to the view's rect.
    view.viewport = view.rect();
    view.content = AddObject("Content", view.rect(), topEdge, {0, 0, 0, contentHeight}, 0.5f, 1);
    return {*view.content, view.rect()};
}

InputField& CanvasConstructor::AddInputField(RectTransform& parent) {
    InputField& field = addPlate("InputField", parent, Color::white).add<InputField>();
    field.label = addFillingText(field.rect());
    // Typed text such as "<b>" is shown as it is and not read as formatting.
    field.label->setRichText(false);
    return field;
}

} // namespace qtx
