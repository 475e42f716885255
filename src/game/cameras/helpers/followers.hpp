#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace engine {
class Camera;
}

// Components that keep their object, or others, with a camera or the player's car.

namespace game {

/// Gives a second camera the field of view of another.
class copyField : public engine::Component {
public:
    engine::Ref<engine::Camera> cam; ///< Its own.
    engine::Ref<engine::Camera> targetCam;
    bool test = false; ///< Also eases its far clip to `field`.
    float field = 0;   ///< Metres.
    float speed = 0;   ///< Seconds that this takes.

    void replaceCam(engine::Camera& camera);

private:
    void onLateUpdate() override;

    float refSpeed = 0;
};

/// Brings the rain and the cloud cameras to the camera on its object, whenever that comes into use.
class copyPostCam : public engine::Component {
public:
    engine::Ref<engine::Transform> rainPos; ///< The rain's emitter; none in a scene without weather.
    std::vector<engine::Ref<engine::Transform>> cloudsCamera;
    std::vector<engine::Ref<copyField>> field; ///< One for each of those.

    void refresh();

private:
    void onEnable() override { refresh(); }
};

/// Keeps the main camera's pose.
class copyCamPos : public engine::Component {
    void onStart() override;
    void onLateUpdate() override;

    engine::Ref<engine::Transform> cam;
};

/// Stays at the player's car, also across a change of car.
class copyPos : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    bool lateUpdate = false; ///< Moves after all updates, and not among them.
    bool copyRot = false;    ///< Then turns with the car too.
    bool ignore = false;     ///< Does nothing among the updates.
    bool noParent = false;   ///< Becomes a root at the start.

private:
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    bool findTarget();
};

} // namespace game
