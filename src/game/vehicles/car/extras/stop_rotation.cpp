/*
 * Keeps a brake caliper from spinning with its wheel. The first update moves it into a holder
 * beside the wheel, and that update and the later ones copy the wheel's local pose to the holder
 * with the roll removed. The holder is also the sign that the move has been made.
 */
#include "game/vehicles/car/extras/stop_rotation.hpp"

#include "game/softbody/collision/simulate_single.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

namespace {

/// The wheel of the car that poses the model which `part` belongs to; null if there is none.
QVL_WheelCollider* drivingWheelOf(const Transform& part) {
    if (const auto* car = part.object().getInParents<QVL_CarControllerV3>())
        for (const Ref<QVL_WheelCollider>& wheel : car->allWheelColliders)
            if (wheel->wheelModel && part.isUnder(*wheel->wheelModel))
                return wheel.get();
    return nullptr;
}

Quat withoutRoll(Quat rotation) {
    // The roll is the turn about x, held in x and w alone. A pure roll of 90 degrees has x = w =
    // 0.707, so size is 1 and the result is no rotation.
    const float size = std::hypot(rotation.x, rotation.w);
    // With x and w both near zero the roll is undefined, and the division would fail.
    if (size < std::numeric_limits<float>::epsilon())
        return rotation;
    return rotation * conjugate(Quat(rotation.w / size, rotation.x / size, 0, 0));
}

} // namespace

void stopRotation::onUpdate() {
    if (!holder)
        leaveWheel();
    holder->setLocalPose({wheel->localPosition(), withoutRoll(wheel->localRotation())});
}

void stopRotation::leaveWheel() {
    // Looked up before the caliper is moved, since the search needs it to lie under the wheel's
    // model.
    const QVL_WheelCollider* driving = drivingWheelOf(transform());
    wheel = driving ? driving->wheelModel.get() : transform().parent()->parent();
    holder = wheel->object().addChild("holderCaliper").transform();
    holder->setParent(wheel->parent());
    transform().setParent(holder.get());
    if (simulateSingle* node = driving ? driving->object().get<simulateSingle>() : nullptr)
        node->Caliper = object();
}

} // namespace game
