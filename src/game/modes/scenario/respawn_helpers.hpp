#pragma once

#include "engine/core/component.hpp"
#include "engine/core/runtime_scoped.hpp"
#include "engine/math/vector.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class ArenaController;
class AutoRespawnView;
class engineJoint;
class QVL_CarControllerV3;
class TimerPlaytime;

// Each of these takes the hub's car when it starts, follows car changes and resets itself when the car is respawned.

/// Respawns the car 3 s after it is wrecked: its survival chance under 5, or its engine torn out.
class AutoRespawn : public engine::Component {
public:
    static constexpr float countdownSeconds = 3;
    static constexpr float wreckedChance = 5; ///< Of 100.

    engine::Ref<TimerPlaytime> _respawnTimer;
    engine::Ref<AutoRespawnView> _view;
    engine::Ref<game::engineJoint> engineJoint;
    float _currentChance = 100;
    engine::Ref<QVL_CarControllerV3> _car;

    /// Stops the countdown and hides it.
    void Reload();

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onChanceChanged(float chance) { _currentChance = chance; }
    void onTimerUp();
    void onCarChanged(QVL_CarControllerV3& car);
};

/// Makes the respawn button beg for attention once a damaged car has stood still for a while.
class RespawnHelper : public engine::Component {
public:
    static constexpr float damagedChance = 80; ///< Under this survival chance the car is watched.

    float _immobilityThreshold = 0.1f; ///< Metres that count as moving.
    float _checkInterval = 3;          ///< Seconds.
    bool _checkPositionChange = false;
    bool _isAnimating = false;
    engine::Vec3 _lastCarPosition{0};
    float _immobilityTimer = 0;
    engine::Ref<QVL_CarControllerV3> _car;

    void Initialize(QVL_CarControllerV3& car);
    void StartScaleAnimation();
    void OnRespawnButtonClicked();

private:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { stopHint(); }
    void onUpdate() override;
    void onChanceChanged(float chance);
    void stopHint();
    void restartWatch();
};

/// Respawns the car when it has fallen below a height. In an arena's death match the fall also ends the match.
class ResetAfterFallingComponent : public engine::Component {
public:
    float _minY = 0;                               ///< Metres; place it under the ground.
    engine::Ref<ArenaController> _arenaController; ///< May be missing.

private:
    void onUpdate() override;

    engine::Ref<engine::Rigidbody> _carRigidbody;
};

/// A patch of thorns: 3 s after the car touches any of them, it is respawned, once.
class ThornsZone : public engine::Component {
public:
    static inline engine::StaticEvent<> OnCompleteTimer;

    float _timeToRestart = 3; ///< Seconds.

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void clear();

    static inline engine::PerRun<bool> _startTimer{false}; ///< Shared by every zone of a run of the game.
    float _timer = 0;
};

} // namespace game
