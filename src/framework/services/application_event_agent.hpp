#pragma once

#include "framework/services/agent_object.hpp"
#include "framework/services/safe_event.hpp"

namespace qtx {

/// Passes the application's pause, focus and quit on to code that is not a component. Subscribing makes the agent.
class ApplicationEventAgent : public AgentObject<ApplicationEventAgent> {
public:
    static const EventAccessor<bool> OnPause; ///< True on going to the background.
    static const EventAccessor<bool> OnFocus; ///< True on gaining focus.
    static const EventAccessor<> OnQuit;      ///< The preferences are saved after it.

    /// The subscribers of `OnPause`, for a game that handles pausing by itself to clear.
    static inline StaticSafeEvent<bool> applicationPause;

private:
    void onPause(bool paused) override { applicationPause.Invoke(paused); }
    void onFocus(bool focused) override { applicationFocus.Invoke(focused); }
    void onQuit() override;

    static inline StaticSafeEvent<bool> applicationFocus;
    static inline StaticSafeEvent<> applicationQuit;
};

} // namespace qtx
