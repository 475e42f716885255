#include "framework/services/coroutine_handler.hpp"

#include "engine/core/time.hpp"
#include "framework/services/catched_exception.hpp"
#include "framework/services/next_frame_call.hpp"

namespace qtx {

using namespace engine;

namespace {

/// Ties a callback to its owner's life as well as to its target's.
Delegate<> ownedCallback(const Tracked* owner, Delegate<> callback) {
    if (!callback)
        throw std::invalid_argument("callback cannot be empty");
    if (!owner)
        return callback;
    return {owner, [callback] {
                if (callback.isTargetDead())
                    throwDeadRef();
                callback();
            }};
}

Routine repeatWhileAlive(Delegate<> owned, Delegate<> callback, float interval, bool realtime) {
    do {
        Routine once = CoroutineHandler::Wait(interval, owned, false, realtime);
        co_await once;
    } while (!owned.isTargetDead() && !callback.isTargetDead());
}

} // namespace

RoutineHandle CoroutineHandler::Start(Routine routine, bool bindOnScene) {
    if (!bindOnScene)
        return CheckAgent().startRoutine(std::move(routine));
    if (!coroutinesOnScene)
        coroutinesOnScene = Object::create("CoroutineOnScene").add<ForThisScene>();
    return coroutinesOnScene->startRoutine(std::move(routine));
}

RoutineHandle CoroutineHandler::Start(Instruction instruction, Delegate<> callback, bool bindOnScene, bool repeating) {
    return Start(Wait(std::move(instruction), std::move(callback), repeating), bindOnScene);
}

void CoroutineHandler::StopAllOnScene() {
    if (coroutinesOnScene)
        coroutinesOnScene->stopAllRoutines();
}

Routine CoroutineHandler::Wait(Instruction instruction, Delegate<> callback, bool repeating) {
    do {
        co_await instruction();
        callLogged("CoroutineHandler", callback);
    } while (repeating && !callback.isTargetDead());
}

Routine CoroutineHandler::Wait(float delay, Delegate<> callback, bool repeating, bool realtime) {
    const Instruction gameTime = [delay] { return seconds(delay); };
    return Wait(realtime ? WaitRealtime(delay) : gameTime, std::move(callback), repeating);
}

CoroutineHandler::Instruction CoroutineHandler::WaitRealtime(float delay) {
    return [delay] { return realSeconds(delay); };
}

RoutineHandle DelayedCallHandler::DelayedCall(Delegate<> callback, float t, bool undestroyable) {
    return CoroutineHandler::Start(CoroutineHandler::Wait(t, std::move(callback), false, true), !undestroyable);
}

RoutineHandle DelayedCallHandler::DelayedCallScaled(Delegate<> callback, float t, bool undestroyable) {
    return CoroutineHandler::Start(CoroutineHandler::Wait(t, std::move(callback), false, false), !undestroyable);
}

RoutineHandle DelayedCallHandler::Invoke(const Tracked* any, Delegate<> callback, float time, bool realtime,
                                         bool undestroyable) {
    const Delegate<> call = ownedCallback(any, std::move(callback));
    if (time < Time::delta()) {
        NextFrameCall::Add(call);
        return {};
    }
    return CoroutineHandler::Start(CoroutineHandler::Wait(time, call, false, realtime), !undestroyable);
}

RoutineHandle DelayedCallHandler::InvokeRepeating(const Tracked* any, Delegate<> callback, float repeat_rate,
                                                  bool realtime, bool undestroyable) {
    const Delegate<> call = ownedCallback(any, callback);
    if (!(repeat_rate > 0))
        throw std::invalid_argument("repeat_rate cannot be zero");
    return CoroutineHandler::Start(repeatWhileAlive(call, callback, repeat_rate, realtime), !undestroyable);
}

} // namespace qtx
