/*
 * Steps coroutines that may await one another, and makes the waits they rest at. A resume reaches
 * the innermost routine first, and a parent goes on only when its nested one is done. Exceptions
 * are kept in the promise until `step` or the awaiting parent rethrows them.
 */
#include "engine/core/routine.hpp"

#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"

namespace engine {

// `body` lives in this coroutine's frame, which keeps the lambda's captures alive.
Routine Routine::from(std::function<Routine()> body) {
    co_await body();
}

bool Routine::resume() {
    if (isDone())
        return false;
    promise_type& promise = handle_.promise();
    if (promise.nested && promise.nested->resume())
        return true;
    // Cleared before the parent resumes, as the parent may destroy that routine or await another.
    promise.nested = nullptr;
    handle_.resume();
    return !handle_.done();
}

void Routine::rethrowFailure() {
    // Taken out of the promise, so a failure is thrown once.
    if (handle_ && handle_.promise().failure)
        std::rethrow_exception(std::exchange(handle_.promise().failure, {}));
}

bool Routine::step() {
    const bool more = resume();
    rethrowFailure();
    return more;
}

const Wait& Routine::wait() const {
    const promise_type& promise = handle_.promise();
    return promise.nested ? promise.nested->wait() : promise.wait;
}

Wait nextFrame() {
    return Wait(Wait::Kind::Frame);
}

Wait seconds(float duration) {
    // The due time is absolute: 2 seconds asked for at 10 fall due at 12.
    return duration > 0 ? Wait(Wait::Kind::GameTime, Time::now() + duration) : nextFrame();
}

Wait realSeconds(float duration) {
    return duration > 0 ? Wait(Wait::Kind::RealTime, Time::real() + duration) : nextFrame();
}

Wait endOfFrame() {
    return Wait(Wait::Kind::EndOfFrame);
}

Wait physicsStep() {
    return Wait(Wait::Kind::PhysicsStep);
}

Wait until(std::function<bool()> condition) {
    return Wait(Wait::Kind::Condition, 0, std::move(condition));
}

bool RoutineHandle::isRunning() const {
    const auto routine = routine_.lock();
    return routine && !routine->ended;
}

void RoutineHandle::stop() const {
    if (const auto routine = routine_.lock())
        routine->ended = true;
}

Wait RoutineHandle::operator co_await() const {
    return until([handle = *this] { return !handle.isRunning(); });
}

} // namespace engine
