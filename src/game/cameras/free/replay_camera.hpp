#pragma once

#include "game/cameras/free/flying_camera.hpp"

namespace game {

class cameraRecorder;

class CameraShake;
class mirkRecorder;
class QVL_CarControllerV3;

/// The free camera of replays: it glides, and passes through things. It takes the on-screen controls, the gamepad or
/// the mouse and keys, as the replay front says, and turns itself off in a scene without the replay tools.
class freeLookCamera : public FlyingCamera {
public:
    float MouseSensitivity = 3;           ///< Degrees per unit of input; set from the step length each frame.
    float verticalSpeedMultiplier = 0.2f; ///< A factor on the height buttons.
    float dampPos = 0.2f;                 ///< Per second: how fast its turning grows from lazy to exact.
    engine::Ref<CameraShake> brownian;
    float scrollScale = 0.4f; ///< Degrees of shake per notch of the mouse wheel.

    /// Flies on from the way that it has been turned.
    void updValues();
    void fieldChanging();
    void movingHeight() { climbByButtons(verticalSpeed * verticalSpeedMultiplier); }
    /// Leaves the object that it started under, or goes back to riding on it.
    void inHolder();
    void outHolder() {}

private:
    /// While its recorded path plays, that alone moves it, in the world and out of the car's holder.
    bool followsPath();
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    void onUpdate() override;

    void fly();
    void tuneToStepLength();

    engine::Ref<mirkRecorder> recorder;
    engine::Ref<QVL_CarControllerV3> car; ///< It reads the gamepad.
    engine::Ref<engine::Transform> copyHolder;
    engine::Ref<cameraRecorder> path;           ///< On its object, if the scene gives it one.
    engine::Ref<engine::Transform> pathHolder_; ///< What it hung on before its path began to play.
    bool pathFreed_ = false;
    bool insideHolder = false;
    engine::Vec3 refPos{0}; ///< The velocity of its glide.
    float t_rotation = 0;   ///< The share of a turn that it makes at once.
};

} // namespace game
