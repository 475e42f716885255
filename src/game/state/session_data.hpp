#pragma once

#include "framework/scene_flow/scenes.hpp"
#include "game/modes/arena/arena_game_settings.hpp"

#include <map>
#include <memory>
#include <string>

namespace game {

class ScenarioArgs;
struct FreeroamData;

/// The free-roam spawn point that the player chose.
enum class SpawnPoint { None, SpawnPoint0, SpawnPoint1, SpawnPoint2, SpawnPoint3 };

/// Whether the garage was entered from inside a level.
enum class SessionFlow { FreshEntry, MidLevelReturn };

struct RateUsData {
    int SessionShowCounter = 0; ///< How often the rate-us prompt has been shown in this session.
};

/// What one scene hands on to the next. It is never saved.
struct SessionData {
    game::ArenaGameSettings ArenaGameSettings;
    game::ArenaScenarioData ArenaScenarioData;
    std::map<std::string, int, std::less<>> InterstitialTriggerCallCounts; ///< By source.
    bool GamepadAnalyticsSent = false;
    int NextLevelStartId = 1; ///< What the next start of a level is reported as.
    game::RateUsData RateUsData;
    std::shared_ptr<game::ScenarioArgs> ScenarioArgs;       ///< Null until a scenario is started.
    std::shared_ptr<const game::FreeroamData> FreeroamData; ///< Null until a free-roam map is chosen.
    bool IsScenarioLevelCompleted = false;                  ///< The level is won or lost, and respawns are ignored.
    bool IsNowScenarioSession = false;                      ///< The run is a scenario's.
    std::string LastLevel;                         ///< The scene that the paint shop was opened from; empty for none.
    qtx::Scenes SelectedScene = qtx::Scenes::None; ///< The free-roam map chosen in the menu.
    game::SpawnPoint SpawnPoint = game::SpawnPoint::None;
    game::SessionFlow SessionFlow = game::SessionFlow::FreshEntry;
    int CurCar = 0;     ///< The id of the player's car.
    int CurCarSlot = 0; ///< Its customization slot.
};

} // namespace game
