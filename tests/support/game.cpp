/*
 * Starts the game for a test and gives access to its saved and running state. The constructor
 * works in a strict order: register the content, define the test's scene, store the save, set the
 * ads, run the hook, and only then start. The helpers below need a game that has been started this
 * way.
 */
#include "support/game.hpp"

#include "app/start_up.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services/ad_service.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/services/qtx_settings.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/save/player_progress_service.hpp"
#include "game/state/save/record_json.hpp"
#include "game/state/scene_loader_service.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/interface.hpp"

namespace support {

using namespace engine;
using namespace game;

Game::Game(const GameOptions& options) : World(options.dataFolder) {
    // The test's scene comes after the game's, which so keep their indices.
    app::prepare();
    // Tests of the boot end in the menu, which is quicker to build than a map.
    Resources::load<qtx::QTXSettingsData>(qtx::QTXSettings::resourcePath)->first_scene_name = "MainMenu";
    // A given builder wins even over a scene of the game's own; without one, a known scene keeps
    // its builder and an unknown name gets an empty scene.
    if (options.build)
        Scene::define(options.scene, options.build);
    else if (Scene::indexOf(options.scene) < 0)
        Scene::define(options.scene, [] {});

    if (options.save) {
        // Starts from a default record, so the test sets only the fields it cares about.
        PlayerProgress record;
        options.save(record);
        Preferences::setString(PlayerProgressService::PREFS_KEY, toJson(record));
    }
    if (!options.interstitials)
        AdService::current().settings.allowedFormats = ~AdTypeFlags::Interstitial;
    // Comes after the save and the ad setting, so the hook can still override both.
    if (options.beforeStart)
        options.beforeStart();
    app::start({.scene = options.scene, .car = options.car});
}

PlayerProgress Game::storedProgress() const {
    return *fromJson<PlayerProgress>(Preferences::getString(PlayerProgressService::PREFS_KEY));
}

bool Game::reachScene(std::string_view name, Seconds limit) {
    const auto isLoading = [this] {
        // Either loader may be the busy one, and the scene's name alone could match before loading
        // has finished.
        return context().SceneLoaderService->isLoading() || qtx::SceneLoaderBase::IsLoadingLevel();
    };
    return runUntil([&] { return Scene::active().name() == name && !isLoading(); }, limit);
}

void openHiddenMenu(Game& game) {
    // Each click runs two frames, one for the press and one for the release, so the badge sees six
    // separate taps.
    for (int i = 0; i < 6; ++i)
        click("Badge");
    game.runFrames(3);
    click("InputField");
    // Goes to the field just clicked, and takes the code from the settings so that the two cannot
    // differ.
    typeText(qtx::QTXSettings::settings().hidden_menu_access_code);
    click("Enter");
    game.runFrames(8);
}

QVL_CarControllerV3& playerCar() {
    return *gameplayManager::instance->car;
}

} // namespace support
