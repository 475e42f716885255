#include "content/maps/scenarios/scenarios.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "game/layers.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_marker.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

/// Which scenarios a free-roam map offers, by the name that its card shows.
struct MapMarkers {
    const char* map;
    std::vector<std::pair<const char*, const char*>> scenarios; ///< Saved name, card name.
};

const MapMarkers maps[] = {
    {"one gridmap",
     {{"SpeedScenario", "Speed camera"}, {"Extreme Track", "Extreme track"}, {"Cistern Scenario", "Fuel tanks"}}},
    {"one city", {{"Accident Scenario", "Accident"}, {"EndlesCity", "Endless city"}}},
    {"one stones", {{"ChaseScenario", "Police chase"}}},
    {"one utah",
     {{"EndlesRaceBot", "Duel"},
      {"EndlesRoadNight", "Night road"},
      {"EndlesRace2Bots", "Survival run"},
      {"ArenaScenario", "Arena rampage"}}},
};

ScenarioMarker* markerOf(std::string_view scenario) {
    for (ScenarioMarker* marker : Object::findAll<ScenarioMarker>())
        if (marker->_scenarioData->ScenarioName == scenario)
            return marker;
    return nullptr;
}

// Each marker lies on the ground of its map, and a car driven into it is offered its scenario there.
TEST(ScenarioMarkers, EveryScenarioIsOfferedOnTheGroundOfAMap) {
    std::set<std::string> offered;
    for (const MapMarkers& map : maps) {
        Game game({.scene = map.map});
        game.run(1s);
        for (const auto& [name, card] : map.scenarios) {
            SCOPED_TRACE(fmt::format("{} on {}", name, map.map));
            ScenarioMarker* marker = markerOf(name);
            ASSERT_TRUE(marker);
            const Pose at = marker->transform().pose();
            const auto ground = Physics::raycast({at.position + Vec3(0, 20, 0), -Axis::up}, 40,
                                                 ~layerMask(layers::triggers), Triggers::Ignore);
            ASSERT_TRUE(ground);
            EXPECT_NEAR(ground->point.y, at.position.y, 0.3f) << "neither buried nor floating";

            const Vec3 ahead = at.rotation * Axis::forward;
            QVL_SceneManager::Instance()->Transport({at.position - 20.f * ahead + Vec3(0, 0.3f, 0), at.rotation});
            InputFeed::key(Key::W, true);
            EXPECT_TRUE(game.runUntil([&] { return isTextVisible(card); }, 8s));
            InputFeed::key(Key::W, false);
            EXPECT_FLOAT_EQ(Time::scale(), 0.6f);
            shootIfAsked(fmt::format("marker {}", name));
            offered.insert(name);
            // Out of it again, for the next.
            QVL_SceneManager::Instance()->Transport({at.position - 40.f * ahead + Vec3(0, 0.3f, 0), at.rotation});
            game.run(3s);
        }
    }
    for (const auto& scenario : content::scenarioList())
        EXPECT_TRUE(offered.contains(scenario->ScenarioName)) << scenario->ScenarioName << " is on no map";
}

} // namespace
} // namespace game
