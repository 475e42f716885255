/*
 * Keeps a component on the collider's object that holds the callers still waiting for an exit from
 * that collider. An enter adds a waiter and enables the component, and a reported exit removes the
 * waiter. While enabled, it checks at each update whether the collider is gone or switched off,
 * and deactivation of the object arrives through `onDisable`. Both paths end in `CallCallbacks`,
 * which takes the whole list.
 */
#include "framework/utils/reliable_on_trigger_exit.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"

namespace qtx {

using namespace engine;

ReliableOnTriggerExit::ReliableOnTriggerExit(Collider& watched) : thisCollider(watched) {}

void ReliableOnTriggerExit::NotifyTriggerEnter(Collider& c, const Tracked& caller, _OnTriggerExit onTriggerExit) {
    ReliableOnTriggerExit* existing = watcherOf(c);
    ReliableOnTriggerExit& watcher = existing ? *existing : c.object().add<ReliableOnTriggerExit>(c);

    std::vector<Waiter>& waiting = watcher.waitingForOnTriggerExit;
    const auto known = std::ranges::find_if(waiting, [&](const Waiter& waiter) { return waiter.caller == &caller; });
    if (known != waiting.end()) {
        // A `NotifyTriggerExit` from inside this callback is ignored, so the entry stays in the
        // list.
        watcher.call(*known);
        return;
    }
    waiting.push_back({caller, std::move(onTriggerExit)});
    watcher.setEnabled(true);
}

void ReliableOnTriggerExit::NotifyTriggerExit(Ref<Collider> c, const Tracked& caller) {
    ReliableOnTriggerExit* watcher = c ? watcherOf(*c) : nullptr;
    if (!watcher || watcher->ignoreNotifyTriggerExit)
        return;
    std::erase_if(watcher->waitingForOnTriggerExit, [&](const Waiter& waiter) { return waiter.caller == &caller; });
    if (watcher->waitingForOnTriggerExit.empty())
        watcher->setEnabled(false);
}

void ReliableOnTriggerExit::onUpdate() {
    if (!thisCollider) {
        CallCallbacks();
        destroy();
    } else if (!thisCollider->isEnabled()) {
        CallCallbacks();
    }
}

void ReliableOnTriggerExit::onDisable() {
    // Switching off just this component, as happens when the list runs empty, is no exit.
    if (!object().isActiveInHierarchy())
        CallCallbacks();
}

ReliableOnTriggerExit* ReliableOnTriggerExit::watcherOf(const Collider& c) {
    for (ReliableOnTriggerExit* watcher : c.object().getAll<ReliableOnTriggerExit>())
        if (watcher->thisCollider == &c)
            return watcher;
    return nullptr;
}

void ReliableOnTriggerExit::call(const Waiter& waiter) {
    if (!waiter.caller)
        return;
    // The previous value is put back afterwards, so that a nested call does not end the ignoring
    // early.
    const bool wasIgnoring = std::exchange(ignoreNotifyTriggerExit, true);
    guard([&] { waiter.onTriggerExit(thisCollider); });
    ignoreNotifyTriggerExit = wasIgnoring;
}

void ReliableOnTriggerExit::CallCallbacks() {
    // The list is taken first: a callback may deactivate the object, which comes back here.
    for (const Waiter& waiter : std::exchange(waitingForOnTriggerExit, {}))
        call(waiter);
    // A callback may have registered again, and that waiter still needs the updates.
    setEnabled(!waitingForOnTriggerExit.empty());
}

} // namespace qtx
