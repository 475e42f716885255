#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

/// Records a transform's local pose each physics step, or plays such a recording back onto others.
class recordRigidbody : public engine::Component {
public:
    engine::Ref<engine::Transform> tr;               ///< The one recorded.
    std::vector<engine::Ref<engine::Transform>> trs; ///< The ones played back onto.
    std::vector<engine::Vec3> localPos;              ///< The recorded frames, kept with the scene.
    std::vector<engine::Vec3> localRot;              ///< Euler degrees.
    bool isRecord = false;
    bool isPlay = false;
    int frameN = 0; ///< The next frame to play.

    void repair();

private:
    void onPhysicsStep() override;
    void show(int frame, bool moving);
};

/// The trigger that sets the recorded tyres swinging as the player's car comes by.
class tiresMove : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> rigids; ///< Let go by `pull`.
    engine::Ref<recordRigidbody> tires;

    void pull();

private:
    void onTriggerEnter(engine::Collider& other) override;
};

/// A course of obstacles; a car that falls off it is put back.
class wipeOutScenario : public engine::Component {
public:
    static inline engine::StaticEvent<> OnAutoRspawn;

    engine::Ref<recordRigidbody> tires;
    engine::Ref<engine::Rigidbody> rigid; ///< The player's car.
    float minY = 0;                       ///< Below this height the car is respawned.

    void repair();

private:
    void onStart() override;
    void onUpdate() override;
};

} // namespace game
