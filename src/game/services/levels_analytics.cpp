/*
 * Sends a level start for whatever the session is about to play, a scenario before a free-roam
 * map, and gives it the next number from the session data.
 */
#include "game/services/levels_analytics.hpp"

#include "engine/core/time.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/game_context.hpp"

namespace game {

using namespace engine;

void LevelsAnalytics::SendLevelEvent(std::string modeArg, std::string locationArg, std::string roadArg) {
    // Held by reference, so the increment in the call is stored: if it is 7, this start goes out
    // as 7 and the next one as 8.
    int& id = GameContext::Instance->SessionData.NextLevelStartId;
    // The cast drops the fraction, so 12.9 seconds are sent as 12.
    GameAnalytics::SendLevelStartEvent(id++, std::move(modeArg), std::move(locationArg), std::move(roadArg),
                                       static_cast<int>(Time::real()));
}

void LevelsAnalytics::SendAnalyticsEvent() {
    const SessionData& session = GameContext::Instance->SessionData;
    if (const ScenarioArgs* run = session.ScenarioArgs.get())
        SendLevelEvent(GameAnalytics::SCENARIO_MODE_NAME,
                       run->ScenarioData ? run->ScenarioData->LocationAnalyticsName : "",
                       std::to_string(run->LevelIndex + 1));
    else if (session.FreeroamData)
        SendLevelEvent(session.FreeroamData->Mode, session.FreeroamData->Location, "center");
}

} // namespace game
