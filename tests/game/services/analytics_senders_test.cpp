/*
 * Plays through short sessions with an AnalyticsWatch listening and compares the event texts it
 * collected. The watch is created before the frames or clicks whose events are wanted, and take()
 * hands over what has arrived.
 */
#include "engine/core/scene.hpp"
#include "game/services/analytics_senders.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

TEST(GarageAnalytics, TheInLevelCarSelectionReportsItsOpeningAndItsClosingWithTheSameCar) {
    Game game({.scene = "one gridmap"});
    game.run(1.5s);
    const AnalyticsWatch watch;
    click("Change car");
    game.runFrames(2);
    click("Drive");
    game.run(0.5s);
    // Asks for a superset, so other events may be sent in between without failing the test.
    EXPECT_THAT(watch.take(), testing::IsSupersetOf({"OpenGarage message=\"manual\"",
                                                     "CloseGarage ModelCar=\"same\" Type=\"Close_from_garage\""}));
}

TEST(DeviceInfo, IsSentOncePerInstallation) {
    // Both games use this folder, which stands for one installation. The inner block ends the
    // first game before the second starts, so only what was saved there can tell the second that
    // the event has been sent.
    TemporaryFolder data;
    std::vector<std::string> first;
    {
        Game game({.dataFolder = data.path()});
        const AnalyticsWatch watch(true);
        game.runFrames(2);
        first = watch.take();
    }
    EXPECT_EQ(std::ranges::count_if(first, [](const std::string& event) { return event.starts_with("DeviceInfo "); }),
              1);
    Game again({.dataFolder = data.path()});
    const AnalyticsWatch watch(true);
    again.runFrames(2);
    EXPECT_THAT(watch.take(), testing::Not(testing::Contains(testing::StartsWith("DeviceInfo "))));
}

} // namespace
} // namespace game
