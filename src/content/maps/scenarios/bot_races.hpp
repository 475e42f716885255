#pragma once

#include <memory>

namespace game {
struct ScenarioData;
}

/// The races against bots on the endless road: the duel, won by keeping the lead, and the race against several to a
/// finish.
namespace content::bot_races {

inline constexpr const char* duelSceneName = "EndlesRaceBot";
inline constexpr const char* packSceneName = "EndlesRace2Bots";
inline constexpr int duelLevels = 10;
inline constexpr int packLevels = 25;
inline constexpr float duelPlayerSeconds = 20; ///< The player's budget of time behind the bot: time to find the keys.
inline constexpr float duelBotSeconds = 10;    ///< The bot's budget of time behind the player.
inline constexpr float endlessBudget = -1;     ///< A budget that never runs out, for the race decided at its finish.

std::shared_ptr<const game::ScenarioData> duelScenario();
std::shared_ptr<const game::ScenarioData> packScenario();
void buildDuel();
void buildPack();
/// The race bots, as resources "race/bot" + car id, and the race against several's haulers, "race/hauler" + car id.
void registerRaceBots();

} // namespace content::bot_races
