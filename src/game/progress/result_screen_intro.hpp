#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <deque>

namespace engine {
class Animator;
class ParticleSystem;
class RectTransform;
class SpriteImage;
class Text;
class Transform;
} // namespace engine

namespace game {

class LevelView;

/// Brings the result screen's panels in one after another, fires the reward list and fills the level bar. The screen
/// runs with game time stopped, so all of it runs on real time.
class ResultScreenIntroPlayer : public engine::Component {
public:
    static constexpr const char* hiddenState = "Hidden";

    enum class StepKind { Animator, Callback, LevelView };

    struct AnimationStep {
        StepKind _kind = StepKind::Animator;
        engine::Ref<engine::Animator> _animator; ///< Of the panel.
        std::string _stateName;                  ///< The state that shows the panel.
        float _duration = 0;                     ///< Seconds of wait after a callback.
        bool _optional = false;                  ///< Played only when the level rose, or after the double points.
    };

    float _stepDelay = 0; ///< Real seconds between two steps.
    std::vector<AnimationStep> _steps;
    engine::Ref<game::LevelView> _levelView;

    /// Stops a running intro, hides every panel and plays the steps in order.
    void Play(std::function<void()> onCallback, bool includeOptional);
    /// After the double points: the level bar, from where it stands, and the optional panels.
    void PlayOptional();
    bool IsPlaying() const { return _routine.isRunning(); }

private:
    void onDisable() override { StopRoutine(); }

    /// Leaves no panel half shown.
    void StopRoutine();
    engine::Routine PlayRoutine(std::function<void()> onCallback, bool includeOptional);
    engine::Routine PlayOptionalRoutine();
    engine::Routine PlayStep(const AnimationStep& step, const std::function<void()>& onCallback,
                             bool startFromLastShown);
    engine::Routine PlayAnimator(const AnimationStep& step);
    engine::Routine PlayLevelView(bool startFromLastShown);

    engine::RoutineHandle _routine;
};

/// The level bar: two number cells, a fill with a spark at its tip, and a level-up animation. Targets that come while
/// it plays wait their turn.
class LevelView : public engine::Component {
public:
    static constexpr const char* levelUpState = "Level Container_LevelUp";
    static constexpr const char* showState = "Level Container_Show";

    engine::Ref<engine::Text> _prevLevelText;
    engine::Ref<engine::Text> _currentLevelText;
    engine::Ref<engine::SpriteImage> _progressBar;
    engine::Ref<engine::Animator> _animator; ///< Found on the same object if not set.
    engine::Ref<engine::Transform> _progressParticle;
    engine::Ref<engine::Transform> _particleStart; ///< Where the tip is at no fill.
    engine::Ref<engine::Transform> _particleEnd;   ///< And at a full one.
    float _fillDuration = 0.6f;                    ///< Real seconds of each fill.

    void SetImmediate(int level, float progress);
    void Play(int level, float progress);
    /// Jumps to the last target.
    void Interrupt();
    bool IsPlaying() const { return _routine.isRunning(); }

    int shownLevel() const { return _level; }
    float shownProgress() const { return _progress; }

    void TestPlayLevelUp() {
        SetImmediate(1, 0.7f);
        Play(2, 0.35f);
    }
    void TestPlayMultiLevelUp() {
        SetImmediate(1, 0.8f);
        Play(4, 0.2f);
    }
    void TestInterrupt() { Interrupt(); }

private:
    struct Target {
        int level = 1;
        float progress = 0;
    };

    void onCreate() override;
    void onDisable() override { Interrupt(); }

    void StartPlayback(Target target);
    /// Makes it the target; true if reaching it needs no playback.
    bool SettlesAtOnce(Target target);
    /// False once the queue holds nothing to play.
    bool TakeNextFromQueue();
    engine::Routine PlaybackRoutine();
    engine::Routine Fill(float from, float to);
    engine::Routine LevelUp(int newLevel);
    void SwitchToLevel(int level);
    void Apply(int level, float progress, bool resetToFirstCell);
    void SetBar(float progress);
    void PlaceSpark(float progress);
    void SetSpark(bool on);
    void PoseShownEnd();
    engine::Text* visibleCell() const;
    engine::Text* hiddenCell() const;

    std::deque<Target> _queue;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    int _level = 1;
    float _progress = 0;
    Target _target;
    engine::RoutineHandle _routine;
    bool _usingSecondCell = false;
};

} // namespace game
