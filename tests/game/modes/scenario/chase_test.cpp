#include "content/maps/scenarios/chase.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

constexpr const char* scenarioName = "ChaseScenario";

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

QVL_CarControllerV3& car() {
    return *gameplayManager::instance->car;
}

std::vector<ScenarioAICarBehaviour*> police() {
    return Object::findAll<ScenarioAICarBehaviour>();
}

template <int Level>
class ChaseAt : public testing::Test {
protected:
    void enterFromMenu() {
        if (std::getenv("STORY_SHOTS"))
            startGraphics();
        game.run(1s);
        click(scenarioName);
        game.runFrames(2);
        click("Drive");
        ASSERT_TRUE(game.reachScene(content::chase::sceneName));
        game.run(0.3s);
        ASSERT_TRUE(isTextVisible("Skip")) << "the level opens with its flight";
        game.run(2.5s);
        shoot(fmt::format("chase_flight{}", Level + 1));
        ASSERT_FALSE(police().empty());
        for (const ScenarioAICarBehaviour* brain : police())
            EXPECT_FALSE(brain->isEnabled()) << "the police wait for the flight";
        click("Skip");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("km/h"); }, 5s)) << "the HUD is back";
        game.runFrames(2);
        for (const ScenarioAICarBehaviour* brain : police())
            EXPECT_TRUE(brain->isEnabled()) << "and go once it is over";
    }

    int savedProgress() { return game.progress().RaceProgressData.GetRaceProgress(scenarioName).Progress; }

    /// Full throttle up the road; true once the level is completed.
    [[nodiscard]] bool driveToFinish() {
        const int before = savedProgress();
        InputFeed::key(Key::W, true);
        const bool won = game.runUntil([&] { return savedProgress() > before; }, 90s);
        InputFeed::key(Key::W, false);
        return won;
    }

    Game game{atLevel(Level)};
};

using Chase = ChaseAt<0>;

TEST_F(Chase, TheFirstLevelIsWonByOutrunningThePolice) {
    enterFromMenu();
    ASSERT_EQ(police().size(), 1u);
    const Vec3 start = car().transform().position();
    const Vec3 parked = police().front()->transform().position();
    EXPECT_LT(parked.z, start.z) << "it waits behind the car";
    game.run(3s);
    EXPECT_GT(police().front()->transform().position().z, parked.z + 10) << "and comes after it";
    shoot("chase_pursuit");
    ASSERT_TRUE(driveToFinish());
    EXPECT_EQ(savedProgress(), 1);
}

TEST_F(Chase, AWreckSendsThePoliceBackWithTheCar) {
    enterFromMenu();
    const Vec3 start = car().transform().position();
    const Vec3 parked = police().front()->transform().position();
    InputFeed::key(Key::W, true);
    game.run(5s);
    InputFeed::key(Key::W, false);
    ASSERT_GT(distance(police().front()->transform().position(), parked), 30);
    engineJoint::instance->engineKilled = true;
    ASSERT_TRUE(game.runUntil([&] { return distance(car().transform().position(), start) < 2; }, 10s))
        << "the car is respawned at the start";
    EXPECT_LT(distance(police().front()->transform().position(), parked), 1) << "and the police where they waited";
    game.run(3s);
    EXPECT_GT(distance(police().front()->transform().position(), parked), 10) << "and off again";
}

using ChaseLastLevel = ChaseAt<content::chase::levelCount - 1>;

TEST_F(ChaseLastLevel, HasFivePoliceCarsAndIsWonAtFullThrottle) {
    enterFromMenu();
    EXPECT_EQ(police().size(), 5u);
    ASSERT_TRUE(driveToFinish());
    shoot("chase_finish");
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*game.session().ScenarioArgs->ScenarioData));
}

} // namespace
} // namespace game
