#pragma once

#include "engine/core/component.hpp"

namespace qtx {

/// Rests for so many seconds of physics time, to the end of a whole step: `co_await wait.run()`.
class WaitForFixedUpdateSeconds {
public:
    explicit WaitForFixedUpdateSeconds(float seconds) : _seconds(seconds) { Reset(); }

    bool keepWaiting() const;
    /// Counts from now again.
    void Reset();
    engine::Routine run() const;

private:
    float _seconds;
    double _timeFinished = 0;
};

/// One-line delays and interpolations. Each runs on `host` and ends, silently, when the host is destroyed or its
/// object deactivated. A callback that throws ends its routine.
namespace CoroutineExtensions {

using Action = std::function<void()>;
using Ease = std::function<float(float)>;

/// Starts nothing: await it to wait for them all.
engine::Routine WaitAll(std::vector<engine::RoutineHandle> routines);
void StopCoroutineIfNotNull(engine::Component& host, const engine::RoutineHandle& routine);

/// The first call comes `delay + interval` game seconds from now.
engine::RoutineHandle RepeatingCall(engine::Component& host, float delay, float interval, Action call);
/// At the end of this frame, despite the name.
engine::RoutineHandle NextFrameCall(engine::Component& host, Action call);
engine::RoutineHandle DelayedCall(engine::Component& host, float delay, Action call);
engine::RoutineHandle DelayedCallRealtime(engine::Component& host, float delay, Action call);
engine::RoutineHandle DelayedCallFixedUpdate(engine::Component& host, float delay, Action call);
engine::RoutineHandle WaitForEndOfFrames(engine::Component& host, int numberOfFrames);

// `onUpdate` gets `ease(0)` at once, a value each physics step or each frame, and last exactly `ease(1)`.
engine::RoutineHandle LerpFixedUpdate(engine::Component& host, float duration, std::function<void(float)> onUpdate,
                                      Ease ease, Action onComplete = {});
engine::RoutineHandle LerpUpdate(engine::Component& host, float duration, std::function<void(float)> onUpdate,
                                 Ease ease, Action onComplete = {});

// These two are for the routines of `CoroutineHandler`.
void Kill(const engine::RoutineHandle& routine);
engine::RoutineHandle OnComplete(engine::RoutineHandle routine, engine::Delegate<> complete, bool bindOnScene);

} // namespace CoroutineExtensions
} // namespace qtx
