#include "framework/services/key_listener.hpp"

#include "engine/core/runtime_scoped.hpp"
#include "engine/input/input.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"

namespace qtx {

using namespace engine;

namespace {

/// Those watched in this run of the game.
std::vector<Key>& keys_to_check() {
    static PerRun<std::vector<Key>> keys{{Key::Escape}};
    return *keys;
}

bool isWatched(Key key) {
    return std::ranges::count(keys_to_check(), key) > 0;
}

} // namespace

constinit const EventAccessor<Key> KeyListener::OnKeyPressed{&subscribe, &unsubscribe};

void KeyListener::AddKey(Key key, const Delegate<Key>& on_pressed) {
    if (!isWatched(key))
        keys_to_check().push_back(key);
    if (on_pressed)
        subscribe(on_pressed);
    refresh();
}

void KeyListener::RemoveKey(Key key) {
    std::erase(keys_to_check(), key);
    refresh();
}

void KeyListener::subscribe(const Delegate<Key>& call) {
    CheckAgent();
    on_key_pressed.add(call);
    refresh();
}

void KeyListener::unsubscribe(const Delegate<Key>& call) {
    on_key_pressed.remove(call);
    refresh();
}

void KeyListener::refresh() {
    if (agent)
        agent->setEnabled(on_key_pressed && !keys_to_check().empty());
}

void KeyListener::onUpdate() {
    if (SceneLoaderBase::IsLoadingLevel())
        return;
    std::vector<Key> pressed;
    std::ranges::copy_if(keys_to_check(), std::back_inserter(pressed), [](Key key) { return Input::wasPressed(key); });
    for (const Key key : pressed)
        if (isWatched(key)) // A subscriber may have removed it.
            on_key_pressed.Invoke(key);
}

} // namespace qtx
