#pragma once

#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

class QVL_CarControllerV3;

/// A cannon that the scene's controls drive up and down its rail and turn.
class cannonMove : public engine::Component {
public:
    float speed = 0;    ///< m/s at full throttle.
    int gasN = 0;       ///< -1, 0 or 1.
    float speedRot = 0; ///< Degrees a second at full turn.
    int rotN = 0;       ///< -1, 0 or 1.
    engine::Vec3 rot;   ///< Local Euler degrees.

    void GetRot(int turn) { rotN = turn; }
    void GetGas(int gas) { gasN = gas; }

private:
    void onPhysicsStep() override;
};

/// Fires cannon balls, and shows by its colour when the next shot is ready.
class checkCannonShot : public engine::Component {
public:
    engine::Ref<engine::Transform> shotPos;
    engine::Prefab cannonBall;
    bool shoted = false;
    float shotTime = 0.8f; ///< Seconds until ready; drawn anew at creation.
    std::vector<engine::Ref<engine::SpriteRenderer>> renders;
    std::vector<engine::Color> colors; ///< Waiting, then nearly ready.

    void fire();

private:
    void onCreate() override { drawShotTime(); }
    void onUpdate() override;
    void drawShotTime();
};

/// Moves the camera's holder between the player's car and the cannon.
class cameraChangeCannon : public engine::Component {
public:
    static inline engine::Ref<cameraChangeCannon> instance;

    engine::Ref<engine::Transform> car;
    engine::Ref<engine::Transform> cannon;
    engine::Ref<engine::Transform> camHolder;
    int n = 0; ///< 1 while the view is on the car.
    bool ballCameraMode = false;
    engine::Ref<QVL_CarControllerV3> cannonBallTarget;
    engine::Ref<QVL_CarControllerV3> mainTarget;

    void clickCam();

private:
    void onCreate() override { instance = this; }
    void onStart() override;
};

/// Tells the cannon's camera which car a cannon ball carries.
class cannonbalCam : public engine::Component {
public:
    engine::Ref<QVL_CarControllerV3> target;

private:
    void onCreate() override;
};

} // namespace game
