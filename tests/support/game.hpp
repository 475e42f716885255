#pragma once

#include "game/state/game_context.hpp"
#include "support/world.hpp"

namespace game {
class QVL_CarControllerV3;
}

namespace support {

struct GameOptions {
    std::string scene = "Test scene"; ///< The first scene. One that the game does not have is empty.
    std::function<void()> build;      ///< Builds that scene, in place of the game's own builder.
    /// Changes a fresh save record, which is then stored for the game to load.
    std::function<void(game::PlayerProgress&)> save;
    /// Runs once the content is registered and before the game starts: to set the device, or to add or replace content.
    std::function<void()> beforeStart;
    std::optional<int> car;           ///< As on the command line.
    bool interstitials = false;       ///< Unless set, no interstitial ad is ever loaded, so none can interrupt.
    std::filesystem::path dataFolder; ///< One that outlives the game, to test what is kept across a restart.
};

/// The real game, brought up as the program does it but without window or sound. Its first scene is built and no frame
/// has run. It quits, and so saves, when it goes.
///
///     support::Game game({.scene = "MainMenu", .save = [](auto& record) { record.TotalFinishPoints = 5; }});
class Game : public World {
public:
    explicit Game(const GameOptions& options = {});

    game::GameContext& context() const { return *game::GameContext::Instance; }
    game::PlayerProgress& progress() const { return context().PlayerProgress(); }
    game::SessionData& session() const { return context().SessionData; }
    /// The record as it was last saved. Throws if there is none.
    game::PlayerProgress storedProgress() const;

    /// Runs until that scene is the active one and nothing is loading; false if `limit` passes first. The cover of
    /// a transition is only beginning to clear then, and still takes clicks.
    [[nodiscard]] bool reachScene(std::string_view name, Seconds limit = 10s);
};

/// The car that the player drives in the running gameplay scene. Throws if there is none.
game::QVL_CarControllerV3& playerCar();

/// From the main menu's badge, through the gate, to the hidden menu.
void openHiddenMenu(Game& game);

} // namespace support
