/*
 * Builds the "Gameplay" map from one table of fourteen rows and connects receivers to its actions.
 * The same table serves the constructor, the lookup by path, and both the adding and the removing
 * of callbacks, so a new row reaches all of them. The accessors in the header look actions up by
 * name and throw if the name has no row. Receivers are held as plain pointers in a list that
 * belongs to the wrapper, so all views of one wrapper share it.
 */
#include "game/vehicles/input/player_controls.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

using Receiver = PlayerControls::IGameplayActions;

struct Binding {
    const char* action;
    std::string_view path;
    // Points to a virtual method, so the call lands in the receiver's override.
    void (Receiver::*callback)(const InputAction&);
};

constexpr Binding bindings[] = {
    {"Move", "<Gamepad>/leftStick", &Receiver::OnMove},
    {"Rotate", "<Gamepad>/rightStick", &Receiver::OnRotate},
    {"RTrigger", "<Gamepad>/rightTrigger", &Receiver::OnRTrigger},
    {"LTrigger", "<Gamepad>/leftTrigger", &Receiver::OnLTrigger},
    {"N", "<Gamepad>/buttonNorth", &Receiver::OnN},
    {"E", "<Gamepad>/buttonEast", &Receiver::OnE},
    {"S", "<Gamepad>/buttonSouth", &Receiver::OnS},
    {"W", "<Gamepad>/buttonWest", &Receiver::OnW},
    {"DPadLeft", "<Gamepad>/dpad/left", &Receiver::OnDPadLeft},
    {"DPadRight", "<Gamepad>/dpad/right", &Receiver::OnDPadRight},
    {"DPadUp", "<Gamepad>/dpad/up", &Receiver::OnDPadUp},
    {"DPadDown", "<Gamepad>/dpad/down", &Receiver::OnDPadDown},
    {"LShoulder", "<Gamepad>/leftShoulder", &Receiver::OnLShoulder},
    {"RShoulder", "<Gamepad>/rightShoulder", &Receiver::OnRShoulder},
};

// Pointers, so that callers change the action's own events and not copies.
auto eventsOf(InputAction& action) {
    return std::array{&action.started, &action.performed, &action.canceled};
}

} // namespace

PlayerControls::PlayerControls() {
    for (const Binding& binding : bindings)
        m_Gameplay.add(binding.action, binding.path);
}

// Compares addresses: an action of the same name in another `PlayerControls` does not count.
bool PlayerControls::Contains(const InputAction& action) const {
    return std::ranges::any_of(actions(), [&](const InputAction& own) { return &own == &action; });
}

InputAction* PlayerControls::FindAction(std::string_view name, bool throwIfNotFound) {
    InputAction* found = m_Gameplay.find(name);
    if (!found && throwIfNotFound)
        throw std::invalid_argument(fmt::format("There is no gamepad action \"{}\"", name));
    return found;
}

InputAction* PlayerControls::FindBinding(std::string_view path) {
    // The path must match a row to the letter: "<Gamepad>/dpad/up" finds "DPadUp", while a
    // different case finds nothing.
    const auto found = std::ranges::find(bindings, path, &Binding::path);
    return found == std::end(bindings) ? nullptr : FindAction(found->action);
}

void PlayerControls::GameplayActions::AddCallbacks(Receiver* receiver) const {
    auto& receivers = m_Wrapper.m_GameplayActionsCallbackInterfaces;
    // One entry in the list stands for one registration with each event. A second one would make
    // the receiver hear everything twice.
    if (!receiver || std::ranges::count(receivers, receiver) > 0)
        return;
    receivers.push_back(receiver);
    for (const Binding& binding : bindings)
        for (auto* event : eventsOf(action(binding.action)))
            event->add(receiver, binding.callback);
}

void PlayerControls::GameplayActions::RemoveCallbacks(Receiver* receiver) const {
    // Only a receiver that was in the list is taken off the events, so null or a stranger changes
    // nothing.
    if (std::erase(m_Wrapper.m_GameplayActionsCallbackInterfaces, receiver) > 0)
        UnregisterCallbacks(receiver);
}

void PlayerControls::GameplayActions::SetCallbacks(Receiver* receiver) const {
    // The list is emptied before `AddCallbacks` looks at it, so a receiver that was already there
    // is registered afresh instead of being turned away as a duplicate. Null leaves no receivers.
    for (Receiver* old : std::exchange(m_Wrapper.m_GameplayActionsCallbackInterfaces, {}))
        UnregisterCallbacks(old);
    AddCallbacks(receiver);
}

void PlayerControls::GameplayActions::UnregisterCallbacks(Receiver* receiver) const {
    for (const Binding& binding : bindings)
        for (auto* event : eventsOf(action(binding.action)))
            event->remove(receiver, binding.callback);
}

} // namespace game
