/*
 * Plays the result screen's steps as one routine and the level bar as another, both on real time.
 * `Play` hides the panels, puts the bar at the total last shown and then walks the steps, waiting
 * for each before the next. The bar holds one current target and a queue: its playback fills to
 * the end and levels up until the target's level is reached, fills to the target's progress, then
 * takes the next target. The intro waits for the bar by asking `IsPlaying`, and stopping either
 * one leaves it in a finished pose.
 */
#include "game/progress/result_screen_intro.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/state/game_context.hpp"

#include <charconv>

namespace game {
namespace {

using namespace engine;

// Keeps the division in `currentLength` finite: at speed 0, a clip of 1 second counts as 100
// seconds.
constexpr float slowestAnimatorSpeed = 0.01f;

LevelProgressService& levels() {
    return *GameContext::Instance->LevelProgressService;
}

/// Whether two fills differ by less than rounding does.
bool approximately(float a, float b) {
    // The tolerance grows with the values: near 0.5 it is about 0.0000005. The tiny floor is there
    // for two zeros, since the strict comparison below would otherwise call 0 and 0 different.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

/// Real seconds for the current state, which must be `state`, to play through once.
std::optional<float> currentLength(const Animator& animator, std::string_view state) {
    if (!animator.isCurrent(state))
        return std::nullopt;
    return animator.currentState()->length / std::max(animator.speed, slowestAnimatorSpeed);
}

// The animator is enabled first because the level bar leaves its own switched off between
// animations. Applying at once shows the pose now, without waiting for the next animator update.
void poseAt(Animator& animator, std::string_view state, float progress) {
    animator.setEnabled(true);
    animator.play(state, progress);
    animator.apply();
}

// The whole text must be a number: "12" gives 12, while "12a", an empty text or a number too large
// for an int gives 1, the lowest level.
int numberIn(const Text* cell) {
    if (!cell)
        return 1;
    const std::string_view text = cell->text();
    int number = 1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 1;
}

} // namespace

// The intro.

void ResultScreenIntroPlayer::Play(std::function<void()> onCallback, bool includeOptional) {
    // Must come before the hiding below: it poses the panels of a running intro as shown, which
    // would undo the hidden pose.
    StopRoutine();
    for (const AnimationStep& step : _steps)
        if (step._kind == StepKind::Animator && step._animator)
            poseAt(*step._animator, hiddenState, 0);
    // The bar's panel comes in before the bar's own step: it shows the level last shown, not what it held before.
    if (_levelView) {
        const auto shown = levels().GetLevelProgress(levels().LastAnimatedFinishPoints);
        _levelView->SetImmediate(shown.level, shown.progress);
    }
    // The callback is moved into the routine's own parameter, so it lives as long as the steps
    // that may call it.
    _routine = startRoutine(PlayRoutine(std::move(onCallback), includeOptional));
}

void ResultScreenIntroPlayer::PlayOptional() {
    // Cutting off a running intro lands its panels in their shown pose, so those that are not
    // replayed here stay visible.
    StopRoutine();
    _routine = startRoutine(PlayOptionalRoutine());
}

void ResultScreenIntroPlayer::StopRoutine() {
    // With nothing running the panels are left alone, so this can be called freely, as `onDisable`
    // does.
    if (!_routine.isRunning())
        return;
    std::exchange(_routine, {}).stop();
    for (const AnimationStep& step : _steps)
        if (step._kind == StepKind::Animator && step._animator)
            poseAt(*step._animator, step._stateName, 1);
}

Routine ResultScreenIntroPlayer::PlayRoutine(std::function<void()> onCallback, bool includeOptional) {
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        const AnimationStep& step = _steps[i];
        // Skips the step's delay as well, so an omitted panel leaves no pause of its own.
        if (step._optional && !includeOptional)
            continue;
        co_await PlayStep(step, onCallback, true);
        if (i + 1 < _steps.size() && _stepDelay > 0)
            co_await realSeconds(_stepDelay);
    }
}

Routine ResultScreenIntroPlayer::PlayOptionalRoutine() {
    // Callback steps are passed over, so the reward list is not started a second time. The bar
    // plays whatever its step's optional flag says, since the points have just changed.
    for (const AnimationStep& step : _steps) {
        if (step._kind == StepKind::LevelView)
            co_await PlayLevelView(false);
        else if (step._kind == StepKind::Animator && step._optional)
            co_await PlayAnimator(step);
    }
}

Routine ResultScreenIntroPlayer::PlayStep(const AnimationStep& step, const std::function<void()>& onCallback,
                                          bool startFromLastShown) {
    switch (step._kind) {
    case StepKind::Animator:
        co_await PlayAnimator(step);
        break;
    case StepKind::Callback:
        if (onCallback)
            onCallback();
        if (step._duration > 0)
            co_await realSeconds(step._duration);
        break;
    case StepKind::LevelView:
        co_await PlayLevelView(startFromLastShown);
        break;
    }
}

Routine ResultScreenIntroPlayer::PlayAnimator(const AnimationStep& step) {
    if (!step._animator)
        co_return;
    Animator& animator = *step._animator;
    // The state is looked up a frame after it is started, so the animator has had time to enter
    // it. If the name is unknown, the step logs and ends at once and the intro carries on.
    poseAt(animator, step._stateName, 0);
    co_await nextFrame();
    if (const std::optional<float> length = currentLength(animator, step._stateName))
        co_await realSeconds(*length);
    else
        Log::error("[ResultScreenIntroPlayer] State '{}' was not found on '{}'.", step._stateName,
                   animator.object().name);
}

Routine ResultScreenIntroPlayer::PlayLevelView(bool startFromLastShown) {
    if (!_levelView) {
        Log::error("[ResultScreenIntroPlayer] LevelView is not assigned.");
        co_return;
    }
    LevelView& bar = *_levelView;
    if (startFromLastShown) {
        // Setting the bar directly also stops its playback and empties its queue, so the fill
        // below starts from the last shown total and not behind an older target.
        const auto shown = levels().GetLevelProgress(levels().LastAnimatedFinishPoints);
        bar.SetImmediate(shown.level, shown.progress);
    }
    const auto now = levels().GetLevelProgress();
    bar.Play(now.level, now.progress);
    // If the bar already stands at the target, `Play` starts no routine and there is nothing to
    // wait for.
    co_await until([&] { return !bar.IsPlaying(); });
    // Reached only when the bar has finished. If the intro is stopped earlier, the remembered
    // total stays as it was until the presenter closes the screen.
    levels().MarkLevelViewAnimated();
}

// The level bar.

void LevelView::onCreate() {
    if (!_animator)
        _animator = object().get<Animator>();
    // The spark must move while game time is stopped, hence unscaled time. It does not play on
    // enabling because `SetSpark` starts it, and inactive children are included because the spark
    // may begin switched off.
    if (_progressParticle)
        for (ParticleSystem* system : _progressParticle->object().getAllInChildren<ParticleSystem>(Inactive::Include)) {
            system->unscaledTime = true;
            system->playOnEnable = false;
            _particleSystems.emplace_back(*system);
        }
    // The starting values come from the layout. Which cell is in use has to be settled first,
    // because `visibleCell` depends on it.
    _usingSecondCell = _currentLevelText && _currentLevelText->object().isActive();
    _level = numberIn(visibleCell());
    _progress = _progressBar ? _progressBar->fillAmount() : 0;
}

void LevelView::SetImmediate(int level, float progress) {
    std::exchange(_routine, {}).stop();
    _queue.clear();
    // An enabled animator could write its own pose over the cells that `Apply` sets next.
    if (_animator)
        _animator->setEnabled(false);
    Apply(level, progress, true);
}

void LevelView::Play(int level, float progress) {
    const Target target{level, clamp01(progress)};
    // A target that arrives during playback is not examined yet: `_target` still belongs to the
    // running routine, and the level may differ when its turn comes.
    if (IsPlaying())
        _queue.push_back(target);
    else
        StartPlayback(target);
}

void LevelView::Interrupt() {
    // The newest known target wins: the back of the queue, else the running target, else what is
    // shown. While playing to level 2 with 3 and 4 queued, the bar jumps to 4.
    Target last = _routine.isRunning() ? _target : Target{_level, _progress};
    if (!_queue.empty())
        last = _queue.back();
    _queue.clear();
    std::exchange(_routine, {}).stop();
    if (_animator)
        _animator->setEnabled(true);
    Apply(last.level, last.progress, false);
    PoseShownEnd();
    SetSpark(false);
}

bool LevelView::SettlesAtOnce(Target target) {
    _target = target;
    // A lower level is set without animation, so going from 5 to 3 is a jump. A lower progress
    // within the same level is not settled here and fills backwards.
    if (target.level < _level) {
        Apply(target.level, target.progress, false);
        return true;
    }
    return target.level == _level && approximately(target.progress, _progress);
}

void LevelView::StartPlayback(Target target) {
    // Either way into the routine leaves `_target` set: by the first test, or by the queue if the
    // first target settled at once.
    if (!SettlesAtOnce(target) || TakeNextFromQueue())
        _routine = startRoutine(PlaybackRoutine());
}

bool LevelView::TakeNextFromQueue() {
    while (!_queue.empty()) {
        const Target next = _queue.front();
        _queue.pop_front();
        if (!SettlesAtOnce(next))
            return true;
    }
    return false;
}

Routine LevelView::PlaybackRoutine() {
    do {
        // From level 1 at 0.8 to level 4 at 0.2, the bar fills 0.8 to 1, then 0 to 1 twice, with a
        // level-up after each, and finally 0 to 0.2. `LevelUp` resets `_progress` to 0, which the
        // next fill starts from.
        while (_level < _target.level) {
            co_await Fill(_progress, 1);
            co_await LevelUp(_level + 1);
        }
        co_await Fill(_progress, _target.progress);
        // Needed because `Fill` returns early, without storing the progress, when start and end
        // are nearly equal.
        _progress = _target.progress;
        SetBar(_progress);
        SetSpark(false);
    } while (TakeNextFromQueue());
}

Routine LevelView::Fill(float from, float to) {
    if (_animator)
        _animator->setEnabled(false);
    SetBar(from);
    if (approximately(from, to))
        co_return;
    SetSpark(true);
    // `_progress` changes only after the loop, so `shownProgress` gives the old value during a
    // fill. The easing is quick at first: halfway through the time, a fill from 0 to 1 stands at
    // about 0.97. A duration of 0 skips the loop and jumps to the end.
    for (float elapsed = 0; elapsed < _fillDuration;) {
        co_await nextFrame();
        elapsed += Time::unscaledDelta();
        const float t = _fillDuration > 0 ? clamp01(elapsed / _fillDuration) : 1.f;
        SetBar(lerp(from, to, eased(Ease::OutQuint, t)));
    }
    SetBar(to);
    _progress = to;
    SetSpark(false);
}

Routine LevelView::LevelUp(int newLevel) {
    // For a rise to level 3 the cells read 2 and 3 during the animation. `SwitchToLevel` then puts
    // 3 in the first cell and 4 in the hidden second one, ready for the next rise.
    if (_prevLevelText) {
        _prevLevelText->setText(std::to_string(newLevel - 1));
        _prevLevelText->object().setActive(true);
        _prevLevelText->transform().setLocalScale(Vec3(1));
    }
    if (_currentLevelText) {
        _currentLevelText->setText(std::to_string(newLevel));
        _currentLevelText->object().setActive(false);
        _currentLevelText->transform().setLocalScale(Vec3(1));
    }
    if (_animator) {
        poseAt(*_animator, levelUpState, 0);
        co_await nextFrame();
        // If the state is not current there is no wait, but the level still switches below, so the
        // playback loop always advances.
        if (const std::optional<float> length = currentLength(*_animator, levelUpState))
            co_await realSeconds(*length);
    }
    SwitchToLevel(newLevel);
    if (_animator) {
        PoseShownEnd();
        _animator->setEnabled(false);
    }
}

void LevelView::SwitchToLevel(int level) {
    _usingSecondCell = false;
    _level = level;
    _progress = 0;
    SetBar(0);
    if (_prevLevelText) {
        _prevLevelText->setText(std::to_string(level));
        _prevLevelText->object().setActive(true);
        _prevLevelText->transform().setLocalScale(Vec3(1));
    }
    if (_currentLevelText) {
        _currentLevelText->setText(std::to_string(level + 1));
        _currentLevelText->object().setActive(false);
        _currentLevelText->transform().setLocalScale(Vec3(1));
    }
}

void LevelView::Apply(int level, float progress, bool resetToFirstCell) {
    // A level of 0 is shown as 1, and a progress of 1.4 as a full bar.
    _level = std::max(level, 1);
    _progress = clamp01(progress);
    if (resetToFirstCell)
        _usingSecondCell = false;
    if (Text* shown = visibleCell()) {
        shown->setText(std::to_string(_level));
        shown->object().setActive(true);
        shown->transform().setLocalScale(Vec3(1));
    }
    if (Text* other = hiddenCell()) {
        other->setText(std::to_string(_level + 1));
        other->object().setActive(false);
        other->transform().setLocalScale(Vec3(1));
    }
    SetBar(_progress);
}

void LevelView::SetBar(float progress) {
    if (_progressBar)
        _progressBar->setFillAmount(progress);
    PlaceSpark(progress);
}

void LevelView::PlaceSpark(float progress) {
    if (!_progressParticle || !_particleStart || !_particleEnd)
        return;
    // The tip is placed in world space because the spark and its end markers may have different
    // parents. Its own local depth is kept, so the spark stays in its layer.
    const Vec3 world = lerp(_particleStart->position(), _particleEnd->position(), clamp01(progress));
    Transform& spark = *_progressParticle;
    Vec3 local = spark.parent() ? spark.parent()->pointToLocal(world) : world;
    local.z = spark.localPosition().z;
    spark.setLocalPosition(local);
}

void LevelView::SetSpark(bool on) {
    if (!_progressParticle)
        return;
    // The object is activated before its systems play, since they cannot run on an inactive one.
    // Clearing first removes particles left from an earlier fill.
    if (on) {
        _progressParticle->object().setActive(true);
        for (const Ref<ParticleSystem>& system : _particleSystems) {
            system->clear();
            system->play();
        }
    } else {
        for (const Ref<ParticleSystem>& system : _particleSystems) {
            system->stop();
            system->clear();
        }
        _progressParticle->object().setActive(false);
    }
}

void LevelView::PoseShownEnd() {
    if (_animator) {
        _animator->play(showState, 1);
        _animator->apply();
    }
}

Text* LevelView::visibleCell() const {
    return (_usingSecondCell ? _currentLevelText : _prevLevelText).get();
}

Text* LevelView::hiddenCell() const {
    return (_usingSecondCell ? _prevLevelText : _currentLevelText).get();
}

} // namespace game
