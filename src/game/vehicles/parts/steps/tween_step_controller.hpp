#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"

#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace game {

/// One animated part of a step, and which of its systems the step presses.
struct TweenStepTarget {
    std::string Name = "Target";                    ///< For log lines.
    engine::Ref<engine::Object> TargetObject;       ///< Carries the animation.
    engine::Ref<engine::Component> TargetComponent; ///< A move or rotate toggle.
    std::string SystemName;                         ///< Among the component's systems.

    void Play() const;
    /// On the car: there, active, with a parent, and on no part that has come off.
    bool IsAttached() const;
    /// -1 if the component is no toggle or has no such system.
    int GetSystemIndex() const;
    static int FindSystemIndex(const std::vector<std::string>& names, const std::string& name);
    engine::Component* GetCurrentComponent() const { return TargetComponent.get(); }
    float GetDuration() const { return 0; }
};

/// What one press of a step button does: it presses every target at once.
struct TweenStepGroup {
    engine::Color ButtonColor =
        engine::Color::white; ///< The button's after this step; with one step, after an even press.
    engine::Color ButtonColor2 = engine::Color::white; ///< With one step, after an odd press.
    std::vector<TweenStepTarget> Targets;

    void Execute() const;
};

/// Plays a car's step animations one step at a time, for the HUD's step button with its number.
class TweenStepController final : public engine::Component {
public:
    int _controllerID = 0;
    std::vector<TweenStepGroup> _steps;
    bool _cycleOnComplete = true; ///< After the last step the first comes again; otherwise the controller resets.

    engine::Event<int> OnStepChanged; ///< With the current step, or -1.
    engine::Event<> OnStateChanged;   ///< When whether any target is still on the car changes.

    int ControllerID() const { return _controllerID; }
    int CurrentStep() const { return _currentStep; }
    int StepCount() const { return static_cast<int>(_steps.size()); }

    void ExecuteNextStep();
    void ExecuteStep(int index);
    void Reset();
    void RecordClick();
    /// Whether a move or rotate toggle of the current step is playing.
    bool IsCurrentStepPlaying() const;
    bool IsCurrentStepPlayable() const;
    void PauseCurrentStepTargets() const;
    bool HasAnyAttachedTarget() const;
    engine::Color GetCurrentColor() const;
    std::string GetCurrentStepName() const;

private:
    void onUpdate() override;

    const TweenStepGroup* currentGroup() const;

    int _currentStep = -1;
    int _clickCount = 0;
    bool _lastState = false;
};

} // namespace game
