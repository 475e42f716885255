#pragma once

#include "framework/services/agent_object.hpp"
#include "framework/services/safe_event.hpp"

namespace qtx {

/// Reports turns between landscape and portrait. It runs only while somebody listens.
class OrientationMonitor : public AgentObject<OrientationMonitor> {
public:
    /// Subscribing does nothing if the screen may not turn between the two.
    static const EventAccessor<> OnOrientationChanged;

    /// How the screen stands now.
    static bool CheckLandscapeOrientation();
    /// How it stood when the agent last looked.
    static bool IsLandscape() { return CheckAgent().landscape; }

private:
    void onAgentCreate() override { landscape = CheckLandscapeOrientation(); }
    void onUpdate() override;

    static void subscribe(const engine::Delegate<>& call);
    static void unsubscribe(const engine::Delegate<>& call);

    static inline StaticSafeEvent<> changed;
    bool landscape = false;
};

} // namespace qtx
