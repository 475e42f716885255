#pragma once

#include "engine/animation/ease.hpp"
#include "engine/core/component.hpp"

#include <string_view>

namespace engine {

/// One thing that an animator can play.
struct AnimatorState {
    struct Cue {
        float at = 1; ///< 0..1 of the state's length; 1 is its end.
        Delegate<> call;
    };

    std::string name;
    float length = 0;      ///< Seconds at speed 1.
    Delegate<float> pose;  ///< Sets whatever is animated for a progress of 0..1.
    bool loops = false;    ///< Otherwise it ends, and its last pose stays.
    std::string next;      ///< The state that follows its end, if any.
    std::vector<Cue> cues; ///< Called as playing passes them.
};

/// Plays one named state at a time, for as long as it is enabled.
class Animator final : public Component {
public:
    std::vector<AnimatorState> states; ///< Add to them only while none is being posed.
    std::string defaultState;          ///< Plays from its start each time the object becomes active; may be empty.
    float speed = 1;                   ///< Seconds of a state per second; not negative.
    bool unscaledTime = false;
    Event<const std::string& /*state*/> stateEnded;

    /// Null if there is none of that name.
    const AnimatorState* findState(std::string_view name) const;
    /// Switches state; the pose follows later in the frame, or on `apply`. An unknown name changes nothing and gives
    /// false. Starting at 1 shows the end without calling any cue.
    bool play(std::string_view name, float progress = 0);
    /// Shows the current state at once, enabled or not.
    void apply();

    /// Null before the first state plays.
    const AnimatorState* currentState() const { return current_ < 0 ? nullptr : &states.at(current_); }
    bool isCurrent(std::string_view name) const { return currentState() && currentState()->name == name; }
    /// 0..1 of the current state.
    float progress() const { return progress_; }

private:
    friend class AnimatorPlayer;

    int priority() const override { return enginePriority; }
    void onEnable() override;
    void onDisable() override;

    void advance(float seconds);
    /// False if a cue has switched state.
    bool callCues(float from, float to);
    void finishState();

    int current_ = -1;
    float progress_ = 0;
    bool ended_ = false;
    bool posed_ = false;     ///< Whether the pose shows `progress_`.
    unsigned playCount_ = 0; ///< Tells when a callback has switched state.
};

} // namespace engine
