/*
 * Turns the application's events into subscriptions, and on quitting runs the subscribers before
 * the flush, so that preferences they write are included.
 */
#include "framework/services/application_event_agent.hpp"

#include "engine/platform/preferences.hpp"

namespace qtx {
namespace {

template <auto& event, class... Args>
constexpr EventAccessor<Args...> accessorOf() {
    return {[](const engine::Delegate<Args...>& call) {
                // Without the component nothing would receive the engine's callbacks; removing a
                // call needs no agent.
                ApplicationEventAgent::CheckAgent();
                event.add(call);
            },
            [](const engine::Delegate<Args...>& call) { event.remove(call); }};
}

} // namespace

// With constinit the accessors are ready before any static initialiser runs.
constinit const EventAccessor<bool> ApplicationEventAgent::OnPause = accessorOf<applicationPause, bool>();
constinit const EventAccessor<bool> ApplicationEventAgent::OnFocus = accessorOf<applicationFocus, bool>();
constinit const EventAccessor<> ApplicationEventAgent::OnQuit = accessorOf<applicationQuit>();

void ApplicationEventAgent::onQuit() {
    applicationQuit.Invoke();
    engine::Preferences::flush();
}

} // namespace qtx
