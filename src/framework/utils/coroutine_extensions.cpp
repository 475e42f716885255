/*
 * Builds small routines for delays, repeats and interpolations and starts them on a host
 * component. Most starters only choose a wait and pass it to a private routine; Kill and
 * OnComplete go through CoroutineHandler instead. The private routines take their arguments by
 * value, so that these live on in the routine while it is suspended.
 */
#include "framework/utils/coroutine_extensions.hpp"

#include "engine/core/time.hpp"
#include "framework/services/coroutine_handler.hpp"

namespace qtx {

using namespace engine;

bool WaitForFixedUpdateSeconds::keepWaiting() const {
    // Rounding can leave physics time a hair short of the target, and without the tolerance the
    // wait would then last one step more.
    return Time::physics() < _timeFinished - timeTolerance;
}

void WaitForFixedUpdateSeconds::Reset() {
    _timeFinished = Time::physics() + _seconds;
}

Routine WaitForFixedUpdateSeconds::run() const {
    // The copy is a parameter, so the routine owns it and may outlive this object, as it does in
    // DelayedCallFixedUpdate, where the wait is a temporary. The deadline is copied with it and
    // still counts from construction or the last Reset().
    return [](WaitForFixedUpdateSeconds wait) -> Routine {
        while (wait.keepWaiting())
            co_await physicsStep();
    }(*this);
}

namespace CoroutineExtensions {
namespace {

/// `pause` is a wait or a routine.
template <class Pause>
Routine callAfter(Pause pause, Action call) {
    co_await pause;
    call();
}

// With a delay of 1 and an interval of 2 the calls come at about 3, 5 and 7 seconds. The loop has
// no end of its own, so the caller keeps the handle to stop it.
Routine callRepeatedly(float delay, float interval, Action call) {
    co_await seconds(delay);
    while (true) {
        co_await seconds(interval);
        call();
    }
}

Routine frameEnds(int count) {
    for (int i = 0; i < count; ++i)
        co_await endOfFrame();
}

/// The rhythm of an interpolation.
struct Beat {
    float (*length)();
    Wait (*wait)();
};

Routine interpolate(Beat beat, float duration, std::function<void(float)> onUpdate, Ease ease, Action onComplete) {
    for (float t = 0; t < 1;) {
        if (onUpdate)
            onUpdate(ease(t));
        // A duration of zero or less adds 1, which avoids the division and ends the loop after one
        // pass. With a duration of 1 and beats of 0.25, the loop eases 0, 0.25, 0.5 and 0.75.
        t += duration > 0 ? beat.length() / duration : 1;
        co_await beat.wait();
    }
    // The loop stops once t reaches or oversteps 1, so the exact end value is sent here, before
    // onComplete runs.
    if (onUpdate)
        onUpdate(ease(1));
    if (onComplete)
        onComplete();
}

} // namespace

Routine WaitAll(std::vector<RoutineHandle> routines) {
    for (const RoutineHandle& routine : routines)
        co_await routine;
}

void StopCoroutineIfNotNull(Component&, const RoutineHandle& routine) {
    routine.stop();
}

RoutineHandle RepeatingCall(Component& host, float delay, float interval, Action call) {
    return host.startRoutine(callRepeatedly(delay, interval, std::move(call)));
}

RoutineHandle NextFrameCall(Component& host, Action call) {
    return host.startRoutine(callAfter(endOfFrame(), std::move(call)));
}

RoutineHandle DelayedCall(Component& host, float delay, Action call) {
    return host.startRoutine(callAfter(seconds(delay), std::move(call)));
}

RoutineHandle DelayedCallRealtime(Component& host, float delay, Action call) {
    return host.startRoutine(callAfter(realSeconds(delay), std::move(call)));
}

RoutineHandle DelayedCallFixedUpdate(Component& host, float delay, Action call) {
    return host.startRoutine(callAfter(WaitForFixedUpdateSeconds(delay).run(), std::move(call)));
}

RoutineHandle WaitForEndOfFrames(Component& host, int numberOfFrames) {
    return host.startRoutine(frameEnds(numberOfFrames));
}

RoutineHandle LerpFixedUpdate(Component& host, float duration, std::function<void(float)> onUpdate, Ease ease,
                              Action onComplete) {
    return host.startRoutine(interpolate({Time::stepLength, physicsStep}, duration, std::move(onUpdate),
                                         std::move(ease), std::move(onComplete)));
}

RoutineHandle LerpUpdate(Component& host, float duration, std::function<void(float)> onUpdate, Ease ease,
                         Action onComplete) {
    return host.startRoutine(
        interpolate({Time::delta, endOfFrame}, duration, std::move(onUpdate), std::move(ease), std::move(onComplete)));
}

void Kill(const RoutineHandle& routine) {
    CoroutineHandler::Stop(routine);
}

RoutineHandle OnComplete(RoutineHandle routine, Delegate<> complete, bool bindOnScene) {
    // Awaiting this awaiter lasts until the given routine ends. The handle is captured by value,
    // so the function does not depend on this call's parameter.
    const auto itsEnd = [routine] { return routine.operator co_await(); };
    return CoroutineHandler::Start(itsEnd, std::move(complete), bindOnScene, false);
}

} // namespace CoroutineExtensions
} // namespace qtx
