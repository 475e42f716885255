#pragma once

#include "engine/core/object.hpp"

#include <array>

namespace engine {
class Material;
class ParticleSystem;
class Rigidbody;
} // namespace engine

namespace game {

class QVL_CarControllerV3;
class QVL_WheelCollider;

/// The dust that each wheel throws up, fast, on dirt.
class improvedParticles final : public engine::Component {
public:
    std::array<engine::Ref<engine::ParticleSystem>, 4> particlesSyst; ///< By wheel number.
    float minSpeed = 10;                                              ///< m/s.
    int groundIndex = 2;                                              ///< Of the ground that raises it.

private:
    void onStart() override;
    void onUpdate() override;
    void takeCar();

    engine::Ref<engine::Rigidbody> rigid;
    std::vector<engine::Ref<QVL_WheelCollider>> wheelsQvl;
};

/// Tints the debris of a crash in the car's own colour.
class debrisColor final : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;

private:
    void onStart() override;
};

/// Rolls a belt's texture along.
class beltUV final : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;
    float speed = 325;   ///< Texture units a second.
    engine::Vec2 Offset; ///< y stays as set.

private:
    void onStart() override { speed = 325; }
    void onUpdate() override;
};

/// Spins about its own z while the engine runs: a fan, a belt pulley.
class Rotate final : public engine::Component {
public:
    float rotateZSpeed = 100; ///< Degrees a second.
    bool engineRunning = false;

private:
    void onCreate() override;
    void onUpdate() override;
};

} // namespace game
