#include "engine/core/scheduler.hpp"

#include "engine/core/time.hpp"

namespace engine {

bool Scheduler::Timer::matches(const Component& component, const Delegate<>& function) const {
    return owner == &component && (!function || call == function);
}

bool Scheduler::firesLater(const Timer& a, const Timer& b) {
    return std::tie(a.due, a.number) > std::tie(b.due, b.number);
}

void Scheduler::addTimer(Component& owner, Delegate<> call, float delay, float period) {
    newTimers_.push_back(
        {Time::now() + std::max(0.f, delay), ++timersMade_, period, owner, std::move(call), delay <= 0});
}

void Scheduler::cancelTimers(const Component& owner, const Delegate<>& call) {
    const auto matches = [&](const Timer& timer) { return timer.matches(owner, call); };
    std::erase_if(newTimers_, matches);
    std::erase_if(firingAtOnce_, matches);
    if (std::erase_if(timers_, matches) > 0)
        std::ranges::make_heap(timers_, firesLater);
}

bool Scheduler::hasTimer(const Component& owner, const Delegate<>& call) const {
    const auto matches = [&](const Timer& timer) { return timer.matches(owner, call); };
    return std::ranges::any_of(timers_, matches) || std::ranges::any_of(newTimers_, matches) ||
           std::ranges::any_of(firingAtOnce_, matches);
}

void Scheduler::enqueue(Timer timer) {
    timers_.push_back(std::move(timer));
    std::ranges::push_heap(timers_, firesLater);
}

void Scheduler::fire(Timer timer) {
    if (!timer.owner)
        return;
    // Queued again before the call, so that the call can cancel it.
    if (timer.period > 0) {
        timer.due += timer.period;
        enqueue(timer);
    }
    timer.owner->guard(timer.call);
}

// Timers keep to the physics clock, so that what they do falls between the same two steps at any frame rate: the
// frame's pass fires only what was started at once, and leaves what falls due after the latest step to the next. While
// the game's clock stands still no step comes, and the frame's pass fires what game time has reached.
void Scheduler::fireDueTimers(Pass pass) {
    const bool keepsToSteps = pass == Pass::Frame && Time::delta() > 0;
    const double until = keepsToSteps ? Time::physics() : Time::now();
    // One started at once by a timer of a step fires in that step too: the next pass would be the frame's at some
    // frame rates and the next step's at others. What that one starts at once waits for the next pass.
    const int rounds = pass == Pass::PhysicsStep ? 2 : 1;
    for (int round = 0; round < rounds && (round == 0 || !newTimers_.empty()); ++round) {
        for (Timer& timer : newTimers_)
            if (keepsToSteps && timer.atOnce)
                firingAtOnce_.push_back(std::move(timer));
            else
                enqueue(std::move(timer));
        newTimers_.clear();
        std::ranges::reverse(firingAtOnce_);
        while (!firingAtOnce_.empty()) {
            Timer timer = std::move(firingAtOnce_.back());
            firingAtOnce_.pop_back();
            fire(std::move(timer));
        }

        while (!timers_.empty() && timers_.front().due <= until + timeTolerance) {
            std::ranges::pop_heap(timers_, firesLater);
            Timer timer = std::move(timers_.back());
            timers_.pop_back();
            fire(std::move(timer));
        }
    }
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    const auto running = std::make_shared<RunningRoutine>(std::move(routine), owner);
    routines_.push_back(running);
    step(*running);
    return RoutineHandle(running);
}

void Scheduler::stopRoutines(const Component& owner) {
    for (const auto& running : routines_)
        if (running->owner == &owner)
            running->ended = true;
}

void Scheduler::step(RunningRoutine& running) {
    bool more = false;
    running.owner->guard([&] { more = running.routine.step(); });
    running.ended |= !more;
    running.waitFrame = Time::frameCount();
    running.waitPass = pass_;
}

bool Scheduler::isWaitOver(const RunningRoutine& running, Pass pass) const {
    if (running.waitPass == pass_)
        return false;
    const Wait& wait = running.routine.wait();
    const bool laterFrame = pass == Pass::Frame && running.waitFrame < Time::frameCount();
    switch (wait.kind) {
    case Wait::Kind::Frame:
        return laterFrame;
    case Wait::Kind::GameTime:
        return pass != Pass::EndOfFrame && wait.due <= Time::now() + timeTolerance;
    case Wait::Kind::RealTime:
        return laterFrame && wait.due <= Time::real() + timeTolerance;
    case Wait::Kind::EndOfFrame:
        return pass == Pass::EndOfFrame;
    case Wait::Kind::PhysicsStep:
        return pass == Pass::PhysicsStep;
    case Wait::Kind::Condition:
        return pass == Pass::Frame && wait.condition();
    }
    return false;
}

void Scheduler::run(Pass pass) {
    ++pass_;
    if (pass != Pass::EndOfFrame)
        fireDueTimers(pass);

    for (std::size_t i = 0, count = routines_.size(); i < count; ++i) {
        RunningRoutine& running = *routines_[i];
        if (running.ended)
            continue;
        bool over = false;
        if (!running.owner->guard([&] { over = isWaitOver(running, pass); }))
            running.ended = true;
        if (over && !running.ended)
            step(running);
    }
}

void Scheduler::dropEndedRoutines() {
    // Moved out first: freeing a routine runs the destructors of its locals, which may start or stop others.
    std::vector<std::shared_ptr<RunningRoutine>> ended;
    for (auto& running : routines_)
        if (running->ended)
            ended.push_back(std::move(running));
    std::erase(routines_, nullptr);
}

} // namespace engine
