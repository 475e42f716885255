/*
 * Plays tweens and sequences of them. TweenPlayer hands each due timeline its time step; moveTo
 * takes off the delay, seek handles ending and callbacks, and showPass splits the time into passes
 * for show. A ValueTimeline then applies an eased value, while a SequenceTimeline seeks its steps,
 * which go through the same seek. The Run passed down names the outermost timeline, and callbacks
 * can kill either that or a step, so both are checked again after calling out.
 */
#include "engine/animation/timeline.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

#include <ranges>

namespace engine {

bool Timeline::isAlive() const {
    // Nothing else would end an endless sequence whose scene has gone.
    if (killed_ || (isEndless() && hasLostItsSteps()))
        return false;
    // Losing a single target ends the whole timeline; one without targets lives on.
    return std::ranges::all_of(targets, [](const auto& target) { return static_cast<bool>(target); });
}

void Timeline::advance(double seconds) {
    moveTo(elapsed_ + seconds, true);
}

void Timeline::complete(bool withCallbacks) {
    if (!isEndless())
        moveTo(delay + length(), withCallbacks);
}

void Timeline::moveTo(double elapsed, bool withCallbacks) {
    elapsed_ = elapsed;
    if (elapsed < delay - timeTolerance)
        return;
    try {
        seek(elapsed - delay, {*this, withCallbacks});
    } catch (...) {
        // Killed, so that a callback that throws does not do so again on every frame.
        kill();
        Log::caughtException("a tween");
    }
}

void Timeline::seek(double time, const Run& run) {
    const bool isRoot = this == &run.root;
    // Only the root can go on endlessly; as a step, a timeline ends at its length.
    const bool ends = !(isRoot && isEndless()) && time >= length() - timeTolerance;
    // A sequence keeps seeking steps that are over, and this stops them from being shown and
    // completed again. Seeking back before the end clears the flag.
    if (!isAlive() || (ends && atEnd_))
        return;
    atEnd_ = ends;
    showPass(ends ? length() : std::max(time, 0.0), run);
    if (run.withCallbacks && isAlive() && run.root.isAlive())
        updated();
    if (!ends || !isAlive() || !run.root.isAlive())
        return;
    // Steps are not killed at their end, since a looping or reversing sequence needs them again.
    if (isRoot)
        kill();
    if (run.withCallbacks)
        completed();
}

void Timeline::showPass(double time, const Run& run) {
    const double span = passLength();
    const auto showAt = [&](double position) {
        show(loopType == LoopType::Yoyo && pass_ % 2 == 1 ? span - position : position, run);
    };
    // With a span of 2, time 5 is 1 into pass 2. At the end the division would give one pass too
    // many: three passes end at 6, and 6 / 2 is 3, but the last pass is 2.
    const int pass = span <= 0 ? 0 : atEnd_ ? std::max(passes, 1) - 1 : static_cast<int>(time / span);
    // Every pass is played to its end, so that a long frame skips no step and no call.
    while (pass_ < pass) {
        showAt(span);
        if (!isAlive() || !run.root.isAlive())
            return;
        ++pass_;
        if (loopType != LoopType::Yoyo)
            turnOver();
    }
    pass_ = pass;
    showAt(atEnd_ ? span : time - pass * span);
}

void Timeline::rewind() {
    pass_ = 0;
    atEnd_ = false;
    if (isAlive())
        showStart();
}

void Timeline::forget() {
    pass_ = 0;
    atEnd_ = false;
    forgetStart();
}

float Timeline::easedAt(float progress) const {
    return easeCurve ? easeCurve->evaluate(progress) : eased(ease, progress);
}

ValueTimeline::ValueTimeline(float duration, std::function<Apply(bool)> begin)
    : duration_(std::max(duration, 0.f)), begin_(std::move(begin)) {}

void ValueTimeline::show(double position, const Run&) {
    // Begun on the first showing, so begin_ runs after any delay and not when the tween is made.
    if (!apply_)
        apply_ = begin_(relative);
    apply_(passesBehind() + easedAt(duration_ > 0 ? static_cast<float>(position / duration_) : 1));
}

void ValueTimeline::showStart() {
    if (apply_)
        apply_(0);
}

void SequenceTimeline::append(std::shared_ptr<Timeline> step) {
    // Remembered for join: after appending 2 seconds, joining 3 starts both at 0, and the next
    // append starts at 3.
    lastAppended_ = length_;
    join(std::move(step));
}

void SequenceTimeline::join(std::shared_ptr<Timeline> step) {
    // The delay becomes part of the start, because seek counts from after it.
    const double start = lastAppended_ + step->delay;
    length_ = std::max(length_, start + step->length());
    steps_.push_back({.start = start, .timeline = std::move(step)});
}

void SequenceTimeline::appendInterval(float seconds) {
    lastAppended_ = length_;
    length_ += std::max(seconds, 0.f);
}

void SequenceTimeline::appendCall(Delegate<> call) {
    lastAppended_ = length_;
    steps_.push_back({.start = length_, .call = std::move(call)});
}

void SequenceTimeline::show(double position, const Run& run) {
    // Easing bends the time of the whole sequence: halfway through 4 seconds, InQuad gives 0.25
    // and so position 1. The clamp holds eases that overshoot within the sequence.
    if (length_ > 0 && (easeCurve || ease != Ease::Linear))
        position = length_ * clamp01(easedAt(static_cast<float>(position / length_)));
    const double from = std::exchange(position_, position);
    if (position >= from)
        runForwards(from, position, run);
    else
        runBackwards(from, position, run);
}

void SequenceTimeline::runForwards(double from, double to, const Run& run) {
    for (std::size_t i = 0; i < steps_.size() && isAlive() && run.root.isAlive(); ++i) {
        // A copy, as a callback may add steps and so move the storage.
        const Step step = steps_[i];
        // Steps are not sorted by start, as a joined one may have a longer delay than the next, so
        // the search goes on.
        if (step.start > to + timeTolerance)
            continue;
        if (step.timeline)
            step.timeline->seek(to - step.start, run);
        else if (run.withCallbacks && step.start > from + timeTolerance)
            step.call();
    }
}

void SequenceTimeline::runBackwards(double from, double to, const Run& run) {
    // In reverse, so that where several steps move the same thing, the earliest has the last word.
    // Calls are skipped on the way back.
    for (const Step& step : steps_ | std::views::reverse) {
        if (!step.timeline || step.start > from + timeTolerance)
            continue;
        if (step.start > to)
            step.timeline->rewind();
        else
            step.timeline->seek(to - step.start, {run.root, false});
    }
}

void SequenceTimeline::showStart() {
    position_ = beforeStart;
    for (const Step& step : steps_ | std::views::reverse)
        if (step.timeline)
            step.timeline->rewind();
}

void SequenceTimeline::forgetStart() {
    position_ = beforeStart;
    for (const Step& step : steps_)
        if (step.timeline)
            step.timeline->forget();
}

void SequenceTimeline::turnOver() {
    // Incremental passes carry on from where the last one ended, so nothing is put back to its
    // start.
    if (loopType == LoopType::Incremental)
        forgetStart();
    else
        showStart();
}

bool SequenceTimeline::hasLostItsSteps() const {
    const auto isTween = [](const Step& step) { return step.timeline != nullptr; };
    const auto isLiveTween = [](const Step& step) { return step.timeline && step.timeline->isAlive(); };
    // A sequence of calls and intervals alone has no tween to lose, so it does not count as lost.
    return std::ranges::any_of(steps_, isTween) && std::ranges::none_of(steps_, isLiveTween);
}

void TweenPlayer::advance(TweenUpdate update) {
    std::erase_if(timelines_, [](const auto& timeline) { return !timeline->isAlive(); });
    const auto isDue = [update](const auto& timeline) { return timeline->update == update; };
    if (std::ranges::none_of(timelines_, isDue))
        return;
    // In a physics step the unscaled time is found by dividing by the scale. A scale of 0 gives no
    // finite number, which the check below turns away.
    const float unscaledDelta = Time::inPhysicsStep() ? Time::delta() / Time::scale() : Time::unscaledDelta();
    for (const auto& timeline : timelines()) {
        const float delta = timeline->unscaled ? unscaledDelta : Time::delta();
        if (isDue(timeline) && !timeline->paused && delta > 0 && std::isfinite(delta))
            timeline->advance(delta);
    }
}

} // namespace engine
