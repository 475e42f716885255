#include "game/vehicles/parts/part_companions.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "game/hud/features/fun_staff_manager.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/parts/door_joint.hpp"

namespace game {

using namespace engine;

void openPartBox::onStart() {
    CollisionManager& manager = *CollisionManager::instance;
    manager.GetOpenable(object());
    if (!manager.funStaff || !manager.funStaff->openablesShow)
        object().setActive(false);
}

void openPartBox::onUpdate() {
    constexpr float reach = 500; // m
    const Camera* camera = Input::wasPressed(MouseButton::Left) ? Camera::main() : nullptr;
    if (!camera || !col->raycast(camera->screenRay(Input::mousePosition()), reach))
        return;
    const bool opens = joint->nowClose || (!joint->nowOpen && joint->openVal == 0);
    joint->nowOpen = opens;
    joint->nowClose = !opens;
}

// A repair puts the part back on the car's layer, and not every repair ends in a reset: one that the collision
// manager asks for raises only the repair's own event. Re-armed on that too, a part torn off
// again after such a repair leaves the car's layer again.
void LayerOnDetach::onEnable() {
    resetButton::OnResetCar.add(this, &LayerOnDetach::rearm);
    resetButton::OnResetCarDelayEvent.add(this, &LayerOnDetach::rearm);
}

void LayerOnDetach::onDisable() {
    resetButton::OnResetCar.remove(this, &LayerOnDetach::rearm);
    resetButton::OnResetCarDelayEvent.remove(this, &LayerOnDetach::rearm);
}

void LayerOnDetach::rearm() {
    _dj = object().get<doorJoint>();
    _hinge = object().get<HingeJoint>();
    _detached = false;
}

void LayerOnDetach::onStart() {
    if (!object().parent())
        apply();
}

void LayerOnDetach::onUpdate() {
    if (!_detached &&
        ((useParentLoss && !object().parent()) || (useDoorJoint && _dj && _dj->breaked) || (useHingeJoint && !_hinge)))
        apply();
}

void LayerOnDetach::apply() {
    _detached = true;
    if (changeLayerOnDetach)
        object().setLayer(detachLayer);
}

void dualSpringJoint::onStart() {
    if (connectedTransform)
        initialDistance = distance(transform().position(), connectedTransform->position());
    else
        Log::error("Connected Transform is not assigned.");
}

void dualSpringJoint::onPhysicsStep() {
    if (!connectedTransform)
        return;
    const Vec3 gap = connectedTransform->position() - transform().position();
    const float target = std::max(std::min(length(gap), maxDistance), initialDistance);
    const Vec3 move = normalized(gap) * (target * springStrength * damping / 2);
    transform().translate(move);
    connectedTransform->translate(-move);
}

} // namespace game
