#pragma once

#include "framework/hidden/hidden_information.hpp"
#include "framework/services/agent_object.hpp"

namespace qtx {

/// A floating panel for testers, kept across scenes: the frame rate, the scene and its time, the full-screen ads
/// seen, the time scale, and the errors logged while it is on.
class HiddenInformation::TestHelper : public AgentObject<HiddenInformation::TestHelper> {
public:
    int interShownCount = 0;

private:
    void onEnable() override;
    void onDisable() override;
    void onAdVisibility(bool visible);
};

} // namespace qtx
