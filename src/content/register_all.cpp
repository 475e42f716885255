/*
 * Runs a fixed table of registration functions from front to back, each of which takes nothing and
 * returns nothing. The order of the table is part of its meaning: a scene's registrar put in the
 * middle shifts the index of every scene registered after it, while one added at the end leaves
 * the earlier indices alone.
 */
#include "content/register_all.hpp"

#include "content/cameras/camera_rig.hpp"
#include "content/cameras/replay_tools.hpp"
#include "content/cars/bot_car.hpp"
#include "content/cars/driving_assets.hpp"
#include "content/cars/garage_cars.hpp"
#include "content/cars/player/player_car.hpp"
#include "content/collision_layers.hpp"
#include "content/context/context_prefab.hpp"
#include "content/context/garage_tables.hpp"
#include "content/language_tables.hpp"
#include "content/maps/arena/arena.hpp"
#include "content/maps/bench/track_bench.hpp"
#include "content/maps/maps.hpp"
#include "content/maps/scenarios/scenarios.hpp"
#include "content/project_settings.hpp"
#include "content/screens/ad_placeholders.hpp"
#include "content/screens/fade_screen.hpp"
#include "content/screens/hud/hud.hpp"
#include "content/screens/loading_screen.hpp"
#include "content/screens/menus/garage_screen.hpp"
#include "content/screens/menus/main_menu_scene.hpp"
#include "content/screens/menus/pause_menu.hpp"
#include "content/screens/menus/settings_screen.hpp"
#include "content/screens/menus/variant_tiles.hpp"
#include "content/screens/paint/paint_shop.hpp"
#include "content/screens/service_panels.hpp"
#include "content/screens/tester_scenes.hpp"
#include "content/sounds/scene_sound.hpp"

namespace content {
namespace {

/// Scenes get their indices in this order.
constexpr void (*registrars[])() = {
    &registerProjectSettings, &registerCollisionLayers, &registerAdPlaceholders, &registerInitScene,
    &registerMainMenuScene,   &registerGameContext,     &registerGarageTables,   &registerFadeScreen,
    &registerLanguageTables,  &registerLoadingScreen,   &registerMaps,           &registerDriverAnchor,
    &registerDrivingAssets,   &registerPlayerCars,      &registerBotCars,        &registerGarageCars,
    &registerServicePanels,   &registerSounds,          &registerHudMessages,    &registerGarageScreen,
    &registerPauseMenu,       &registerSettingsScreen,  &arena::registerArena,   &registerReplayRecords,
    &registerPaintShop,       &registerVariantTiles,    &registerScenarios,      &registerTesterScenes,
    &registerTrackBench,
};

} // namespace

// The table is a compile-time constant, so this does not depend on the order in which static
// objects are initialised. The project settings stand first and are therefore in place before any
// other registrar runs.
void registerAll() {
    // There is no result to check and no guard against a second call, which would run the whole
    // table again. An exception from one registrar would skip those after it.
    for (const auto registrar : registrars)
        registrar();
}

} // namespace content
