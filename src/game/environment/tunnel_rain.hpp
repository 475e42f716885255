#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Collider;
class ParticleSystem;
} // namespace engine

namespace game {

class QVL_CarControllerV3;
class softCollisionChecker;

/// A tunnel's mouth: a trigger that decides whether the car is driving in or out, with a local rain that falls only
/// while the car is near.
class RainEnteringTunnel final : public engine::Component {
public:
    static inline engine::StaticEvent<> OnEnterTunnel; ///< The car went into a tunnel or came out.

    static constexpr float enteringDot = 0.7f; ///< Of the car's way and the way in, above which it goes in.

    engine::Ref<engine::Transform> target;    ///< A point inside the tunnel.
    float enableParticleDistance = 100;       ///< Metres from the car within which its rain falls.
    engine::Ref<engine::ParticleSystem> rain; ///< Of this mouth.
    bool isInsideTrigger = false;             ///< The car's hull is in it.
    engine::Ref<softCollisionChecker> car;    ///< The hull that came in.
    engine::Ref<engine::Object> player;       ///< The player's car.

    void Clouds_OnChangeMaxRainParticles(int obj);

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override { takePlayer(); }
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void takePlayer();
    void onChangeCar(QVL_CarControllerV3&) { takePlayer(); }
    void checkDistance();
    void checkTunnel();
};

/// Keeps the rain out of the car: drops die inside its hull.
class RainEffect final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particleSystem; ///< The rain; its own if not set.
    engine::Ref<engine::Collider> triggerZone;          ///< Where drops die.

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    void shelter();
    void onCarLoaded(QVL_CarControllerV3&) { shelter(); }
};

} // namespace game
