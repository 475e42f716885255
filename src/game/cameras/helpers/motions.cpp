/*
 * Moves, turns, pushes or hides objects by small rules, each with its own state. Some run in the
 * physics step or on a timer, some once a frame, and a few wait to be called.
 */
#include "game/cameras/helpers/motions.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/controls/slider.hpp"

namespace game {

using namespace engine;

void moveDir::move() {
    rigid->addForce(dir * speed);
}

void moveDir::onStart() {
    constexpr float period = 0.002f; // Seconds.
    if (inv)
        callEvery(period, &moveDir::move);
}

void moveDir::onPhysicsStep() {
    if (!inv)
        move();
}

void moveUpd::move() {
    // x is also the interval between calls, so 0.02 s at 5 m/s gives a step of 0.1 m.
    transform().translate(transform().forward() * x * speed);
}

void fixedAnimation::onUpdate() {
    if (delay > 0)
        delay -= Time::delta();
    else
        started = true;
}

void fixedAnimation::onPhysicsStep() {
    if (!started)
        return;
    // tim may pass 1 for one step: 0.99 + 0.02 gives 1.01, and the next step starts again at 0.
    tim = tim < 1 ? tim + Time::delta() * speed : 0;
    localPos.x = curve.evaluate(tim);
    transform().setLocalPosition(localPos);
}

void posFrameChange::onLateUpdate() {
    // With frameN at 3, the first two late updates return and the third jumps.
    if (firstFrame || --frameN > 0)
        return;
    transform().setLocalPosition(newPos);
    firstFrame = true;
}

void RotateBehaviourFixed::onPhysicsStep() {
    transform().rotateLocal(fromEuler(RotationAmount * Time::delta()));
}

void rotateCannon::onUpdate() {
    rot.x = slider->value();
    transform().setLocalEuler(rot);
}

void startforce::launch() {
    rigidbody->addForce(transform().forward() * force);
}

void disableObject::disableObj() {
    object().setActive(false);
}

void deactiveTime::onUpdate() {
    if (time > 0) {
        time -= Time::delta();
        return;
    }
    time = max;
    object().setActive(false);
}

} // namespace game
