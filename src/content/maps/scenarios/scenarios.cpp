/*
 * Keeps one table of the playable scenarios and answers from it which of them the menus list,
 * which one an event plays and which scenes have to be defined. Both lookups go through the same
 * rows and tell menu scenarios from events by the `event` flag, so a new scenario needs a row
 * here, and a line in registerScenarios if its scene has a minimap picture.
 */
#include "content/maps/scenarios/scenarios.hpp"

#include "content/maps/arena/arena.hpp"
#include "content/maps/city/city.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/michigan/michigan.hpp"
#include "content/maps/minimap_pictures.hpp"
#include "content/maps/scenarios/accident.hpp"
#include "content/maps/scenarios/arena_scenario.hpp"
#include "content/maps/scenarios/bot_races.hpp"
#include "content/maps/scenarios/chase.hpp"
#include "content/maps/scenarios/cistern.hpp"
#include "content/maps/scenarios/extreme_track.hpp"
#include "content/maps/scenarios/off_road.hpp"
#include "content/maps/scenarios/speed_camera.hpp"
#include "content/maps/scenarios/straight_runs.hpp"
#include "content/maps/stones/stones.hpp"
#include "engine/core/scene.hpp"
#include "game/modes/scenario/scenario_data.hpp"

namespace content {

namespace {

// Row order is the order in which scenarioList returns the scenarios. Two rows may name one scene:
// `crazyDriver` has no builder and relies on the row above it to define the accident scene.
constexpr ScenarioScene scenes[] = {
    {&speed_camera::scenario, speed_camera::sceneName, &speed_camera::build},
    {&straight_runs::cityScenario, straight_runs::citySceneName, &straight_runs::buildCity},
    {&straight_runs::nightScenario, straight_runs::nightSceneName, &straight_runs::buildNight},
    {&arena_scenario::scenario, arena_scenario::sceneName, &arena_scenario::build},
    {&accident::scenario, accident::sceneName, &accident::build},
    {&accident::crazyDriver, accident::sceneName, nullptr, true},
    {&chase::scenario, chase::sceneName, &chase::build},
    {&extreme_track::scenario, extreme_track::sceneName, &extreme_track::build},
    {&cistern::scenario, cistern::sceneName, &cistern::build},
    {&bot_races::duelScenario, bot_races::duelSceneName, &bot_races::buildDuel},
    {&bot_races::packScenario, bot_races::packSceneName, &bot_races::buildPack},
    {&off_road::scenario, off_road::sceneName, &off_road::build, true},
};

} // namespace

std::span<const ScenarioScene> scenarioScenes() {
    return scenes;
}

std::vector<std::shared_ptr<const game::ScenarioData>> scenarioList() {
    std::vector<std::shared_ptr<const game::ScenarioData>> list;
    for (const ScenarioScene& scene : scenes)
        if (!scene.event)
            list.push_back(scene.scenario());
    return list;
}

// Compares names among the event rows alone, so the name of a menu scenario gives null just as an
// unknown one does.
std::shared_ptr<const game::ScenarioData> eventScenario(std::string_view name) {
    for (const ScenarioScene& scene : scenes)
        if (scene.event && scene.scenario()->ScenarioName == name)
            return scene.scenario();
    return nullptr;
}

void registerScenarios() {
    bot_races::registerRaceBots();
    // Rows without a builder are skipped, as their scene is defined by another row.
    for (const ScenarioScene& scene : scenes)
        if (scene.build)
            engine::Scene::define(scene.sceneName, scene.build);
    // Presets go by scene name, so an event that borrows a scene also shares its picture.
    addMinimapPreset(speed_camera::sceneName, gridmap::minimap);
    addMinimapPreset(arena_scenario::sceneName, arena::minimap);
    addMinimapPreset(accident::sceneName, city::minimap);
    addMinimapPreset(chase::sceneName, stones::minimap);
    addMinimapPreset(extreme_track::sceneName, gridmap::minimap);
    addMinimapPreset(cistern::sceneName, gridmap::minimap);
    addMinimapPreset(off_road::sceneName, michigan::minimap);
}

} // namespace content
