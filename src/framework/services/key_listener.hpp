#pragma once

#include "engine/input/key.hpp"
#include "framework/services/agent_object.hpp"
#include "framework/services/safe_event.hpp"

namespace qtx {

/// Reports presses of the watched keys, Escape to begin with, except while a scene transition loads. Every subscriber
/// hears of every watched key. It runs only while somebody listens.
class KeyListener : public AgentObject<KeyListener> {
public:
    static const EventAccessor<engine::Key> OnKeyPressed;

    /// Watches `key` too, and subscribes `on_pressed` if it is given.
    static void AddKey(engine::Key key, const engine::Delegate<engine::Key>& on_pressed = {});
    static void RemoveKey(engine::Key key);

private:
    void onAgentCreate() override { refresh(); }
    void onUpdate() override;

    static void subscribe(const engine::Delegate<engine::Key>& call);
    static void unsubscribe(const engine::Delegate<engine::Key>& call);
    static void refresh();

    static inline StaticSafeEvent<engine::Key> on_key_pressed;
};

} // namespace qtx
