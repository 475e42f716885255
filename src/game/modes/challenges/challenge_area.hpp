#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <optional>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace game {

/// A marked place on a free-roam map for a challenge that takes the scene over. The challenge's objects wait inactive
/// until the player's car drives onto the mark; then they start, and a respawn restarts them as it does every
/// challenge of the scene. Once the car is out of the area, however it left, the challenge ends and the scene is the
/// player's again.
class ChallengeArea final : public engine::Component {
public:
    engine::Ref<engine::Object> challenge; ///< Its objects, inactive while it waits.
    float markRadius = 6;                  ///< Metres from the middle of the mark at which the car is on it.
    float reach = 60;                      ///< Metres round the mark that the area reaches, each way.
    float length = 0;                      ///< Metres ahead of the mark that it also covers.
    float chaseSpeed = 20;                 ///< m/s of a chasing camera, whatever the length of a physics step.
    /// Shown instead of the player's camera while the challenge runs, if the challenge has one of its own.
    engine::Ref<engine::Camera> view;
    engine::Ref<engine::Object> controls; ///< Its screen, shown while it runs.

    bool isRunning() const { return running; }
    void begin();
    void end();

private:
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void afterRespawn();
    /// Of the challenge's scripts, from the car on the mark.
    void start();

    /// The player's car, in the mark's frame, if there is one.
    std::optional<engine::Vec3> carOnMark() const;
    void setPlayerCamera(bool shown);
    void keepChasePace();

    bool running = false;
    bool dynamicCollision = false; ///< Of the collision manager, before the challenge began.
};

} // namespace game
