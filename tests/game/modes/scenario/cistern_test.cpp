/*
 * Plays the Cistern Scenario and checks that its gates of fuel tanks can be driven through
 * untouched, that a struck tank explodes, and that a respawn makes it whole. Whether a tank has
 * blown up is read from the active state of its explosion object. The first and the last level are
 * won at full throttle, and the blast is provoked by steering off the line.
 */
#include "content/maps/scenarios/cistern.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/damage/object_deformation.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/scenario_game.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

const ScenarioEntry cistern{.scenario = "Cistern Scenario",
                            .tile = "Cistern Scenario",
                            .scene = content::cistern::sceneName,
                            .flight = 3s,
                            .shots = "cistern"};

template <int Level>
class CisternAt : public testing::Test {
protected:
    ScenarioGame game{cistern, Level};
};

using FuelTanks = CisternAt<0>;

TEST_F(FuelTanks, TheFirstLevelIsWonStraightThroughItsGates) {
    game.enterFromMenu();
    // Each gate is a pair of tanks, so two gates make 4 here and the six gates of the last level
    // make 12.
    EXPECT_EQ(Object::findAll<game::Cistern>().size(), 4u) << "two gates";
    ASSERT_TRUE(game.driveToFinish());
    shootIfAsked("cistern_finish");
    for (const game::Cistern* tank : Object::findAll<game::Cistern>())
        EXPECT_FALSE(tank->_explosion->isActive()) << "none was touched";
}

TEST_F(FuelTanks, ATankStruckHardBlowsUpAndStandsWholeAgainOnARespawn) {
    game.enterFromMenu();
    const Vec3 start = gameplayManager::instance->car->transform().position();
    InputFeed::key(Key::W, true);
    // A touch of steering short of the first gate, at 40 m, puts the car into its right-hand tank.
    ASSERT_TRUE(game.runUntil(
        [&] { return distance(gameplayManager::instance->car->transform().position(), start) > 22; }, 10s));
    // The key is held for a quarter of a second and then released, so the car leaves the middle
    // line but goes on towards the gate with the throttle still down.
    InputFeed::key(Key::D, true);
    game.run(0.25s);
    InputFeed::key(Key::D, false);
    // Looks up the tanks afresh at each call, so the same question serves as the condition to wait
    // for and, after the respawn, as the proof that no explosion is active any more.
    const auto blownUp = [] {
        return std::ranges::any_of(Object::findAll<game::Cistern>(),
                                   [](const game::Cistern* tank) { return tank->_explosion->isActive(); });
    };
    // Kept instead of asserted at once: the throttle is released and the picture taken even when
    // no tank blew up, which shows where the car went.
    const bool blew = game.runUntil(blownUp, 10s);
    InputFeed::key(Key::W, false);
    game.run(0.3s);
    shootIfAsked("cistern_blast");
    ASSERT_TRUE(blew);
    click("Respawn");
    game.runFrames(2);
    EXPECT_FALSE(blownUp()) << "whole again";
}

using FuelTanksLastLevel = CisternAt<content::cistern::levelCount - 1>;

TEST_F(FuelTanksLastLevel, SixNarrowGatesAreDrivenStraightThrough) {
    game.enterFromMenu();
    EXPECT_EQ(Object::findAll<game::Cistern>().size(), 12u);
    ASSERT_TRUE(game.driveToFinish());
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*game.session().ScenarioArgs->ScenarioData));
}

} // namespace
} // namespace game
