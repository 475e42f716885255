#pragma once

#include "engine/core/component.hpp"
#include "engine/math/rotation.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class movePosition;
class QVL_CarControllerV3;

/// Goes back to where it started whenever the player's car is respawned or changed; only its position.
class ResetOnPlayerRespawn : public engine::Component {
public:
    engine::Vec3 _startPositoin{0};

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void goBack();
    void onCarChanged(QVL_CarControllerV3&) { goBack(); }
};

/// Goes back to its starting pose, at rest, on a respawn, a car change, a thorn zone's respawn and a flight's end.
class ScenarioResetPosition : public engine::Component {
public:
    engine::Quat _startRotation;
    engine::Vec3 _startPosition{0};
    engine::Ref<engine::Rigidbody> _rigid;

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void goBack();
    void onCarChanged(QVL_CarControllerV3&) { goBack(); }
};

/// Holds a scripted mover until the intro flight is over, and sends it back whenever the car is respawned.
class MovePositionRespawn : public engine::Component {
public:
    static constexpr const char* ShowCutsceneKey = "ShowCutscene";

    engine::Ref<movePosition> _movePosition;
    engine::Quat _startRotation;
    engine::Ref<engine::Rigidbody> _rigid;

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void goBack();
    void onCarChanged(QVL_CarControllerV3&) { goBack(); }
    void startMoving();
};

/// A scripted car that brakes for good once it has been knocked over.
class AccidentScenarioCar : public engine::Component {
public:
    engine::Ref<movePosition> _movePosition;
    engine::Quat _initialRotation;
    bool _isFlipped = false;
    float _flipThreshold = 90; ///< Degrees of tilt.

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onMoverReset() { _isFlipped = false; }
};

} // namespace game
