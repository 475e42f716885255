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

namespace game {
namespace {

using namespace engine;
using namespace support;

constexpr const char* scenarioName = "Cistern Scenario";

void shoot(std::string_view name) {
    if (const char* folder = std::getenv("STORY_SHOTS"))
        savePicture(std::filesystem::path(folder) / (std::string(name) + ".png"));
}

GameOptions atLevel(int level) {
    return {.scene = "MainMenu", .save = [level](PlayerProgress& record) {
                record.TotalFinishPoints = 100000;
                record.RaceProgressData.GetRaceProgress(scenarioName).Progress = level;
            }};
}

template <int Level>
class CisternAt : public testing::Test {
protected:
    void enterFromMenu() {
        if (std::getenv("STORY_SHOTS"))
            startGraphics();
        game.run(1s);
        click(scenarioName);
        game.runFrames(2);
        click("Drive");
        ASSERT_TRUE(game.reachScene(content::cistern::sceneName));
        game.run(0.3s);
        ASSERT_TRUE(isTextVisible("Skip")) << "the level opens with its flight";
        game.run(3s);
        shoot(fmt::format("cistern_flight{}", Level + 1));
        click("Skip");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("km/h"); }, 5s)) << "the HUD is back";
    }

    int savedProgress() { return game.progress().RaceProgressData.GetRaceProgress(scenarioName).Progress; }

    [[nodiscard]] bool driveToFinish() {
        const int before = savedProgress();
        InputFeed::key(Key::W, true);
        const bool won = game.runUntil([&] { return savedProgress() > before; }, 90s);
        InputFeed::key(Key::W, false);
        return won;
    }

    Game game{atLevel(Level)};
};

using FuelTanks = CisternAt<0>;

TEST_F(FuelTanks, TheFirstLevelIsWonStraightThroughItsGates) {
    enterFromMenu();
    EXPECT_EQ(Object::findAll<game::Cistern>().size(), 4u) << "two gates";
    ASSERT_TRUE(driveToFinish());
    shoot("cistern_finish");
    for (const game::Cistern* tank : Object::findAll<game::Cistern>())
        EXPECT_FALSE(tank->_explosion->isActive()) << "none was touched";
}

TEST_F(FuelTanks, ATankStruckHardBlowsUpAndStandsWholeAgainOnARespawn) {
    enterFromMenu();
    const Vec3 start = gameplayManager::instance->car->transform().position();
    InputFeed::key(Key::W, true);
    // A touch of steering short of the first gate, at 40 m, puts the car into its right-hand tank.
    ASSERT_TRUE(game.runUntil(
        [&] { return distance(gameplayManager::instance->car->transform().position(), start) > 22; }, 10s));
    InputFeed::key(Key::D, true);
    game.run(0.25s);
    InputFeed::key(Key::D, false);
    const auto blownUp = [] {
        return std::ranges::any_of(Object::findAll<game::Cistern>(),
                                   [](const game::Cistern* tank) { return tank->_explosion->isActive(); });
    };
    const bool blew = game.runUntil(blownUp, 10s);
    InputFeed::key(Key::W, false);
    game.run(0.3s);
    shoot("cistern_blast");
    ASSERT_TRUE(blew);
    click("Respawn");
    game.runFrames(2);
    EXPECT_FALSE(blownUp()) << "whole again";
}

using FuelTanksLastLevel = CisternAt<content::cistern::levelCount - 1>;

TEST_F(FuelTanksLastLevel, SixNarrowGatesAreDrivenStraightThrough) {
    enterFromMenu();
    EXPECT_EQ(Object::findAll<game::Cistern>().size(), 12u);
    ASSERT_TRUE(driveToFinish());
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*game.session().ScenarioArgs->ScenarioData));
}

} // namespace
} // namespace game
