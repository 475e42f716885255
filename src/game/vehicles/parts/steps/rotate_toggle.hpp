#pragma once

#include "engine/core/ref.hpp"
#include "game/vehicles/parts/steps/step_animation.hpp"

#include <optional>

namespace engine {
class HingeJoint;
class Rigidbody;
} // namespace engine

namespace game {

class doorJoint;

/// Swings a hinged part from angle to angle by narrowing its hinge's limits to a moving window. A playing system runs
/// through its steps over and over until it is paused or stopped.
class RotateToggle final : public StepAnimation {
public:
    enum class State { Idle, Playing, Paused };

    struct RotateStep {
        float TargetAngle = 0;                ///< Degrees about the hinge, in the part's own terms.
        float Duration = 1;                   ///< Seconds.
        engine::Curve Curve = straightLine(); ///< From the share of the duration to the share of the swing.
        float Delay = 0;                      ///< Seconds at the start angle first.
        bool IsRelative = false;              ///< The target is an offset from where the step starts.
    };
    struct RotateSystem {
        std::string Name = "New System";
        std::vector<RotateStep> Steps;
    };

    std::vector<RotateSystem> _activeSequence;

    void PlaySystem(int systemIndex) override;
    void Pause() override;
    int GetSystemCount() const override { return static_cast<int>(_activeSequence.size()); }
    std::vector<std::string> GetSystemNames() const override { return namesOf(_activeSequence); }
    const char* typeName() const override { return "RotateToggle"; }

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsAnimating() const { return _state != State::Idle; }
    /// Gives the hinge back to its part.
    void Stop() { release(); }
    /// Locks the hinge where it is now, and again once the part has settled.
    void ResetRotation();
    State state() const { return _state; }

private:
    /// Limits this much either side of the angle that the window holds, in degrees.
    static constexpr float window = 0.1f;
    /// And at the end of a step.
    static constexpr float endWindow = 0.15f;
    /// Frames after a reset before the part is locked where it settled.
    static constexpr int settlingFrames = 5;

    void onCreate() override { refresh(); }
    void onPhysicsStep() override;
    void onUpdate() override;
    void onDestroy() override { release(); }

    void refresh();
    /// In the part's own Euler terms, -180..180.
    float angleReading() const;
    void takeHinge();
    void release();
    void lockAt(float angle);
    /// Moves the part with what it hangs on, so that the window alone turns it.
    void followConnectedBody();
    const RotateStep& currentStep() const { return _currentSystem->Steps.at(_currentStepIndex); }
    float targetFrom(float origin) const;

    State _state = State::Idle;
    engine::Ref<engine::HingeJoint> _hinge;
    engine::Ref<doorJoint> _doorJoint;
    engine::Ref<engine::Rigidbody> _rb;
    int _hingeAxisIndex = 0;
    int _pendingResetFrames = 0;
    std::optional<RotateSystem> _currentSystem;
    int _currentStepIndex = 0;
    float _elapsedTime = 0;
    float _originAngle = 0;
    float _targetAngle = 0;
    float _hingeOffset = 0;
};

} // namespace game
