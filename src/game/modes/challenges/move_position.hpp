#pragma once

#include "engine/core/component.hpp"
#include "engine/math/rotation.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

/// An obstacle that runs along a direction for a few seconds at a time, and can brake and be sent back.
class movePosition : public engine::Component {
public:
    engine::Event<> OnReset;

    engine::Vec3 dir;
    float speed = 0; ///< Metres a second with `physicsMove`, else metres a step.
    bool respawn = false;
    engine::Vec3 spawnPos;
    bool move = false;
    bool brake = false;
    bool physicsMove = false; ///< Drives its rigid body rather than its transform.
    float moveTime = 4;       ///< Seconds left of this run.
    float maxMoveTime = 4;    ///< Seconds.

    void Reset();
    void SetBrake();
    void SetMove(bool flag) { move = flag; }

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void goBack();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Quat _startRotation;
};

/// A gate of a course that is gone once the player's car has touched it.
class checkPoint : public engine::Component {
public:
    engine::Event<> passed; ///< As it goes: for the scene to bind what a gate of its own sets off.

private:
    void pass();

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
