#pragma once

#include "game/modes/scenario/scenario_marker.hpp"

namespace game {

/// The menu's card of a scenario: a click starts the scenario at the player's level and reports it.
class ScenarioViewAnalyticsSender : public scenario::ScenarioView {
public:
    static constexpr const char* ShowCutsceneKey = "ShowCutscene";

    void ClickButton() override;
};

} // namespace game
