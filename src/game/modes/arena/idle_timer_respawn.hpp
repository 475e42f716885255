#pragma once

#include "engine/core/object.hpp"
#include "engine/math/vector.hpp"

namespace game {

class QVL_CarControllerV3;
class TimerPlaytime;

/// Draws the player's eye to the respawn button when the car has stood still: a still sample starts the timer, its
/// end starts the button's bounce, and the next sample that has moved stops it.
class IdleTimerRespawn : public engine::Component {
public:
    engine::Ref<TimerPlaytime> _timerToEnableRespawn;
    float _checkMovementTime = 1;  ///< Seconds between two samples of the car's position.
    float _checkMovementTimer = 1; ///< Seconds since the last sample.
    float _minDistance = 2;        ///< Metres that a sample must have moved to count as moving.

    bool IsActive() const { return _active; }

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void SetCar(QVL_CarControllerV3& car);
    void ChangeCar(QVL_CarControllerV3& car);
    void TimerUp();

    engine::Vec3 _lastPositon{0};
    bool _active = false;
    engine::Ref<engine::Transform> _car;
};

} // namespace game
