#pragma once

#include "engine/core/component.hpp"

namespace engine {
class ConfigurableJoint;
class Rigidbody;
} // namespace engine

namespace game {

/// The anchor of the driver view: a joint holds it to the player's car, and it turns the camera as the driver's head.
class QVL_HoodCamera : public engine::Component {
public:
    static constexpr const char* prefabPath = "driverCam";

    engine::Ref<engine::ConfigurableJoint> joint;
    bool driveCam = false; ///< It is the driver's anchor; any other removes itself.
    bool change = false;   ///< Its body gives up its mass a few frames in.
    float rotationX = 0;   ///< Degrees that the driver looks down.
    float rotationY = 0;   ///< Degrees that the driver looks to the right.
    bool move = false;     ///< The driver view is on.

    /// Degrees to the right and up.
    void OnDrag(float x, float y);
    void reset() { rotationX = rotationY = 0; }
    /// Starts the smoothing of its body's motion afresh.
    void FixShake();
    void moveRot();

private:
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onUpdate() override;
    void onLateUpdate() override;

    void snapToJoint();
    void dropLooseJoint();

    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Transform> myTransform; ///< The head.
    bool firstFrame = false;                    ///< The mass has been given up.
    int frameN = 3;                             ///< Frames until then.
};

} // namespace game
