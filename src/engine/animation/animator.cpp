/*
 * Advances the enabled animators once per animate call. Each step moves the progress, shows the
 * pose and then calls the cues that were passed, ending or looping the state if its end was
 * reached. Cues and handlers may switch state or disable the animator, so the code checks for that
 * after each cue.
 */
#include "engine/animation/animator.hpp"

#include "engine/core/object.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"

namespace engine {

class AnimatorPlayer final : public System {
public:
    std::vector<Ref<Animator>> running;

private:
    void animate() override {
        // Works on a copy, since a callback may enable or disable animators and so change the
        // list. An animator disabled meanwhile is still in the copy, hence isRunning.
        for (const Ref<Animator>& animator : std::vector(running))
            if (animator && animator->isRunning())
                animator->guard(
                    [&] { animator->advance(animator->unscaledTime ? Time::unscaledDelta() : Time::delta()); });
    }
};

const AnimatorState* Animator::findState(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &AnimatorState::name);
    return found == states.end() ? nullptr : &*found;
}

bool Animator::play(std::string_view name, float progress) {
    const AnimatorState* state = findState(name);
    if (!state)
        return false;
    current_ = static_cast<int>(state - states.data());
    progress_ = clamp01(progress);
    ended_ = progress >= 1 && !state->loops;
    posed_ = false;
    ++playCount_;
    return true;
}

void Animator::apply() {
    posed_ = true;
    if (const AnimatorState* state = currentState())
        state->pose(state->length > 0 ? progress_ : 1);
}

void Animator::onEnable() {
    engineSystem<AnimatorPlayer>().running.emplace_back(this);
    if (!currentState())
        play(defaultState);
}

void Animator::onDisable() {
    std::erase(engineSystem<AnimatorPlayer>().running, this);
    // Disabling just the component keeps the state, so that enabling it resumes there;
    // deactivating the object makes it start again from the default state.
    if (!object().isActiveInHierarchy())
        current_ = -1;
}

void Animator::advance(float seconds) {
    const AnimatorState* state = currentState();
    if (!state || ended_ || seconds * speed <= 0) {
        if (!posed_)
            apply();
        return;
    }
    const bool loops = state->loops && state->length > 0;
    const float from = progress_;
    const float to = state->length > 0 ? from + seconds * speed / state->length : 1;
    const bool passesEnd = (1 - to) * state->length <= timeTolerance;
    // At 0.9 of a looping state of 2 seconds, a step of 0.4 leads to 1.1 and wraps to 0.1. The
    // maximum makes an end reached within the tolerance count as 1, so that it wraps to 0.
    progress_ = !passesEnd ? to : loops ? repeat(std::max(to, 1.f), 1) : 1;
    ended_ = passesEnd && !loops;
    apply();
    if (!callCues(from, passesEnd ? infinity : to) || !passesEnd)
        return;
    if (loops)
        callCues(0, progress_);
    else
        finishState();
}

bool Animator::callCues(float from, float to) {
    // A count, not the name, because a cue may restart the same state.
    const unsigned playCount = playCount_;
    for (std::size_t i = 0; currentState() && i < currentState()->cues.size(); ++i) {
        // The range excludes its upper end, so a cue exactly there waits for the next step instead
        // of being called twice. At the end of a state the range is unbounded, which lets in cues
        // at 1.
        if (const AnimatorState::Cue& cue = currentState()->cues[i]; cue.at >= from && cue.at < to)
            cue.call();
        if (playCount != playCount_)
            return false;
    }
    return currentState() != nullptr;
}

void Animator::finishState() {
    const std::string name = currentState()->name;
    play(currentState()->next);
    // Raised after the switch, so that a state played by a handler is not replaced by the next
    // one.
    stateEnded.raise(name);
}

} // namespace engine
