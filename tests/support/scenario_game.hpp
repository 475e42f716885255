#pragma once

#include "support/game.hpp"

#include <functional>
#include <string>

namespace support {

// The game at a level of a scenario, played as a player plays it: from the main menu's tile, through the garage's
// "Drive", past the opening flight and on by the car's keys. A scenario test describes its scenario once, and plays a
// level in a `ScenarioGame` of its own or in a fixture's:
//
//     const ScenarioEntry cistern{.scenario = "Cistern Scenario", .tile = "Cistern Scenario",
//                                 .scene = content::cistern::sceneName, .flight = 3s, .shots = "cistern"};
//
//     template <int Level>
//     class CisternAt : public testing::Test {
//     protected:
//         ScenarioGame game{cistern, Level};
//     };
//
//     TEST_F(CisternAt<0>, ...) {
//         game.enterFromMenu();
//         ASSERT_TRUE(game.driveToFinish());
//         ...
//
// With DENTWORKS_SHOTS naming a folder, the renderer runs from the start and the flight is saved there as
// `<shots>_flight<level>`.png; `shootIfAsked` adds more.

/// How a scenario is found in the menu and where it is played.
struct ScenarioEntry {
    std::string scenario; ///< The name its progress is saved under.
    std::string tile;     ///< The text on its tile in the menu's row of maps.
    std::string scene;    ///< The scene its levels are played in.
    /// How long the opening flight is watched before "Skip"; zero for a level that opens without one.
    Seconds flight{};
    std::string shots; ///< The start of the names of its pictures.
};

/// A player with points enough for every car, who has completed the first `level` levels of that scenario, at the
/// main menu.
GameOptions atLevel(std::string_view scenario, int level);
/// The count of levels of that scenario completed, as the game holds it now.
int savedProgress(const Game& game, std::string_view scenario);

/// Swipes along the menu's row of maps until the tile is whole on the screen, and clicks it.
void clickTile(World& world, std::string_view tile);

class ScenarioGame : public Game {
public:
    /// At the main menu, with the levels before `level` completed.
    ScenarioGame(ScenarioEntry entry, int level);

    /// Into the level from the menu's tile. With a flight, `whileFlying` runs once it has been watched, before it is
    /// skipped, and this returns once the HUD is back; without, once the level has run half a second.
    void enterFromMenu(const std::function<void()>& whileFlying = {});

    int savedProgress() const { return support::savedProgress(*this, entry_.scenario); }
    /// Runs until the saved progress is above `progress`; false if `limit` passes first.
    [[nodiscard]] bool runUntilProgressAbove(int progress, Seconds limit);
    /// Full throttle, no steering, until the level is completed; false if `limit` passes first.
    [[nodiscard]] bool driveToFinish(Seconds limit = 90s);

private:
    ScenarioEntry entry_;
};

} // namespace support
