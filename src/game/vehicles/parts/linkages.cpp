/*
 * Poses the models of a car's suspension, steering and pedals from what has already moved in the
 * frame. Followers that go by travel keep a rest position and work out the pose afresh from the
 * present displacement, so no error builds up over frames. `copyPosBetween` also writes back, into
 * the camber of its two wheel controllers.
 */
#include "game/vehicles/parts/linkages.hpp"

#include "engine/physics/wheel_controller.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float camberRange = 0.05f;    // Metres that a wheel may be knocked and still lean with its beam.
constexpr float followingRange = 0.15f; // Metres after which the beam lets go of it.

Vec3 with(Vec3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

} // namespace

void copyPosition::onStart() {
    // `onLateUpdate` may take the car from the manager, so without one the follower is off.
    setEnabled(gameplayManager::instance != nullptr);
}

void copyPosition::onLateUpdate() {
    if (!moveOffset) {
        transform().setPosition(target->position());
        return;
    }
    if (!car)
        car = gameplayManager::instance->car;
    if (!posOnly)
        transform().setLocalEuler(with(rot, 1, car->steerInput * car->steerAngle));
    if (!noPos) {
        transform().setPosition(target->position() + transform().up() * offset.y);
        // Keeps only the height that the line above gave, and puts x and z back to rest. The
        // steering is applied earlier because `up()` depends on it.
        transform().setLocalPosition(with(initPos, 1, transform().localPosition().y));
    }
}

void copyPosBetween::onCreate() {
    defScale = beam->localScale();
    defDist = distance(p1->position(), p2->position());
    for (std::size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i])
            wheelRests_[i] = wheels[i]->transform().localPosition();
}

void copyPosBetween::onStart() {
    if (gameplayManager::instance)
        carTransform = gameplayManager::instance->car->transform();
    else
        setEnabled(false);
}

float copyPosBetween::wheelDisplacement() const {
    float farthest = 0;
    // Height is left out, since suspension travel does not count. A wheel moved 0.06 m in x and
    // 0.08 m in z gives 0.1: the beam still follows but no longer sets the camber. Unless both
    // wheels are set the result is 0.
    for (std::size_t i = 0; wheels[0] && wheels[1] && i < wheels.size(); ++i)
        farthest = std::max(farthest, length(with(wheels[i]->transform().localPosition() - wheelRests_[i], 1, 0)));
    return farthest;
}

/// Gives the beam's tilt in degrees.
float copyPosBetween::layBetweenEnds() {
    beam->setPosition((p1->position() + p2->position()) / 2.f);
    // By their height in the car: a wheel's model hangs from a pivot, and has none of its own.
    const Vec3 span = carTransform->directionToLocal(p2->position() - p1->position());
    // The angle itself has no sign, so the height difference supplies it. `p2` has to lie to the
    // right of `p1`, or ahead of it with `xAxis`, for a level beam to give 0.
    float angle = angleBetween(span, xAxis ? Axis::forward : Axis::right) * signOf(span.y);
    if (xAxis && !invert)
        angle = -angle;
    rot = xAxis && invert ? Vec3(angle, 180, 180) : with(rot, xAxis ? 0 : 2, angle);
    beam->setLocalEuler(rot);
    return angle;
}

void copyPosBetween::onLateUpdate() {
    const float displacement = wheelDisplacement();
    if (displacement > followingRange)
        return;
    if (!scaeleOnly) {
        const float angle = layBetweenEnds();
        // Needs both wheels set: a missing one gives a displacement of 0, which passes this test.
        if (replaceWheelCamber && displacement <= camberRange) {
            wheels[0]->camber = angle;
            wheels[1]->camber = -angle;
        }
    }
    if (scaleMultiplier)
        beam->setLocalScale(defScale *
                            with(Vec3(1), scaeleOnly ? 1 : 0, distance(p1->position(), p2->position()) / defDist));
}

void copyRotationZ::onLateUpdate() {
    transform().setLocalEuler(with(transform().localEuler(), 2, tr->localEuler().z));
}

void angleXPos::onLateUpdate() {
    transform().setLocalEuler({maxAngle * clamp(travel().y / maxY, -1, 1), 0, 0});
}

void ikAngle::onCreate() {
    // The base records the target's rest position; without this call `travel()` has nothing to
    // measure from.
    TravelFollower::onCreate();
    initPosSelf = transform().localPosition();
}

void ikAngle::onLateUpdate() {
    if (copyPos) {
        transform().setPosition(target->position());
        return;
    }
    // Not clamped, unlike in `angleXPos`: 0.2 m of travel at a `maxPosAxis` of 0.1 gives twice the
    // full effect.
    const Vec3 share = travel() / maxPosAxis;
    const float slide = doublePos ? maxDoublePos * target->localEuler().z / maxDoubleAngle : 0;
    if (usePos)
        transform().setLocalPosition(initPosSelf + Vec3(0, maxPosAxisSelf * share.y, slide));
    else
        transform().setLocalEuler(with(transform().localEuler(), axisAngle, maxAngleAxis * share[axisTarget]));
    if (useScale)
        transform().setLocalScale(with(transform().localScale(), 1, 1 - maxScale * share.y));
}

void ikScaleAngle::onLateUpdate() {
    // Brings a yaw of 350 degrees to -10. With `scaleMax` 0.3 and `maxAngle` 30 that stretches the
    // rod to 1.1, while +10 shortens it to 0.9.
    const float yaw = deltaAngle(0, target->localEuler().y);
    const float stretch = 1 - scaleMax * yaw / maxAngle + scalemax2 * std::abs(travel().y) / maxYpos;
    transform().setLocalScale(with(transform().localScale(), 0, stretch));

    transform().lookAt(target2->position());
    const Vec3 aim = transform().localEuler();
    transform().setLocalEuler(useX ? Vec3(aim.x, 0, 0) : Vec3(0, aim.y + (invert ? -90 : 90), useY ? 0 : aim.z));
}

void lerpPedalIK::onStart() {
    if (deformationTest::instance)
        car = deformationTest::instance->car;
    localInit = transform().localPosition();
}

void lerpPedalIK::onLateUpdate() {
    // Set from rest, not added to the last position, so the pedal comes back when the input drops
    // to 0.
    if (car)
        transform().setLocalPosition(localInit + gasPos * clamp01(isBrake ? car->brakeInput : car->throttleInput));
}

} // namespace game
