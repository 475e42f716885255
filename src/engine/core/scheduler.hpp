#pragma once

#include "engine/core/component.hpp"
#include "engine/core/system.hpp"

#include <vector>

namespace engine {

struct RunningRoutine {
    Routine routine;
    Ref<Component> owner;
    std::int64_t waitFrame = 0; ///< The frame in which its present wait began.
    std::uint64_t waitPass = 0; ///< Likewise the pass.
    bool ended = false;
};

/// Runs the components' timers and routines. Inside the core only: others go through `Component`.
class Scheduler : public System {
public:
    enum class Pass { PhysicsStep, Frame, EndOfFrame };

    /// A `period` of 0 fires once.
    void addTimer(Component& owner, Delegate<> call, float delay, float period);
    /// An empty `call` stands for all the owner's timers.
    void cancelTimers(const Component& owner, const Delegate<>& call = {});
    bool hasTimer(const Component& owner, const Delegate<>& call) const;

    RoutineHandle start(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);

    void run(Pass pass);
    /// Frees the routines that have ended. Their locals may still refer to their owner, so this comes before its end.
    void dropEndedRoutines();

private:
    struct Timer {
        double due;
        std::uint64_t number; ///< Orders timers that are due at the same moment.
        float period;
        Ref<Component> owner;
        Delegate<> call;
        bool atOnce; ///< Started with no delay.

        bool matches(const Component& component, const Delegate<>& function) const;
    };

    static bool firesLater(const Timer& a, const Timer& b);
    void enqueue(Timer timer);
    void fire(Timer timer);
    void fireDueTimers(Pass pass);
    bool isWaitOver(const RunningRoutine& running, Pass pass) const;
    void step(RunningRoutine& running);

    std::vector<Timer> timers_;    ///< A heap with the earliest in front.
    std::vector<Timer> newTimers_; ///< Made since the last pass began; they join the next.
    /// Those made at once that the frame's pass is firing, the next last: until it fires, a timer can be cancelled.
    std::vector<Timer> firingAtOnce_;
    std::uint64_t timersMade_ = 0;
    std::vector<std::shared_ptr<RunningRoutine>> routines_;
    std::uint64_t pass_ = 0;
};

} // namespace engine
