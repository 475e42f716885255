#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// What a routine is waiting for; see the functions below `Routine`.
class Wait {
public:
    enum class Kind { Frame, GameTime, RealTime, EndOfFrame, PhysicsStep, Condition };

    explicit Wait(Kind kind = Kind::Frame, double due = 0, std::function<bool()> condition = {})
        : kind(kind), due(due), condition(std::move(condition)) {}

    Kind kind;
    double due; ///< On the clock of its kind.
    std::function<bool()> condition;

    bool await_ready() const { return kind == Kind::Condition && condition(); }
    void await_suspend(auto routine) { routine.promise().wait = *this; }
    void await_resume() const {}
};

/// A coroutine that waits across frames. It does nothing until `Component::startRoutine` runs it, another routine
/// awaits it, or it is stepped by hand. Take parameters by value: a reference does not outlive the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Wait wait;
        Routine* nested = nullptr;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    /// Runs a coroutine lambda, keeping its captures alive for as long as it runs.
    static Routine from(std::function<Routine()> body);

    bool isDone() const { return !handle_ || handle_.done(); }
    /// Runs on to the next wait, whatever the present one is for, and tells whether there is more to do.
    /// Throws what the routine throws.
    bool step();
    /// The wait that it, or the innermost routine that it awaits, is resting at. Not for a routine that is done.
    const Wait& wait() const;

    // Awaiting a routine starts it at once, and goes straight on if it never waits.
    bool await_ready() { return !resume(); }
    void await_suspend(std::coroutine_handle<promise_type> parent) { parent.promise().nested = this; }
    void await_resume() { rethrowFailure(); }

private:
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle_(handle) {}
    bool resume();
    void rethrowFailure();

    Handle handle_;
};

Wait nextFrame();
/// Game time. It can end between two physics steps; 0 still costs a frame.
Wait seconds(float duration);
/// Goes on at time scale 0; 0 still costs a frame.
Wait realSeconds(float duration);
/// After this frame is drawn.
Wait endOfFrame();
/// After the next physics step has been simulated.
Wait physicsStep();
/// Tested at once, and then every frame. Capture by reference: GCC 12 mishandles a temporary lambda that owns
/// something inside a `co_await` expression.
Wait until(std::function<bool()> condition);

struct RunningRoutine;

/// A routine that a component has started. Awaiting the handle waits for the routine's end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : routine_(std::move(routine)) {}

    bool isRunning() const;
    /// Harmless if it has ended. A routine that stops itself runs on to its next wait.
    void stop() const;
    Wait operator co_await() const;

private:
    std::weak_ptr<RunningRoutine> routine_;
};

} // namespace engine
