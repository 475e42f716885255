#pragma once

#include "framework/services/agent_object.hpp"

namespace qtx {

/// Runs queued calls in its next update: the way into the game from other threads, which may use all that is static
/// here. A call that throws, or whose target has been destroyed, is logged and the rest still run.
///
/// Only the main thread can make the agent, so start-up calls `CheckAgent`.
class NextFrameCall : public AgentObject<NextFrameCall> {
public:
    static void Add(engine::Delegate<> action);
    /// Unless an equal call is already waiting.
    static void AddOneTimeCall(engine::Delegate<> action);
    static bool Contains(const engine::Delegate<>& action);
    /// Saves the preferences once, however often it is asked for before then.
    static void SavePrefs();

private:
    void onUpdate() override;
    void onDestroy() override;

    std::vector<engine::Delegate<>> buffer; ///< The calls being run; kept for its capacity.
};

} // namespace qtx
