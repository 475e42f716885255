#pragma once

#include "engine/animation/tween.hpp"
#include "engine/core/object.hpp"

#include <string>
#include <vector>

// Moving parts of the arena levels: each plays its phases of steps one after another, as one looping sequence.
namespace ArenaScenario {

/// What the three step tweens share: the phases, how the sequence loops, and its life with the component.
class StepTweenBase : public engine::Component {
public:
    bool _playOnEnable = true;
    bool _autoKillOnDisable = true;
    int _loops = engine::Tween::endless;
    engine::LoopType _loopType = engine::LoopType::Restart;
    engine::TweenUpdate _updateType = engine::TweenUpdate::Normal;

    void BuildAndPlay();
    void Stop();
    engine::Sequence GetSequence() const { return _masterSequence; }

protected:
    /// False when there are no phases; otherwise appends every step in order.
    virtual bool appendSteps(engine::Sequence& sequence) = 0;
    virtual void warnEmpty() const = 0;
    virtual float startDelay() const { return 0; }

private:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { Stop(); }

    engine::Sequence _masterSequence;
};

class MoveTween : public StepTweenBase {
public:
    struct MoveStep {
        engine::Vec3 TargetPosition{};
        float Duration = 1;
        engine::Ease EaseType = engine::Ease::InOutQuad;
        float Delay = 0;
        bool IsLocal = true;
        bool IsRelative = false; ///< The target is an offset from where the step begins.
    };
    struct MoveSystem {
        std::string Name = "Новая фаза";
        std::vector<MoveStep> Steps;
    };

    std::vector<MoveSystem> _activeSequence;
    float _startDelay = 0;

protected:
    bool appendSteps(engine::Sequence& sequence) override;
    void warnEmpty() const override;
    float startDelay() const override { return _startDelay; }
};

class RotateTween : public StepTweenBase {
public:
    struct RotateStep {
        engine::Vec3 TargetRotation{}; ///< Euler degrees.
        float Duration = 1;
        engine::Ease EaseType = engine::Ease::Linear;
        float Delay = 0;
        engine::RotateMode RotationMode = engine::RotateMode::Shortest;
        bool IsLocal = true;
    };
    struct RotateSystem {
        std::string Name = "Новая фаза";
        std::vector<RotateStep> Steps;
    };

    std::vector<RotateSystem> _activeSequence;

protected:
    bool appendSteps(engine::Sequence& sequence) override;
    void warnEmpty() const override;
};

class ScaleTween : public StepTweenBase {
public:
    struct ScaleStep {
        engine::Vec3 TargetScale{1, 1, 1};
        float Duration = 1;
        engine::Ease EaseType = engine::Ease::InOutQuad;
        float Delay = 0;
    };
    struct ScalingSystem {
        std::string Name = "Новая фаза";
        std::vector<ScaleStep> Steps;
    };

    std::vector<ScalingSystem> _activeSequence;

protected:
    bool appendSteps(engine::Sequence& sequence) override;
    void warnEmpty() const override;
};

} // namespace ArenaScenario

namespace Missiles {

/// Keeps its object turned the way the camera looks.
class FaceCamera : public engine::Component {
private:
    void onLateUpdate() override;
};

} // namespace Missiles
