#pragma once

#include "engine/text/enum_names.hpp"

#include <array>
#include <vector>

namespace game {

enum class MatchMode { DeathMatch, Endless, TimeMatch };

constexpr auto enumNames(MatchMode) {
    using enum MatchMode;
    return std::to_array<engine::EnumName<MatchMode>>(
        {{DeathMatch, "DeathMatch"}, {Endless, "Endless"}, {TimeMatch, "TimeMatch"}});
}

/// Carries the player's choice from the mode window into the arena.
struct ArenaGameSettings {
    int BotsCount = 10;
    game::MatchMode MatchMode = game::MatchMode::Endless;
    std::vector<int> SelectedBots{1, 2, 3, 4, 5, 6, 7, 8}; ///< The kinds of bot car that take part.
};

struct ArenaScenarioData {
    int LevelIndex = 0; ///< The level that the arena scenario replays once it is completed.
};

} // namespace game
