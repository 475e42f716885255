#include "content/maps/scenarios/off_road.hpp"
#include "engine/core/object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/time_limited_events_window.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/save/time_limited_events_data.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/course_driver.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/scenario_game.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

constexpr const char* scenarioName = content::off_road::sceneName;

/// A player for whom the OFF-ROAD event is running, with its car, who has played the first `place` levels of it.
GameOptions eventAt(int place) {
    GameOptions options = atLevel(scenarioName, place);
    options.save = [save = options.save](PlayerProgress& record) {
        save(record);
        record.UnlockedCars.push_back(57);
        // The woods' event is the second of the rotation: days 2 to 4.
        TimeLimitedEventsData::SetRotationStartUtc(record, WallClock::now() - 72h);
    };
    return options;
}

Transform& car() {
    return gameplayManager::instance->car->transform();
}

/// Along the course of that level of the scene, at the pace of a careful driver.
CourseDriver driverOf(int level) {
    constexpr float pace = 10; // Metres a second.
    return CourseDriver(content::off_road::courseLine(level), pace);
}

template <int Place>
class OffRoadAt : public testing::Test {
protected:
    /// From the menu's events window, in the event's car, past the flight of the level.
    void enterFromEvents() {
        startGraphicsForShots();
        game.run(1s);
        click("Events");
        game.runFrames(2);
        const auto& window = *Object::findAny<TimeLimitedEventsWindow>(Inactive::Include);
        click(window.rows().at(1)->_beginButton->object());
        game.runFrames(1);
        click("Event car");
        ASSERT_TRUE(game.reachScene(scenarioName));
        game.run(0.3s);
        ASSERT_TRUE(isTextVisible("Skip")) << "the course opens with its flight";
        game.run(3s);
        shootIfAsked(fmt::format("off_road_flight{}", place() + 1));
        click("Skip");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("km/h"); }, 5s)) << "the HUD is back";
    }

    int place() const { return game.session().ScenarioArgs->LevelIndex; }
    int level() const { return content::off_road::levelAt(place()); }

    /// Drives the course until the level is completed; false if `limit` passes first. `eachFrame` looks on.
    [[nodiscard]] bool driveToFinish(CourseDriver& driver, Seconds limit, const std::function<void()>& eachFrame = {}) {
        const int before = savedProgress(game, scenarioName);
        const bool won = game.runUntil(
            [&] {
                driver.drive();
                if (eachFrame)
                    eachFrame();
                return savedProgress(game, scenarioName) > before;
            },
            limit);
        CourseDriver::letGo();
        return won;
    }

    Game game{eventAt(Place)};
};

using OffRoad = OffRoadAt<0>;

TEST_F(OffRoad, TheFirstCourseIsWonByTheKeysAlongItsTrack) {
    enterFromEvents();
    ASSERT_EQ(place(), 0);
    ASSERT_TRUE(game.session().ScenarioArgs->TimeLimitedEvent);
    EXPECT_EQ(game.session().CurCar, 57);
    EXPECT_TRUE(GameplayUiHolder::Instance->JeepPitchDegreesView->object().isActive()) << "the off-roader's pitch";
    const content::Route line = content::off_road::courseLine(level());
    const Vec3 start = car().position();
    EXPECT_LT(distance(Vec2(start.x, start.z), Vec2(line.at(8).position.x, line.at(8).position.z)), 2)
        << "the car waits at the start of the course";

    // The crowns of the trees that line the track, each as an upright cylinder round its trunk.
    struct Crown {
        Vec2 trunk;
        float radius;
        float bottom;
        float top;
    };
    std::vector<Crown> crowns;
    for (const LodGroup* tree : Object::findAll<LodGroup>())
        if (tree->object().name == "Tree")
            if (const auto* renderer = tree->object().get<MeshRenderer>()) {
                const Bounds box = renderer->bounds();
                const Vec3 foot = tree->transform().position();
                const float scale = tree->transform().localScale().y;
                crowns.push_back(
                    {{foot.x, foot.z}, std::min(box.extents().x, box.extents().z), foot.y + scale, box.max.y});
            }
    ASSERT_GT(crowns.size(), 100u) << "the woods are lined with trees";
    // Metres between the chase camera and the nearest crown at its height, driving down the middle: a car driven
    // along either edge of the 7 m track instead must still keep it out of the needles.
    constexpr float halfTrack = 3.5f;
    float clearance = infinity;
    const auto lookFromCamera = [&] {
        const Vec3 eye = Camera::main()->transform().position();
        for (const Crown& crown : crowns)
            if (eye.y > crown.bottom && eye.y < crown.top)
                clearance = std::min(clearance, distance(Vec2(eye.x, eye.z), crown.trunk) - crown.radius);
    };

    CourseDriver driver = driverOf(level());
    ASSERT_TRUE(driveToFinish(driver, 90s, lookFromCamera));
    EXPECT_GT(driver.along(), line.length() - 30);
    EXPECT_GT(clearance, halfTrack + 1) << "the chase camera rides clear of the trees' crowns";
    shootIfAsked("off_road_finish1");
    EXPECT_EQ(savedProgress(game, scenarioName), 1);
    game.run(4s);
    ASSERT_TRUE(isTextVisible("Next level")) << "the result screen";
    ScenarioUtils::OnCompleteLevel.raise();
    game.run(1s);
    EXPECT_EQ(savedProgress(game, scenarioName), 1) << "completed once";
}

using OffRoadLast = OffRoadAt<content::off_road::levelCount - 1>;

TEST_F(OffRoadLast, ThornsSendTheCarBackAndTheLastCourseIsWonAfterThem) {
    enterFromEvents();
    ASSERT_EQ(place(), 9);
    EXPECT_EQ(level(), 9);
    const Vec3 start = car().position();
    CourseDriver driver = driverOf(level());
    // Into the thorns, where they line the track.
    ASSERT_TRUE(game.runUntil(
        [&] {
            driver.drive();
            return driver.along() > 300;
        },
        90s));
    ASSERT_TRUE(game.runUntil(
        [&] {
            driver.drive(60);
            return distance(car().position(), start) < 3;
        },
        8s))
        << "sent back to the start";
    CourseDriver::letGo();
    EXPECT_EQ(savedProgress(game, scenarioName), 9);

    CourseDriver again = driverOf(level());
    int resets = 0;
    resetButton::OnResetCar.add([&] { ++resets; });
    ASSERT_TRUE(driveToFinish(again, 180s));
    EXPECT_EQ(resets, 0) << "won in one run along the line, over the rocks in its middle";
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*game.session().ScenarioArgs->ScenarioData));
    game.run(4s);
    EXPECT_TRUE(isTextVisible("Level complete!"));
    EXPECT_TRUE(isTextVisible("Play again")) << "the last course, once more";
}

} // namespace
} // namespace game
