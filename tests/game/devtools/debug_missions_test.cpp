/*
 * Spawns the mission panel beside three markers on a test track and checks that its dropdown lists
 * them and that it moves the car to the chosen one.
 */
#include "game/devtools/debug_missions.hpp"

#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/modes/challenges/missions.hpp"
#include "support/test_track.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;

TEST(DebugMissions, MarkersAreListedByIndexAndTheCarIsPutAboveTheChosenOne) {
    support::TestTrack track;
    // The markers are made out of order, so a sorted list cannot come from creation order.
    for (const int index : {3, 1, 2}) {
        Object& marker = Object::create("Marker " + std::to_string(index));
        marker.transform().setPosition({10.f * index, 0, 40});
        marker.add<missionMarker>()._missionData = std::make_shared<MissionData>(MissionData{.missionIndex = index});
    }
    Object& list = Object::create("Missions");
    list.add<RectTransform>();
    Dropdown& dropdown = list.add<Dropdown>();
    DebugMissionsController& panel = support::spawn<DebugMissionsController>(
        [&](DebugMissionsController& made) { made._missionsDropdown = dropdown; });
    EXPECT_FALSE(panel.object().isActive());
    EXPECT_THAT(dropdown.options(), testing::ElementsAre("1", "2", "3"));
    EXPECT_EQ(dropdown.value(), 0);

    // The value is a position in the list, counted from 0, so 2 picks mission 3 at x = 30. The car
    // ends 2 m above it.
    dropdown.setValueSilently(2);
    panel.Spawn();
    const Vec3 placed = track.car->transform().position();
    EXPECT_NEAR(placed.x, 30, 1e-3f);
    EXPECT_NEAR(placed.y, 2, 1e-3f);
    EXPECT_NEAR(placed.z, 40, 1e-3f);
}

} // namespace
} // namespace game
