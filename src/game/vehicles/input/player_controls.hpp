#pragma once

#include "engine/input/action_map.hpp"

#include <vector>

namespace game {

/// A car's gamepad actions, one for each control; the face buttons go by the points of the compass. They start off.
class PlayerControls {
public:
    /// Hears of every action as it starts, changes and ends. It must be removed before it dies.
    class IGameplayActions {
    public:
        virtual void OnMove(const engine::InputAction&) {}
        virtual void OnRotate(const engine::InputAction&) {}
        virtual void OnRTrigger(const engine::InputAction&) {}
        virtual void OnLTrigger(const engine::InputAction&) {}
        virtual void OnN(const engine::InputAction&) {}
        virtual void OnE(const engine::InputAction&) {}
        virtual void OnS(const engine::InputAction&) {}
        virtual void OnW(const engine::InputAction&) {}
        virtual void OnDPadLeft(const engine::InputAction&) {}
        virtual void OnDPadRight(const engine::InputAction&) {}
        virtual void OnDPadUp(const engine::InputAction&) {}
        virtual void OnDPadDown(const engine::InputAction&) {}
        virtual void OnLShoulder(const engine::InputAction&) {}
        virtual void OnRShoulder(const engine::InputAction&) {}

    protected:
        ~IGameplayActions() = default;
    };

    /// A view of the "Gameplay" map.
    class GameplayActions {
    public:
        explicit GameplayActions(PlayerControls& wrapper) : m_Wrapper(wrapper) {}

        engine::InputAction& Move() const { return action("Move"); }
        engine::InputAction& Rotate() const { return action("Rotate"); }
        engine::InputAction& RTrigger() const { return action("RTrigger"); }
        engine::InputAction& LTrigger() const { return action("LTrigger"); }
        engine::InputAction& N() const { return action("N"); }
        engine::InputAction& E() const { return action("E"); }
        engine::InputAction& S() const { return action("S"); }
        engine::InputAction& W() const { return action("W"); }
        engine::InputAction& DPadLeft() const { return action("DPadLeft"); }
        engine::InputAction& DPadRight() const { return action("DPadRight"); }
        engine::InputAction& DPadUp() const { return action("DPadUp"); }
        engine::InputAction& DPadDown() const { return action("DPadDown"); }
        engine::InputAction& LShoulder() const { return action("LShoulder"); }
        engine::InputAction& RShoulder() const { return action("RShoulder"); }

        engine::ActionMap& Get() const { return m_Wrapper.m_Gameplay; }
        operator engine::ActionMap&() const { return Get(); }
        void Enable() const { Get().enable(); }
        void Disable() const { Get().disable(); }
        bool enabled() const { return Get().isEnabled(); }

        /// Does nothing for null, or for a receiver that is there already.
        void AddCallbacks(IGameplayActions* receiver) const;
        void RemoveCallbacks(IGameplayActions* receiver) const;
        /// Replaces all receivers.
        void SetCallbacks(IGameplayActions* receiver) const;

    private:
        engine::InputAction& action(std::string_view name) const { return *m_Wrapper.FindAction(name, true); }
        void UnregisterCallbacks(IGameplayActions* receiver) const;

        PlayerControls& m_Wrapper;
    };

    PlayerControls();

    GameplayActions Gameplay() { return GameplayActions(*this); }
    void Enable() { m_Gameplay.enable(); }
    void Disable() { m_Gameplay.disable(); }

    const std::deque<engine::InputAction>& actions() const { return m_Gameplay.actions(); }
    bool Contains(const engine::InputAction& action) const;
    /// Null for an unknown name, unless it is told to throw.
    engine::InputAction* FindAction(std::string_view name, bool throwIfNotFound = false);
    /// The action that is bound to a path such as "<Gamepad>/dpad/up", or null.
    engine::InputAction* FindBinding(std::string_view path);

private:
    engine::ActionMap m_Gameplay{"Gameplay"};
    std::vector<IGameplayActions*> m_GameplayActionsCallbackInterfaces;
};

} // namespace game
