#include "content/maps/arena/arena.hpp"
#include "content/maps/maps.hpp"
#include "content/maps/scenarios/scenarios.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "support/child_process.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

auto IsBetween(double low, double high) {
    return testing::AllOf(testing::Ge(low), testing::Le(high));
}

[[noreturn]] void runLab(const std::vector<std::string>& arguments) {
    support::runBuiltProgram("dentworks-lab", arguments);
}

TEST(Lab, TheFirstCarMeetsItsFiguresOnTheProvingGround) {
    support::ChildProcess lab([] { runLab({"drive", "--car", "0", "--fps", "30"}); });
    ASSERT_EQ(lab.wait(), 0) << lab.output();
    const auto report = nlohmann::json::parse(lab.output());
    const auto figure = [&](const char* name) { return report.at(name).get<double>(); };

    EXPECT_EQ(figure("errors"), 0);
    EXPECT_THAT(figure("zero_to_100_s"), IsBetween(6, 14));
    EXPECT_THAT(figure("top_kmh") / figure("record_top_kmh"), IsBetween(0.85, 1.15));
    EXPECT_THAT(figure("braking_m"), IsBetween(33, 60));
    EXPECT_LT(figure("drift_m"), 1);
    EXPECT_THAT(figure("lateral_g"), IsBetween(0.7, 1.3));
    EXPECT_EQ(report.at("rolled_over"), false);
}

/// A blow off the car's middle turns it as well as stopping it, so that less of a push stops the side that was hit than
/// the car's mass alone would take: all of that threw this short car back off the wall at 30 km/h. A nose wrapped round
/// a pole off its middle touches it from the front and the side at once: stopping it along the mean of those threw
/// the car sideways at 26 km/h. The lab disarms a flying car, which took off before the wall and met it climbing.
TEST(Lab, ACrashDoesNotThrowTheCarBack) {
    const struct {
        const char *car, *test, *kmh, *off, *epm;
    } cases[] = {
        {"77", "side", "50", "0", "1"}, {"77", "frontal", "56", "0", "1"}, {"44", "pole-front", "100", "0.6", "0"}};
    for (const auto& [car, test, kmh, off, epm] : cases) {
        SCOPED_TRACE(testing::Message() << "car " << car << ", " << test << " at " << kmh << ", " << off << " m off");
        support::ChildProcess lab([&] {
            runLab({"--car", car, "--epm", epm, "crash", "--test", test, "--kmh", kmh, "--off", off});
        });
        ASSERT_EQ(lab.wait(), 0) << lab.output();
        const auto report = nlohmann::json::parse(lab.output());

        EXPECT_EQ(report.at("errors"), 0);
        EXPECT_GT(report.at("crush_m").get<double>(), 0.2);
        EXPECT_LT(report.at("rebound_kmh").get<double>(), 15);
    }
}

TEST(Lab, AFrontalCrashDentsTheCarAsDeeplyAtTenFramesASecondAsAtSixty) {
    const auto crush = [](const char* fps) {
        support::ChildProcess lab([&] { runLab({"--car", "0", "crash", "--test", "frontal", "--fps", fps}); });
        EXPECT_EQ(lab.wait(), 0) << lab.output();
        return nlohmann::json::parse(lab.output()).at("crush_m").get<double>();
    };
    EXPECT_NEAR(crush("10"), crush("60"), 0.02);
}

/// The long pickup's cab, its net's cross-sections evenly spread, let a side pole pass between two of them up to a node
/// of the windscreen, whose push tipped the car onto its side or its roof.
TEST(Lab, ASidePoleLeavesTheLongPickupOnItsWheels) {
    for (const char* off : {"0.3", "0.32", "0.36"}) {
        SCOPED_TRACE(testing::Message() << off << " m off");
        support::ChildProcess lab([&] {
            runLab({"--car", "26", "crash", "--test", "pole", "--kmh", "100", "--off", off});
        });
        ASSERT_EQ(lab.wait(), 0) << lab.output();
        const auto report = nlohmann::json::parse(lab.output());
        EXPECT_EQ(report.at("errors"), 0);
        EXPECT_LT(report.at("tilt_deg").get<double>(), 20);
    }
}

/// Each map and each scenario scene is toured on its own, so that the tours run side by side: drawn in software under
/// emulation, one level takes more than a minute.
std::vector<std::string> touredScenes() {
    std::vector<std::string> scenes;
    for (const content::FreeroamMap& map : content::freeroamMaps())
        scenes.emplace_back(map.sceneName);
    scenes.emplace_back(content::arena::sceneName);
    for (const content::ScenarioScene& scenario : content::scenarioScenes())
        if (std::ranges::find(scenes, scenario.sceneName) == scenes.end())
            scenes.emplace_back(scenario.sceneName);
    return scenes;
}

class Tour : public testing::TestWithParam<std::string> {};

TEST_P(Tour, EveryMapLoadsAndIsDrivenWithinTheDrawingBudget) {
    const std::string& scene = GetParam();
    support::ChildProcess lab([&] { runLab({"tour", "--fps", "30", "--scene", scene}); });
    ASSERT_EQ(lab.wait(), 0) << lab.output();

    std::size_t toured = 0;
    std::istringstream lines(lab.output());
    for (std::string line; std::getline(lines, line); ++toured) {
        const auto report = nlohmann::json::parse(line);
        EXPECT_EQ(report.at("scene"), scene);
        EXPECT_EQ(report.at("errors"), 0) << line;
        EXPECT_THAT(report.at("triangles").get<int>(), IsBetween(1'000, 150'000)) << line;
        EXPECT_THAT(report.at("draw_calls").get<int>(), IsBetween(10, 300)) << line;
    }
    std::size_t levels = 0;
    for (const content::ScenarioScene& scenario : content::scenarioScenes())
        if (scenario.sceneName == scene)
            levels += scenario.scenario()->Scenes().size();
    EXPECT_EQ(toured, std::max<std::size_t>(levels, 1)) << "a map once, and a scenario scene at each of its levels";
}

INSTANTIATE_TEST_SUITE_P(Lab, Tour, testing::ValuesIn(touredScenes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

TEST(Lab, TimesFramesThatAreDrawnAsTheGameDrawsThem) {
    struct Case {
        std::vector<std::string> scene;
        std::string name;
    };
    for (const auto& [scene, name] :
         {Case{{}, "one gridmap"}, Case{{"--scene", "ExtremeTrack", "--level", "2"}, "ExtremeTrack"}}) {
        support::ChildProcess lab([&] {
            std::vector<std::string> words{"--preset", "0", "frames", "--seconds", "1", "--size", "640x360"};
            words.insert(words.end(), scene.begin(), scene.end());
            runLab(words);
        });
        ASSERT_EQ(lab.wait(), 0) << lab.output();
        const auto report = nlohmann::json::parse(lab.output());
        EXPECT_EQ(report.at("errors"), 0) << name;
        EXPECT_EQ(report.at("scene"), name);
        EXPECT_EQ(report.at("size"), "640x360");
        EXPECT_GT(report.at("fps_mean").get<double>(), 0) << name;
        EXPECT_LE(report.at("fps_p5").get<double>(), report.at("fps_mean").get<double>()) << name;
        EXPECT_GE(report.at("cpu_ms").get<double>(), report.at("game_thread_ms").get<double>()) << name;
        EXPECT_GT(report.at("triangles").get<int>(), 1'000) << name << ": the scene is drawn";
    }
}

TEST(Lab, HalfAMinuteOfRandomPlayFindsNoErrorNoStuckScreenAndNoBrokenPosition) {
    // Seeds that leave the menu within the half minute: for a race of the endless road and the paint shop on a fresh
    // save, and for the accident scenario and the off-road event, through the events window, on a tester's. Should the
    // menus change, `soak --seed N --minutes 0.5` finds others.
    for (const char* save : {"fresh", "tester"}) {
        support::ChildProcess lab([save] {
            if (std::string_view(save) == "fresh")
                runLab({"soak", "--seed", "11", "--minutes", "0.5"});
            runLab({"soak", "--seed", "16", "--minutes", "0.5", "--open"});
        });
        ASSERT_EQ(lab.wait(), 0) << lab.output();
        // Warnings of the game come before it on the same stream.
        const std::string output = lab.output();
        const auto report = nlohmann::json::parse(output.substr(output.rfind("\n{") + 1));
        EXPECT_EQ(report.at("save"), save);
        EXPECT_NE(report.at("scenes"), "MainMenu") << save << ": the seed no longer leaves the menu";
        EXPECT_EQ(report.at("errors"), 0) << output;
        EXPECT_EQ(report.at("finite"), "yes");
        EXPECT_EQ(report.at("stuck"), 0) << report.at("stuck_screens");
        EXPECT_GT(report.at("actions").get<int>(), 5);
        EXPECT_GT(report.at("objects_start").get<int>(), 100) << "counted in the main menu";
        EXPECT_GT(report.at("peak_rss_mb").get<double>(), 0);
    }
}

TEST(Lab, PreparesASaveForTestersOnlyWhereThereIsNone) {
    support::TemporaryFolder folder;
    const auto prepare = [&](const char* event = nullptr) {
        support::ChildProcess lab([&] {
            if (event)
                runLab({"prepare", "--data-dir", folder.path(), "--event", event});
            runLab({"prepare", "--data-dir", folder.path()});
        });
        return lab.wait();
    };
    EXPECT_NE(prepare("HEAVY DELIVERY"), 0) << "it never takes a turn";
    ASSERT_EQ(prepare(), 0);
    const auto preparedAt = std::chrono::system_clock::now();
    EXPECT_NE(prepare(), 0);

    const support::Game game({.dataFolder = folder.path()});
    const game::PlayerProgress& record = game.progress();
    EXPECT_TRUE(record.SevenDaysRewardSettingsData.Enabled);
    EXPECT_TRUE(record.ArenaSettingsData.Active);
    EXPECT_EQ(game.context().LevelProgressService->GetFinishPointsToNextLevel(), 0);
    // Every car is open but the seven-day reward's, which the reward waits to give.
    for (const auto& car : game.context().CarsData->_carsData)
        EXPECT_EQ(game::CarUnlockResolver::IsCarUnlocked(*car, record.UnlockedCars),
                  car->ID != game::SevenDayRewardService::TANK_CAR_ID)
            << car->ID;
    EXPECT_TRUE(game.context().SevenDayRewardService->IsFeatureEnabled());

    // The off-road event has begun its turn, which the events give one another every two days.
    game::PlayerProgress copy = record;
    const game::TimeLimitedEventsData& events = copy.TimeLimitedEventsData;
    const engine::Instant then =
        engine::Instant::fromDate(1970, 1, 1) + std::chrono::floor<engine::Duration>(preparedAt.time_since_epoch());
    const auto* live = events.GetCurrentEvent(then, true, copy);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->EventName, "OFF-ROAD");
    const auto timing = events.GetEventTimingInfo(live, then, true, copy);
    EXPECT_TRUE(timing.IsActive);
    EXPECT_THAT(engine::toSeconds(timing.TimeToEnd) / 3600, support::IsBetween(46.9, 47));
}

} // namespace
