#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

class CollisionManager;

/// A truck that drives straight ahead at a fixed pace until the player's car meets it, and then coasts to a stop.
class moveFixedUpdate : public engine::Component {
public:
    float speed = 0;     ///< Metres each 0.002 s of game time.
    float initSpeed = 0; ///< What a restart gives it.
    bool move = true;
    float stopSpeed = 0; ///< By which `speed` falls each second once it no longer drives.
    engine::Vec3 initPos;
    float delay = 2;    ///< Seconds after a restart during which it keeps driving, whatever hits it.
    float maxDelay = 2; ///< Seconds.
    bool useDelay = false;

    void repair();

private:
    void onCreate() override;
    void onPhysicsStep() override;
    void onUpdate() override;

    engine::Ref<engine::Rigidbody> body_;
};

/// Drives the player's car into one moving truck.
class truckScenario : public engine::Component {
public:
    engine::Ref<moveFixedUpdate> truck;
    engine::Ref<engine::Rigidbody> rigid; ///< The player's car.
    engine::Vec3 initVelocity;
    engine::Vec3 initAngularVelocity;

    void repair();

private:
    void onStart() override { takeCar(); }
    void onUpdate() override;
    void takeCar();
};

/// The player's car between two trucks; a while after each start the car's panels turn soft.
class twoTrucksScenario : public engine::Component {
public:
    std::vector<engine::Ref<moveFixedUpdate>> trucks; ///< Two are driven.
    engine::Ref<engine::Rigidbody> rigid;
    engine::Vec3 initVelocity;
    engine::Vec3 initAngularVelocity;
    engine::Ref<CollisionManager> collisionManager;
    float waitChangeStiff = 0;       ///< Seconds left.
    float waitChangeStiffMax = 3.5f; ///< Seconds.
    bool nowWaitChangeStiff = false;

    void repair();

private:
    void onStart() override;
    void onUpdate() override;
};

} // namespace game
