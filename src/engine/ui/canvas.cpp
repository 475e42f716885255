/*
 * Ties canvases and the components that modify them to the canvas system, which is told when a
 * tree or a look changes. A root overlay canvas is sized so that its units, times its scale, cover
 * the screen; a canvas in the world keeps its own transform and is seen through a camera. Enabling
 * registers a canvas, and disabling removes it and ends input beneath it.
 */
#include "engine/ui/canvas.hpp"

#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/controls/input_field.hpp"
#include "engine/ui/world_canvas_renderer.hpp"

namespace engine {
namespace {

/// An open list hangs from the root canvas and the keyboard from none, so neither would go with the canvas by itself.
void endInputUnder(const Object& object) {
    for (Dropdown* dropdown : object.getAllInChildren<Dropdown>())
        dropdown->close();
    if (InputField* field = InputField::focused(); field && field->transform().isUnder(object.transform()))
        field->unfocus();
}

} // namespace

Canvas& Canvas::create(std::string name, int sortOrder) {
    Canvas& canvas = Object::create(std::move(name)).add<Canvas>();
    canvas.setSortOrder(sortOrder);
    canvas.fitScreen();
    return canvas;
}

void Canvas::refreshAll() {
    engineSystem<CanvasSystem>().refresh();
}

void Canvas::setSortOrder(std::optional<int> order) {
    // No order and order 0 count as different, because having any order gives a nested canvas its
    // own CanvasSheet.
    if (std::exchange(sortOrder_, order) != order)
        engineSystem<CanvasSystem>().noteTreeChanged();
}

float Canvas::scaleFactor() const {
    return rect().rootCanvas()->transform().localScale().x;
}

// An overlay lies in screen pixels, so the ray starts at the pixel itself. A canvas in the world
// without a camera has no ray, and CanvasSheet::hit() then finds nothing.
std::optional<Ray> Canvas::rayThrough(Vec2 screenPoint) const {
    if (!isInWorld())
        return Ray{Vec3(screenPoint, 0)};
    const Camera* eye = viewer();
    return eye ? std::optional(eye->screenRay(screenPoint)) : std::nullopt;
}

Vec2 Canvas::worldToScreen(Vec3 point) const {
    const Camera* eye = isInWorld() ? viewer() : nullptr;
    return eye ? eye->worldToScreen(point) : point;
}

void Canvas::onEnable() {
    if (isInWorld())
        object().getOrAdd<WorldCanvasRenderer>().setEnabled(true);
    engineSystem<CanvasSystem>().add(*this);
    if (isRoot())
        fitScreen();
}

void Canvas::onDisable() {
    if (auto* renderer = object().get<WorldCanvasRenderer>())
        renderer->setEnabled(false);
    engineSystem<CanvasSystem>().remove(*this);
    // On an inactive object the controls are disabled too, and see to this themselves.
    if (object().isActiveInHierarchy())
        endInputUnder(object());
}

void Canvas::onDestroy() {
    engineSystem<CanvasSystem>().noteTreeChanged();
}

void Canvas::fitScreen() {
    if (isInWorld())
        return;
    // A screen of size zero would make the scale 0 and the division below meaningless.
    const Vec2 screen = glm::max(Vec2(Screen::size()), Vec2(1));
    const CanvasScaler* scaler = object().get<CanvasScaler>();
    const float scale = scaler && scaler->isEnabled() ? scaler->scaleFor(screen) : 1;
    transform().setLocalScale(Vec3(scale));
    if (rect().sizeOffset() != screen / scale)
        rect().setSizeOffset(screen / scale);
    // At 1600 by 1200 with a reference of 800 by 600, the scale is 2, the size 800 by 600 units,
    // and a centred pivot goes to pixel (800, 600).
    transform().setPosition({screen * rect().pivot(), 0});
}

Camera* Canvas::viewer() const {
    return camera ? camera.get() : Camera::main();
}

// A 1600 by 900 screen against 800 by 600 gives ratios 2 and 1.5. Expand takes 1.5, for a canvas
// about 1067 by 600; Shrink takes 2, for 800 by 450; WidthOrHeight with a share of 0.5 takes their
// geometric mean, about 1.73.
float CanvasScaler::scaleFor(Vec2 screenSize) const {
    const Vec2 ratio = screenSize / glm::max(referenceSize, Vec2(1));
    if (match == Match::WidthOrHeight)
        return std::pow(ratio.x, 1 - heightShare) * std::pow(ratio.y, heightShare);
    return match == Match::Expand ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
}

void CanvasScaler::onEnable() {
    if (Canvas* canvas = object().get<Canvas>(); canvas && canvas->isRoot())
        canvas->fitScreen();
}

void CanvasGroup::setAlpha(float alpha) {
    // Both sides are clamped, so going from 1 to 1.5 is no change. The value is stored even when
    // the group is not running, but then no sheet uses it.
    if (std::exchange(alpha_, clamp01(alpha)) != clamp01(alpha) && isRunning())
        engineSystem<CanvasSystem>().noteAllLooksChanged();
}

void CanvasGroup::setInteractable(bool interactable) {
    if (std::exchange(interactable_, interactable) != interactable)
        refreshControls();
}

void CanvasGroup::onEnable() {
    // Sheets list only running groups, so they must be collected anew; onDisable() comes through
    // here for the same reason.
    engineSystem<CanvasSystem>().noteTreeChanged();
    if (!interactable_)
        refreshControls();
}

void CanvasGroup::refreshControls() {
    for (Control* control : object().getAllInChildren<Control>())
        control->refreshLook();
}

void SafeArea::onUpdate() {
    const Vec2 screen = glm::max(Vec2(Screen::size()), Vec2(1));
    const Rect safe = Screen::safeArea();
    // The safe area as fractions of the screen: if it ends at 1900 of 2000 pixels, the upper share
    // is 0.95.
    const Rect shares{safe.min / screen, safe.max / screen};
    if (std::exchange(shares_, shares) != shares)
        rect().stretch(shares.min, shares.max);
}

} // namespace engine
