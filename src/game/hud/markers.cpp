/*
 * Turns world positions of a target or an opponent into places on the HUD, and distances to the
 * player's car into text. The markers for a checkpoint and for bots share one scheme: project the
 * point through the camera, mirror it if it lies behind, convert it to the parent's local space,
 * clamp it there, then turn an arrow. The car comes from gameplayManager, and both markers also
 * follow its OnChangeCar event while enabled. The view classes only pass settings and targets to a
 * marker and switch their own objects on or off.
 */
#include "game/hud/markers.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/text.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float nearlyZero = 0.00001f;

// Null while there is no manager or it has no loaded car, so callers test the result before
// measuring.
Object* hubCar() {
    const gameplayManager* hub = gameplayManager::instance.get();
    return hub && hub->loadedcar ? hub->loadedcar.get() : nullptr;
}

Vec2 screenSize() {
    return Vec2(Screen::width(), Screen::height());
}

} // namespace

void CheckpointMarker::onCreate() {
    _parentRect = object().get<RectTransform>();
    if (!markerImage)
        markerImage = object().get<Graphic>();
    if (!playerCamera)
        playerCamera = Camera::main();
}

// The event reports only changes, so the car that is already loaded is read here as well. Each add
// is matched by the remove in onDisable.
void CheckpointMarker::onEnable() {
    gameplayManager::OnChangeCar.add(this, &CheckpointMarker::takeCar);
    _car = hubCar();
}

void CheckpointMarker::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &CheckpointMarker::takeCar);
}

void CheckpointMarker::takeCar(QVL_CarControllerV3& car) {
    _car = &car.object();
}

void CheckpointMarker::onUpdate() {
    if (!target || !playerCamera) {
        if (std::exchange(_isVisible, false))
            object().setActive(false);
        return;
    }
    if (!_parentRect || !markerRoot)
        return;
    // The parent's size is taken once, at the first update that gets this far, and clampedInParent
    // works from that value.
    if (!std::exchange(parentSizeRead, true))
        _parentSize = _parentRect->size();

    Vec3 seen = playerCamera->worldToScreen(target->position() + TargetOffset);
    // A point behind the camera projects to the opposite side of the screen, so both axes are
    // mirrored back: on a screen 1920 wide, x = 300 becomes 1620.
    const bool behind = seen.z < 0;
    if (behind)
        seen = {screenSize().x - seen.x, screenSize().y - seen.y, seen.z};
    const bool onScreen = seen.x >= 0 && seen.x <= screenSize().x && seen.y >= 0 && seen.y <= screenSize().y;
    const Vec2 local = _parentRect->screenToLocal(Vec2(seen)).value_or(Vec2(0));
    markerRoot->transform().setLocalPosition(Vec3(clampedInParent(local), 0));
    markerRoot->object().setActive(true);
    // The test of `behind` is needed beside `onScreen`, since a mirrored point can also fall
    // within the screen's bounds.
    if (ForwardDifferentColorMarker && markerImage)
        markerImage->setColor(!behind && onScreen ? _markerForwardColor : _markerDefaultColor);

    if (rotateTowardsTarget)
        turnArrow();
    if (_car) {
        _distanceToCheckpoint = distance(target->position(), _car->transform().position());
        if (distanceText)
            distanceText->setText(toText(_distanceToCheckpoint, "0") + "  m");
    }
}

// Takes a point measured from the parent's middle. With a parent 1000 wide, a marker 100 wide and
// an edgeOffset of 50, the range is -400..400, so 700 becomes 400. The marker's size is read again
// until it is no longer zero.
Vec2 CheckpointMarker::clampedInParent(Vec2 point) {
    if (length(_markerSize) < nearlyZero)
        _markerSize = markerRoot->size();
    Vec2 clamped;
    for (int axis = 0; axis < 2; ++axis) {
        const float low = -_parentSize[axis] / 2 + edgeOffset + _markerSize[axis] / 2;
        // std::clamp needs low <= high. In a parent 150 wide the same marker would give 25 and
        // -25; the max makes both 25.
        const float high = std::max(low, _parentSize[axis] / 2 - edgeOffset - _markerSize[axis] / 2);
        clamped[axis] = std::clamp(point[axis], low, high);
    }
    return clamped;
}

// Aims at the target itself, without TargetOffset. The angle counts from the right, with 90
// straight up.
void CheckpointMarker::turnArrow() {
    if (!markerImage)
        return;
    const Vec3 seen = playerCamera->worldToScreen(target->position());
    const Vec2 local = _parentRect->screenToLocal(Vec2(seen)).value_or(Vec2(0));
    Transform& arrow = markerImage->transform();
    Vec2 way = local - Vec2(arrow.localPosition());
    const float reach = length(way);
    // Too short a way gives no direction and must not be divided by; atan2 of two zeros then
    // yields 0.
    way = reach > nearlyZero ? way / reach : Vec2(0);
    float angle = std::atan2(way.y, way.x) * radToDeg;
    // The projection is not mirrored here as it is in onUpdate, so a target behind needs half a
    // turn instead.
    if (seen.z < 0)
        angle -= 180;
    // Covers a share of the remaining turn: at speed 5 and a frame of 0.02 s, a tenth.
    arrow.setRotation(lerpRotation(arrow.rotation(), fromEuler(0, 0, angle), rotationSpeed * Time::delta()));
}

void CheckpointDistanceText::onStart() {
    if (_canvas)
        _canvas->camera = Camera::main();
    _car = hubCar();
}

// Asks again for as long as no car has been found, as one may load after onStart.
void CheckpointDistanceText::onUpdate() {
    if (!_car)
        _car = hubCar();
    if (_car && _text)
        _text->setText(toText(distance(transform().position(), _car->transform().position()), "0") + " m");
}

bool CheckpointVisual::visual() const {
    const Renderer* renderer = object().get<Renderer>();
    return renderer && renderer->isVisible();
}

void BotMarker::onCreate() {
    _camera = Camera::main();
}

void BotMarker::onEnable() {
    gameplayManager::OnChangeCar.add(this, &BotMarker::takeCar);
}

void BotMarker::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &BotMarker::takeCar);
}

void BotMarker::takeCar(QVL_CarControllerV3& car) {
    _player = car.transform();
}

// Keeps its own copy of the list, so opponents added to the caller's list later are not seen; a
// null list counts as empty.
void BotMarker::Initialize(const std::vector<Ref<Transform>>* opponents, Transform* player) {
    _opponents = opponents ? *opponents : std::vector<Ref<Transform>>{};
    _player = player;
    const int icons = static_cast<int>(_icons.size());
    // Index 0 is left out of the draw, so fewer than two icons leave the sprite as it is.
    if (_iconImage && icons >= 2)
        _iconImage->setSprite(_icons[Random::global().range(1, icons)]);
}

// The lead is judged by world z alone, the greatest being first. On a tie the earlier in the list
// wins; with no opponent left the result is null.
Transform* BotMarker::leader() const {
    Transform* best = nullptr;
    for (const Ref<Transform>& opponent : _opponents)
        if (opponent && (!best || opponent->position().z > best->position().z))
            best = opponent.get();
    return best;
}

void BotMarker::onPhysicsStep() {
    Transform* opponent = leader();
    if (!_player || !_camera || !opponent || !holder || !pointer || !pointerArrow)
        return;
    const float gap = distance(opponent->position(), _player->position());

    // A leader behind the camera is mirrored, as a point seen through the back of the screen.
    const Vec3 seen = _camera->worldToScreen(opponent->position());
    const Vec3 local = holder->transform().pointToLocal(seen);
    const float k = seen.z >= 0 ? 1.f : -1.f;
    const Vec2 v(k * local.x, k * local.y);
    const Rect& area = holder->bounds();
    const Vec3 placed(std::clamp(v.x, area.min.x, area.max.x), std::clamp(v.y, area.min.y, area.max.y), 0);
    pointer->transform().setLocalPosition(placed);

    const Vec3 toward(v.x, v.y + 1, 0);
    // An angle needs two directions, so a vector of no length gives 0 instead.
    const bool degenerate = length(placed) * length(toward) < 1e-15f;
    const float a = degenerate ? 0 : angleBetween(placed, toward);
    // angleBetween gives no side, so the half of the screen chooses the sign, and k reverses it
    // for a leader behind the camera.
    const float turn = seen.x >= screenSize().x / 2 ? k * a : k * -a;
    const Quat q = fromEuler(0, 0, turn);
    const Vec3 u = q * Vec3(0, -1, 0);
    const Vec2 size = pointer->size();
    const Vec2 pivot = pointer->pivot();
    // The first term leads from the pivot to the pointer's middle: a pivot of 0 and a width of 100
    // give 50. The arrow then sits pointerRadius away along u, straight below when turn is 0.
    pointerArrow->setLocalPosition({(0.5f - pivot.x) * size.x + u.x * pointerRadius,
                                    (0.5f - pivot.y) * size.y + u.y * pointerRadius, u.z * pointerRadius});
    pointerArrow->setRotation(q);
    if (distanceText)
        distanceText->setText(formatText("{0:N0} m", gap));
}

void BotMarkerView::Initialize(const std::vector<Ref<Transform>>* opponents, Transform* player) {
    if (_marker)
        _marker->Initialize(opponents, player);
}

void BotMarkerView::Show() {
    object().setActive(true);
}

void BotMarkerView::Hide() {
    object().setActive(false);
}

void CheckpointMarkerView::Initialize(bool forwardDifferentColorMarker) {
    if (_marker)
        _marker->ForwardDifferentColorMarker = forwardDifferentColorMarker;
}

// With a null target the marker's update ends before it places anything.
void CheckpointMarkerView::UpdateMarker(Transform* target) {
    if (_marker)
        _marker->target = target;
}

void CheckpointMarkerView::Hide() {
    object().setActive(false);
}

} // namespace game
