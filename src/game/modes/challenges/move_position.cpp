/*
 * Runs obstacles that move in timed bursts, and gates that vanish once the player's car touches
 * them. For an obstacle, the frame update counts the run down, serves `respawn` and slows a
 * braking body, while the physics step does the driving. The two meet in the `move` and `brake`
 * flags, and `brake` wins when both are set.
 */
#include "game/modes/challenges/move_position.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/modes/challenges/rally.hpp"

namespace game {

using namespace engine;

namespace {

constexpr Vec3 lowCenterOfMass{0, -0.5f, 0};
constexpr float brakingRate = 0.02f; ///< Of the velocity, each second.
constexpr float uprightRate = 100;   ///< Of the turn back to its first rotation, each second.

} // namespace

void movePosition::onCreate() {
    spawnPos = transform().position();
}

void movePosition::onStart() {
    _rigidbody = object().get<Rigidbody>();
    if (_rigidbody)
        _rigidbody->setCenterOfMass(lowCenterOfMass);
    _startRotation = transform().rotation();
}

void movePosition::goBack() {
    if (physicsMove && _rigidbody) {
        _rigidbody->setVelocity({});
        _rigidbody->movePosition(spawnPos);
    } else {
        transform().setPosition(spawnPos);
    }
}

void movePosition::onUpdate() {
    if (move && !brake) {
        moveTime -= Time::delta();
        // The time is refilled as the run ends, so that setting `move` again gives a full run.
        if (moveTime <= 0) {
            moveTime = maxMoveTime;
            move = false;
        }
    }
    // A request served once: the obstacle goes back and waits, whereas `Reset` also releases the
    // brake and sets off a new run.
    if (respawn) {
        goBack();
        move = respawn = false;
        moveTime = maxMoveTime;
    }
    // The loss is a share of what is left: a frame of 0.02 s takes 0.04% of the velocity.
    if (brake && physicsMove && _rigidbody)
        _rigidbody->setVelocity(lerp(_rigidbody->velocity(), Vec3(0), clamp01(Time::delta() * brakingRate)));
}

void movePosition::onPhysicsStep() {
    if (!move || brake)
        return;
    if (physicsMove && _rigidbody) {
        _rigidbody->setVelocity(dir * speed);
        _rigidbody->moveRotation(lerpRotation(transform().rotation(), _startRotation, Time::delta() * uprightRate));
    } else {
        transform().setPosition(transform().position() + dir * speed);
    }
}

void movePosition::SetBrake() {
    move = false;
    brake = true;
}

void movePosition::Reset() {
    goBack();
    move = true;
    brake = false;
    moveTime = maxMoveTime;
    OnReset.raise();
}

void checkPoint::onCollisionEnter(const Collision& collision) {
    if (isPlayersCar(collision.other))
        pass();
}

void checkPoint::onTriggerEnter(Collider& other) {
    if (isPlayersCar(other))
        pass();
}

void checkPoint::pass() {
    // Goes first, so that listeners to `passed` find the gate already inactive.
    object().setActive(false);
    passed.raise();
}

} // namespace game
