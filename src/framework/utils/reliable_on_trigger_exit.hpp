#pragma once

#include "engine/core/component.hpp"

namespace qtx {

/// Gives a trigger's owner the exit that physics never reports: that of a collider which is switched off, deactivated
/// or destroyed while inside. The owner passes its trigger hooks on to the two static functions.
class ReliableOnTriggerExit : public engine::Component {
public:
    /// The handle is dead if the collider has been destroyed: test it.
    using _OnTriggerExit = engine::Delegate<engine::Ref<engine::Collider>>;

    explicit ReliableOnTriggerExit(engine::Collider& watched);

    /// A second enter without an exit between calls the caller's first callback at once, and keeps it waiting.
    static void NotifyTriggerEnter(engine::Collider& c, const engine::Tracked& caller, _OnTriggerExit onTriggerExit);
    /// Harmless from inside the callback.
    static void NotifyTriggerExit(engine::Ref<engine::Collider> c, const engine::Tracked& caller);

private:
    struct Waiter {
        engine::Ref<const engine::Tracked> caller;
        _OnTriggerExit onTriggerExit;
    };

    void onUpdate() override;
    void onDisable() override;

    static ReliableOnTriggerExit* watcherOf(const engine::Collider& c);
    void call(const Waiter& waiter);
    void CallCallbacks();

    engine::Ref<engine::Collider> thisCollider;
    bool ignoreNotifyTriggerExit = false; ///< While it calls back.
    std::vector<Waiter> waitingForOnTriggerExit;
};

} // namespace qtx
