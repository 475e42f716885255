#include "content/maps/scenarios/scenarios.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/scenario_views.hpp"
#include "game/layers.hpp"
#include "game/modes/scenario/scenario_args.hpp"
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

/// Puts the car on the road up to the marker, and drives in.
void driveInto(const ScenarioMarker& marker, Game& game, std::string_view card) {
    const Pose at = marker.transform().pose();
    const Vec3 ahead = at.rotation * Axis::forward;
    QVL_SceneManager::Instance()->Transport({at.position - 20.f * ahead + Vec3(0, 0.3f, 0), at.rotation});
    InputFeed::key(Key::W, true);
    EXPECT_TRUE(game.runUntil([&] { return isTextVisible(card); }, 8s));
    InputFeed::key(Key::W, false);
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

            driveInto(*marker, game, card);
            EXPECT_FLOAT_EQ(Time::scale(), 0.6f);
            shootIfAsked(fmt::format("marker {}", name));
            offered.insert(name);
            // Out of it again, for the next.
            const Vec3 ahead = at.rotation * Axis::forward;
            QVL_SceneManager::Instance()->Transport({at.position - 40.f * ahead + Vec3(0, 0.3f, 0), at.rotation});
            game.run(3s);
        }
    }
    for (const auto& scenario : content::scenarioList())
        EXPECT_TRUE(offered.contains(scenario->ScenarioName)) << scenario->ScenarioName << " is on no map";
}

// The police chase is the reward of level 6: below it, its marker names it and the level, and nothing starts it.
TEST(ScenarioMarkers, AScenarioThatTheLevelHasNotOpenedShowsItsLockAndDoesNotStart) {
    for (const int level : {1, 5, 6}) {
        SCOPED_TRACE(fmt::format("level {}", level));
        Game game(
            {.scene = "one stones", .save = [=](PlayerProgress& record) { record.TotalFinishPoints = level - 1; }});
        game.run(1s);
        driveInto(*markerOf("ChaseScenario"), game, "Police chase");
        const bool open = level >= 6;
        EXPECT_EQ(isTextVisible("LEVEL 6 REQUIRED"), !open);
        EXPECT_EQ(isTextVisible("Start"), open);
        // A touch that reaches the button all the same, as a hidden one can be.
        GameplayUiHolder::Instance->ScenarioView->_startButton->clicked.raise();
        const auto& run = game.context().SessionData.ScenarioArgs;
        EXPECT_EQ(run && run->ScenarioData && run->ScenarioData->ScenarioName == "ChaseScenario", open);
        shootIfAsked(fmt::format("marker_lock_level{}", level));
    }
}

} // namespace
} // namespace game
