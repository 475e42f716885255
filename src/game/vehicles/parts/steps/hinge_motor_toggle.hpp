#pragma once

#include "engine/core/ref.hpp"
#include "game/vehicles/parts/steps/step_animation.hpp"

namespace engine {
class HingeJoint;
}

namespace game {

class doorJoint;

/// Drives a hinged part with its hinge's motor. Two different systems pressed in quick succession send it back to where
/// it started, and presses wait until it is there.
class HingeMotorToggle final : public StepAnimation {
public:
    enum class MotorState { Idle, Moving, Paused, Resetting };

    struct ToggleStep {
        float Direction = 1;    ///< 1 opens or lifts, -1 closes or lowers.
        float Delay = 0;        ///< Seconds before the motor starts.
        float MotorForce = 300; ///< N m.
        float MotorSpeed = 100; ///< Degrees a second; the sign comes from the direction.
    };
    struct ToggleSystem {
        std::string Name = "Direction";
        std::vector<ToggleStep> Steps;
    };

    std::vector<ToggleSystem> _activeSequence; ///< Usually of one step each.
    float _resetForce = 300;                   ///< N m, on the way back to the start.
    float _resetSpeed = 100;                   ///< Degrees a second, likewise.

    void PlaySystem(int systemIndex) override;
    void Pause() override;
    int GetSystemCount() const override { return static_cast<int>(_activeSequence.size()); }
    std::vector<std::string> GetSystemNames() const override { return namesOf(_activeSequence); }
    const char* typeName() const override { return "HingeMotorToggle"; }

    MotorState state() const { return _state; }

private:
    /// Seconds within which a press of another system counts as the call to go back.
    static constexpr float doublePress = 0.15f;
    /// Degrees from the start at which the motor gives up.
    static constexpr float travelLimit = 170;
    /// Degrees from the start that count as back there.
    static constexpr float arrival = 1;
    /// Seconds after which the way back is given up.
    static constexpr float resetTimeOut = 10;

    void onStart() override;
    void onDisable() override;

    void startMoving(const ToggleSystem& system, float direction);
    void startReset();
    void runMotor(float force, float speed);
    void stopMotor();
    engine::Routine drive(ToggleSystem system);
    engine::Routine goBack();

    MotorState _state = MotorState::Idle;
    float _currentDirection = 0;
    float _startAngle = 0;
    engine::RoutineHandle _activeCoroutine;
    double _lastPressTime = 0;
    int _lastSystemIndex = -1;
    bool _buttonsLocked = false;
    engine::Ref<doorJoint> _dj;
    engine::Ref<engine::HingeJoint> _hinge;
};

} // namespace game
