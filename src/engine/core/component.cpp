/*
 * Forwards a component's requests to the engine's systems: enabling and destruction go to
 * Lifecycle, routines and timers to Scheduler, each with the component itself as the owner. A few
 * flags kept here spare needless calls.
 */
#include "engine/core/component.hpp"

#include "engine/core/lifecycle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scheduler.hpp"

namespace engine {

const std::string& Component::name() const {
    return object_->name;
}

void Component::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Without an object there is nothing to refresh yet, and only the flag is recorded.
    if (object_)
        engineSystem<Lifecycle>().refresh(*this);
}

void Component::destroy() {
    engineSystem<Lifecycle>().destroyLater(*this);
}

void Component::destroyNow() {
    engineSystem<Lifecycle>().destroyNow(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // The object must be set by now. A refused start logs an error and returns an empty handle.
    if (!object_->isActiveInHierarchy() || stage_ == Stage::Dying) {
        Log::error("Cannot start a routine on \"{}\": it is inactive", name());
        return {};
    }
    hasRoutines_ = true;
    return engineSystem<Scheduler>().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    // The flag is cleared as it is read, so the scheduler is asked only if a routine was started
    // since the last call.
    if (std::exchange(hasRoutines_, false))
        engineSystem<Scheduler>().stopRoutines(*this);
}

void Component::addTimer(Delegate<> call, float delay, float period) {
    constexpr float shortestPeriod = 1e-5f; // Anything less would hang the frame.
    // A positive period such as 1e-7 is raised to 1e-5, while zero or less is passed on as 0.
    engineSystem<Scheduler>().addTimer(*this, std::move(call), delay,
                                       period > 0 ? std::max(period, shortestPeriod) : 0);
}

void Component::cancelTimers(const Delegate<>& call) {
    engineSystem<Scheduler>().cancelTimers(*this, call);
}

bool Component::hasTimer(const Delegate<>& call) const {
    return engineSystem<Scheduler>().hasTimer(*this, call);
}

void Component::watchTransform() {
    watchesTransform_ = transform_->watched_ = true;
}

void Component::logCaughtException() const {
    // typeid of the object itself names the derived class, not Component.
    Log::caughtException(fmt::format("{} of \"{}\"", readableName(typeid(*this)), name()));
}

} // namespace engine
