#pragma once

#include "framework/services/agent_object.hpp"

namespace qtx {

/// Hosts routines that must outlive whoever starts them: for the whole run, or until the active scene goes.
class CoroutineHandler : public AgentObject<CoroutineHandler> {
public:
    /// Makes the wait that comes before a call, anew for each repetition: `engine::endOfFrame`, say.
    using Instruction = std::function<engine::Wait()>;

    /// The host of the routines that are bound to the scene.
    class ForThisScene : public engine::Component {};

    static engine::RoutineHandle Start(engine::Routine routine, bool bindOnScene);
    static engine::RoutineHandle Start(Instruction instruction, engine::Delegate<> callback, bool bindOnScene,
                                       bool repeating);
    static engine::RoutineHandle StartOnScene(engine::Routine routine) { return Start(std::move(routine), true); }
    static void Stop(const engine::RoutineHandle& handle) { handle.stop(); }
    static void StopAllOnScene();

    /// Waits, then calls back. A callback that throws is logged and goes on repeating; one whose target has been
    /// destroyed is logged and ends the routine.
    static engine::Routine Wait(Instruction instruction, engine::Delegate<> callback, bool repeating);
    static engine::Routine Wait(float delay, engine::Delegate<> callback, bool repeating, bool realtime);
    static Instruction WaitRealtime(float delay);

    [[deprecated("Use 'new Wait(..)' OR 'Start(..)' instead.")]] static engine::Routine
    InstructionCallback(Instruction instruction, engine::Delegate<> callback, bool repeating) {
        return Wait(std::move(instruction), std::move(callback), repeating);
    }

private:
    static inline engine::Ref<ForThisScene> coroutinesOnScene;
};

/// Delayed and repeating calls, which end with the scene unless they are `undestroyable`. A call whose owner or
/// target has been destroyed by then is not made, and is an error in the log.
class DelayedCallHandler {
public:
    /// After `t` real seconds.
    static engine::RoutineHandle DelayedCall(engine::Delegate<> callback, float t, bool undestroyable = false);
    /// After `t` game seconds.
    static engine::RoutineHandle DelayedCallScaled(engine::Delegate<> callback, float t, bool undestroyable = false);

    /// `any` is the owner, and may be null. A `time` shorter than a frame means the next frame, and gives an empty
    /// handle: that call cannot be stopped.
    static engine::RoutineHandle Invoke(const engine::Tracked* any, engine::Delegate<> callback, float time,
                                        bool realtime = false, bool undestroyable = false);
    static engine::RoutineHandle InvokeRepeating(const engine::Tracked* any, engine::Delegate<> callback,
                                                 float repeat_rate, bool realtime = false, bool undestroyable = false);

    static void StopDelayedCall(const engine::RoutineHandle& handle) { CoroutineHandler::Stop(handle); }
};

} // namespace qtx
