#pragma once

#include "engine/core/ref.hpp"
#include "engine/math/rotation.hpp"
#include "game/vehicles/parts/steps/step_animation.hpp"

#include <optional>

namespace engine {
class Rigidbody;
}

namespace game {

/// Slides its part from target to target, in its parent's space. While it plays or is paused the part is held where
/// the animation puts it, whatever physics does, until it comes off its parent.
class MoveToggle final : public StepAnimation {
public:
    enum class MoveState { Idle, Playing, Paused };

    struct MoveStep {
        engine::Vec3 TargetPosition;          ///< Metres, in the parent's space.
        float Duration = 1;                   ///< Seconds.
        engine::Curve Curve = straightLine(); ///< From the share of the duration to the share of the way.
        float Delay = 0;                      ///< Seconds before it moves.
        bool IsRelative = false;              ///< The target is an offset from where the step starts.
    };
    struct MoveSystem {
        std::string Name = "New System";
        std::vector<MoveStep> Steps;
    };

    std::vector<MoveSystem> _activeSequence;
    int _loops = -1; ///< How often a system runs when played; below 0 without end.

    void PlaySystem(int systemIndex) override;
    void Pause() override;
    int GetSystemCount() const override { return static_cast<int>(_activeSequence.size()); }
    std::vector<std::string> GetSystemNames() const override { return namesOf(_activeSequence); }
    const char* typeName() const override { return "MoveToggle"; }

    bool IsPlaying() const { return _state == MoveState::Playing; }
    bool IsAnimating() const { return _state != MoveState::Idle; }
    void Stop() { _state = MoveState::Idle; }
    /// Back to where it was made, at once and at rest.
    void ResetPosition();
    /// The longest delay and duration of any step, in seconds.
    float GetDuration() const;
    MoveState state() const { return _state; }

private:
    void onCreate() override;
    void onPhysicsStep() override;
    void onLateUpdate() override;
    void onDestroy() override { _state = MoveState::Idle; }

    engine::Rigidbody* body();
    const MoveStep& currentStep() const { return _currentSystem->Steps.at(_currentStepIndex); }
    engine::Vec3 targetFrom(engine::Vec3 origin) const;
    /// Takes the current position as the start of the current step.
    void beginMove();
    void advance();
    void holdStill();

    MoveState _state = MoveState::Idle;
    engine::Ref<engine::Transform> _holder; ///< The parent that it was made under, in whose space it moves.
    engine::Ref<engine::Rigidbody> _rb;
    engine::Vec3 _initLocalPos;
    engine::Quat _initLocalRot;
    std::optional<MoveSystem> _currentSystem;
    int _currentStepIndex = 0;
    int _currentLoopCount = 0;
    float _delayTimer = -1; ///< Seconds into the step's delay; -1 once it is over.
    float _moveTimer = 0;   ///< Seconds into the step's move.
    engine::Vec3 _moveOriginLocal;
    engine::Vec3 _moveTargetLocal;
    engine::Vec3 _latePos;
    engine::Quat _lateRot;
    bool _latePosSet = false;
};

} // namespace game
