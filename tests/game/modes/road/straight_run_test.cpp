/*
 * Plays the city and night roads through the real game: a level is opened from the menu, driven
 * with key presses, and judged by the saved progress, the interface and the objects on the road.
 * Driver turns the positions of traffic and bonuses into held keys once a frame, and driveToFinish
 * repeats that until the progress rises or time runs out. The city tests look at the finish, road
 * pieces, traffic rows and speed, the night tests at the countdown and its bonuses.
 */
#include "content/maps/scenarios/straight_runs.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/hud/views/scenario_views.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/modes/road/race_views.hpp"
#include "game/modes/road/time_track.hpp"
#include "game/modes/road/traffic.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/scenario_game.hpp"
#include "support/screen_fit.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;
namespace runs = content::straight_runs;

const ScenarioEntry city{.scenario = runs::citySceneName, .tile = "Endless city", .scene = runs::citySceneName};
const ScenarioEntry night{.scenario = runs::nightSceneName, .tile = "Night road", .scene = runs::nightSceneName};

Vec3 carPosition() {
    return playerCar().transform().position();
}

/// A player who presses only the car's keys: full throttle, and a lane change round the traffic ahead and onto the
/// next time bonus.
class Driver {
public:
    // Presses only the throttle; from then on steer sets all four keys again on every call, and
    // stop lets them go.
    void start() { InputFeed::key(Key::W, true); }

    /// Once a frame.
    void steer() {
        const Vec3 at = carPosition();
        // The lane with the most room ahead, keeping this one while it is clear.
        float wanted = lane;
        // Another lane is considered only when this one has under 80 m of room, and must have
        // strictly more to win. Since room is capped at 120, clear lanes tie and the first tried
        // is kept: with 50 m in lane 0 and both others clear, -3 is chosen, because 3 offers no
        // more than 120.
        if (roomAhead(lane, at) < 80)
            for (const float other : {0.f, -3.f, 3.f})
                if (roomAhead(other, at) > roomAhead(wanted, at))
                    wanted = other;
        // A bonus overrides the choice above only if its lane is clear for the whole 120 m. As
        // roomAhead never returns more than lookAhead, the comparison holds just when no car has
        // shortened the room.
        if (const auto bonus = nextBonus(at); bonus && roomAhead(*bonus, at) >= lookAhead)
            wanted = *bonus;
        lane = wanted;
        // Where the car will be in a moment, so that it does not swing past the lane.
        const float sideways = playerCar().rigid ? playerCar().rigid->velocity().x : 0;
        // Positive means the car is heading right of its lane. At x 1 and moving at -2 m/s towards
        // lane 0 this gives 1 - 1.6 = -0.6, so D is pressed against the swing before the car has
        // reached the lane.
        const float off = at.x + sideways * 0.8f - lane;
        InputFeed::key(Key::D, off < -0.4f);
        InputFeed::key(Key::A, off > 0.4f);
        // Measured in the lane just chosen, not the one being left. W and S are always opposite,
        // and at 60 km/h or less the throttle comes back even close behind a car, so the driver
        // does not brake to a standstill behind slow traffic.
        const bool closing = roomAhead(lane, at) < 30 && playerCar().speed > 60;
        InputFeed::key(Key::W, !closing);
        InputFeed::key(Key::S, closing);
    }

    void stop() {
        for (const Key key : {Key::W, Key::A, Key::D, Key::S})
            InputFeed::key(key, false);
    }

private:
    static constexpr float lookAhead = 120; ///< Metres.

    /// Metres to the nearest traffic car ahead in that lane, at most `lookAhead`.
    static float roomAhead(float x, Vec3 at) {
        float room = lookAhead;
        for (TrafficCar* traffic : Object::findAll<TrafficCar>()) {
            const Vec3 there = traffic->transform().position();
            // The 2.4 m is less than the 3 m between lanes, so a car centred in the next lane does
            // not count. One up to 5 m behind does, with its negative distance raised to 0, which
            // keeps the driver from turning into a car alongside.
            if (std::abs(there.x - x) < 2.4f && there.z > at.z - 5)
                room = std::min(room, std::max(there.z - at.z, 0.f));
        }
        return room;
    }

    // Gives the x of the nearest bonus between 2 and 90 m ahead, or nothing. One closer than 2 m
    // is already as good as reached, so the next can be aimed for.
    static std::optional<float> nextBonus(Vec3 at) {
        std::optional<Vec3> nearest;
        for (TimeBonus* bonus : Object::findAll<TimeBonus>()) {
            const Vec3 there = bonus->transform().position();
            if (there.z > at.z + 2 && (!nearest || there.z < nearest->z))
                nearest = there;
        }
        if (!nearest || nearest->z > at.z + 90)
            return {};
        return nearest->x;
    }

    // The x the driver is aiming for, not an index; it is kept between frames so that a clear lane
    // is not left without reason.
    float lane = 0;
};

/// Drives until the level is completed or the time is up; true if it was completed.
[[nodiscard]] bool driveToFinish(ScenarioGame& game, Seconds limit) {
    // Success is a rise above the progress at the start, so this works for a later level as well
    // as the first.
    const int before = game.savedProgress();
    Driver driver;
    driver.start();
    // The condition also does the driving: each time it is asked, it steers first and then looks
    // at the progress.
    const bool done = game.runUntil(
        [&] {
            driver.steer();
            return game.savedProgress() > before;
        },
        limit);
    driver.stop();
    if (!done)
        ADD_FAILURE() << "stopped at " << carPosition().x << ", " << carPosition().z << " at " << playerCar().speed
                      << " km/h";
    return done;
}

// The next piece would begin here, so this is also where the road laid so far ends.
float laidRoadEnd() {
    return EndlesRoadSpawn::_instance->nextSpawnPos.z;
}

TEST(EndlessCity, TheFirstLevelIsWonAtSixHundredMetresThroughTheTrafficAndCompletesOnce) {
    ScenarioGame game(city, 0);
    game.enterFromMenu();
    EXPECT_NEAR(carPosition().z, 0, 25) << "the car starts at the road's start";
    EXPECT_NEAR(carPosition().x, 0, 0.5f);
    EXPECT_FALSE(isTextVisible("00.0")) << "the city has no countdown";
    EXPECT_TRUE(GameplayUiHolder::Instance->StraightRaceProgressBar->object().isActive());
    // The assertion has to come before the position is read, since a level without a finish yields
    // null here.
    const auto* finish = Object::findAny<ScenarioCheckpoint>();
    ASSERT_TRUE(finish);
    EXPECT_NEAR(finish->transform().position().z, 600, 0.01f) << "the record's distance for the first level";
    EXPECT_FALSE(Object::findAll<TrafficCar>().empty()) << "traffic ahead";
    shootIfAsked("city_start");

    ASSERT_TRUE(driveToFinish(game, 60s));
    EXPECT_GT(carPosition().z, 595) << "its nose at the finish";
    EXPECT_EQ(game.savedProgress(), 1);
    shootIfAsked("city_finish");
    game.run(1s);
    // The completion event is raised a second time by hand, after the win has been saved; the
    // progress must stay at 1.
    ScenarioUtils::OnCompleteLevel.raise();
    game.run(0.5s);
    EXPECT_EQ(game.savedProgress(), 1) << "the level completes once";
}

TEST(EndlessCity, TheLastLevelHasNoFinishAndTheRoadGoesOnWithThreePiecesAtATime) {
    ScenarioGame game(city, runs::levelCount - 1);
    game.enterFromMenu();
    EXPECT_FALSE(Object::findAny<ScenarioCheckpoint>()) << "no finish";
    EXPECT_TRUE(GameplayUiHolder::Instance->InfinityIcon->isActive());
    EXPECT_FALSE(GameplayUiHolder::Instance->StraightRaceProgressBar->object().isActive());

    Driver driver;
    driver.start();
    ASSERT_TRUE(game.runUntil(
        [&] {
            driver.steer();
            return carPosition().z > 850;
        },
        60s));
    driver.stop();
    const auto& roads = EndlesRoadSpawn::_instance->activeRoads;
    EXPECT_EQ(roads.size(), 3u);
    for (std::size_t i = 1; i < roads.size(); ++i)
        EXPECT_FLOAT_EQ(roads[i]->transform().position().z - roads[i - 1]->transform().position().z, runs::pieceLength)
            << "the pieces meet end to end";
    // With three pieces lying, these two checks put the car on the first or second: past the start
    // of the front piece, yet more than a whole piece short of the end.
    EXPECT_GT(laidRoadEnd(), carPosition().z + runs::pieceLength) << "road ahead";
    EXPECT_LT(roads.front()->transform().position().z, carPosition().z) << "and road behind";
}

TEST(EndlessCity, TheTrafficDrivesInRowsOfOneFortyMetresApartUpToThreeHundredMetresAhead) {
    ScenarioGame game(city, 1);
    game.enterFromMenu();
    std::vector<float> ahead;
    // Cars level with the player or behind are left out, so that only the rows ahead are counted.
    for (TrafficCar* traffic : Object::findAll<TrafficCar>())
        if (const float gap = traffic->transform().position().z - carPosition().z; gap > 0)
            ahead.push_back(gap);
    std::ranges::sort(ahead);
    // The record's city: rows 40 m apart from 10 m ahead, one car to a row, as far as 300 m.
    ASSERT_EQ(ahead.size(), 8u);
    // Rows at 10, 50 and so on up to 10 + 7 × 40 = 290 make eight; a ninth at 330 would be past
    // the 300 m limit.
    for (std::size_t i = 1; i < ahead.size(); ++i)
        EXPECT_NEAR(ahead[i] - ahead[i - 1], 40, 0.5f);
    EXPECT_LT(ahead.back(), 300);
}

TEST(EndlessCity, ARespawnLaysTheRoadAndTheTrafficAgainFromTheStart) {
    ScenarioGame game(city, 1);
    game.enterFromMenu();
    // Takes each traffic car's x and its distance from the player, sorted so that two snapshots
    // can be compared index by index whatever order the search returns.
    const auto lanes = [] {
        std::vector<std::pair<float, float>> found;
        for (TrafficCar* traffic : Object::findAll<TrafficCar>())
            found.emplace_back(traffic->transform().position().x, traffic->transform().position().z - carPosition().z);
        std::ranges::sort(found);
        return found;
    };
    const auto first = lanes();
    Driver driver;
    driver.start();
    // Driving 500 m first moves road and traffic well on, so the match below cannot come from a
    // start that was never disturbed.
    ASSERT_TRUE(game.runUntil(
        [&] {
            driver.steer();
            return carPosition().z > 500;
        },
        40s));
    driver.stop();
    click("Respawn");
    game.runFrames(2);
    EXPECT_NEAR(carPosition().z, 0, 1);
    // The first piece begins 20 m behind the start line, so there is road under and behind the
    // car.
    EXPECT_FLOAT_EQ(EndlesRoadSpawn::_instance->activeRoads.front()->transform().position().z, -20);
    const auto again = lanes();
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_NEAR(again[i].first, first[i].first, 0.01f) << "the same lanes";
        // Looser than the check across the road, because the player and the traffic both move
        // along it before each snapshot is taken.
        EXPECT_NEAR(again[i].second, first[i].second, 1.5f) << "the same rows";
    }
}

TEST(NightRoad, TheFirstLevelIsRacedAgainstTheClockWithItsBonuses) {
    ScenarioGame game(night, 0);
    game.enterFromMenu();
    auto& clock = *TimeTrackController::s_instance->_trackTimer;
    EXPECT_FLOAT_EQ(clock.TargetTime(), 25) << "the record's time for the first level";
    // They stand at 100, 200 and on to 900 m, with none at the finish itself.
    EXPECT_EQ(Object::findAll<TimeBonus>().size(), 9u) << "every 100 m up to the finish at 1000 m";
    // The clock has already run for about half a second when the level is open, hence the three
    // neighbouring tenths.
    EXPECT_TRUE(isTextVisible("24.5") || isTextVisible("24.4") || isTextVisible("24.6"));
    shootIfAsked("night_start");

    ASSERT_TRUE(driveToFinish(game, 60s));
    // A bonus raises the target time, so anything above the initial 25 proves that at least one
    // was taken.
    EXPECT_GT(clock.TargetTime(), 25) << "bonuses taken on the way";
    EXPECT_FALSE(clock.Active()) << "the finish stops the clock";
    EXPECT_FALSE(GameplayUiHolder::Instance->TimeTrackScenarioView->TimeRoot->isActive());
}

TEST(NightRoad, TheLastLevelIsWonWithTheControlsAlone) {
    ScenarioGame game(night, runs::levelCount - 1);
    game.enterFromMenu();
    EXPECT_FLOAT_EQ(TimeTrackController::s_instance->_trackTimer->TargetTime(), 40);
    ASSERT_TRUE(driveToFinish(game, 120s));
    EXPECT_GT(carPosition().z, 2395);
    // The progress counts completed levels, so winning index levelCount - 1 brings it to
    // levelCount.
    EXPECT_EQ(game.savedProgress(), runs::levelCount);
}

TEST(NightRoad, RunningOutOfTimeRespawnsTheCarAndStartsTheClockAgain) {
    ScenarioGame game(night, 0);
    game.enterFromMenu();
    auto& clock = *TimeTrackController::s_instance->_trackTimer;
    auto& view = *GameplayUiHolder::Instance->TimeTrackScenarioView;
    InputFeed::key(Key::S, true); // Braking from the start, and so never near a bonus.
    // This clock gives the time left, so the wait is for about 15 of the 25 seconds to pass.
    ASSERT_TRUE(game.runUntil([&] { return clock.CurrentTimeRevert() < 9.9f; }, 30s));
    EXPECT_TRUE(view.HurryUpPanel->isActive()) << "hurry up under ten seconds";
    InputFeed::key(Key::S, false);
    // Time left only falls while the clock runs without bonuses, so a value over 20 after one
    // under 9.9 means it has started again. The 15 s limit covers the ten or so that remain.
    ASSERT_TRUE(game.runUntil([&] { return clock.CurrentTimeRevert() > 20; }, 15s)) << "time up restarts the clock";
    game.runFrames(2);
    EXPECT_NEAR(carPosition().z, 0, 2) << "back at the start";
    EXPECT_FALSE(view.HurryUpPanel->isActive());
    EXPECT_EQ(game.savedProgress(), 0);
}

/// On every shape of screen, the bonuses ahead on the road are seen beside the level's title as it opens, the countdown
/// and the way to the finish, never behind them, from when they come out of the distance until the car is upon them.
class NightRoadShapes : public testing::TestWithParam<ScreenShape> {};

TEST_P(NightRoadShapes, TheBonusesAheadAreSeenClearOfTheTitleTheCountdownAndTheWayToTheFinish) {
    ScenarioGame game(night, 0);
    // The shape is set before the level is entered, so that the level opens in it.
    fitScreen(GetParam());
    game.enterFromMenu();
    const GameplayUiHolder& hud = *GameplayUiHolder::Instance;
    const Object* plates[] = {hud.TimeTrackScenarioView->TimeRoot.get(), &hud.StraightRaceProgressBar->object(),
                              hud.ScenarioLevelTextView->_textRoot.get()};
    // All three must be showing at the outset; otherwise a count of no overlaps could come from
    // plates that were never there.
    for (const Object* plate : plates)
        ASSERT_TRUE(plate->isActiveInHierarchy()) << plate->name;
    constexpr float near = 20, far = 250; // Metres ahead of the camera.
    int seen = 0;
    int hidden = 0;
    Driver driver;
    driver.start();
    for (int frame = 0; frame < 600; ++frame) { // Ten seconds, past the first few bonuses.
        driver.steer();
        game.runFrames(1);
        const Transform& eye = Camera::main()->transform();
        for (const TimeBonus* bonus : Object::findAll<TimeBonus>()) {
            // Distance along the camera's view direction, so a bonus behind the camera comes out
            // negative and is skipped below.
            const float ahead = dot(bonus->transform().position() - eye.position(), eye.forward());
            const std::optional<Rect> clock = seenOnScreen(bonus->object());
            if (ahead < near || ahead > far || !clock)
                continue;
            ++seen;
            // Adds one for each plate that covers the bonus, so a single sighting can count up to
            // three times. Whether a plate is active is asked again every frame, as one that has
            // gone hides nothing.
            for (const Object* plate : plates)
                hidden +=
                    plate->isActiveInHierarchy() && clock->overlaps(plate->require<RectTransform>().boundsIn(nullptr));
        }
        if (frame == 120)
            expectTextsFit("night_road_title", GetParam());
        if (frame == 300)
            expectTextsFit("night_road_bonuses", GetParam());
    }
    driver.stop();
    // Keeps the zero below meaningful: over 600 frames this asks for more than one and a half
    // bonuses a frame on average.
    EXPECT_GT(seen, 1000) << "several bonuses in every frame";
    EXPECT_EQ(hidden, 0) << "of " << seen << " sightings";
}

INSTANTIATE_TEST_SUITE_P(Shapes, NightRoadShapes, testing::ValuesIn(screenShapes), shapeName);

TEST(EndlessCity, TheRunStartsAtSpeedAndARespawnSendsTheCarOffAgain) {
    ScenarioGame game(city, 0);
    game.enterFromMenu();
    EXPECT_GT(playerCar().rigid->velocity().z, 15) << "launched at 20 m/s, and coasting since";
    // Lets the car roll away from the start, so that the respawn has a position and a speed to
    // restore.
    game.run(3s);
    click("Respawn");
    game.runFrames(2);
    EXPECT_NEAR(playerCar().rigid->velocity().z, 20, 1);
    EXPECT_NEAR(carPosition().z, 0, 2);
}

TEST(EndlessCity, AboveOneHundredAndEightyTheHighSpeedTimeRunsUntilTheCarSlows) {
    ScenarioGame game(city, 0);
    game.enterFromMenu();
    // Returns the first visible text that begins with the label, or an empty string when the high
    // speed time is not shown.
    const auto speedText = [] {
        for (const std::string& text : visibleTexts())
            if (text.starts_with("High speed"))
                return text;
        return std::string();
    };
    EXPECT_EQ(speedText(), "");
    // The velocity is set again before every frame so that the car cannot slow down: 55 m/s is 198
    // km/h, and 72 frames at 60 a second are 1.2 s.
    for (int frame = 0; frame < 72; ++frame) { // 1.2 s at 198 km/h, as a fast car on a long straight.
        playerCar().rigid->setVelocity({0, 0, 55});
        game.runFrames(1);
    }
    const std::string shown = speedText();
    EXPECT_TRUE(shown.starts_with("High speed 01.") || shown.starts_with("High speed 00.")) << shown;
    shootIfAsked("endless_city_high_speed");
    // 20 m/s is 72 km/h, far below the 180 needed to keep the time showing.
    playerCar().rigid->setVelocity({0, 0, 20});
    game.run(0.5s);
    EXPECT_EQ(speedText(), "");
}

TEST(NightRoad, TheTimeUpPanelTriesAgainWithARespawn) {
    ScenarioGame game(night, 0);
    game.enterFromMenu();
    int resets = 0;
    resetButton::OnResetCar.add([&] { ++resets; });
    // Nothing in the run opens it: its countdown respawns the car by itself.
    Object& panel = *Object::findByName("Time up", Inactive::Include);
    // The panel starts inactive, which is why the search above has to include inactive objects.
    EXPECT_FALSE(panel.isActive());
    panel.setActive(true);
    // Time is stopped by hand as the panel opens, so the scale of 1 at the end shows that the
    // button sets it running again.
    Time::setScale(0);
    game.runFrames(1);
    EXPECT_TRUE(isTextVisible("Time's up!"));
    shootIfAsked("night_road_time_up");
    click("Try again");
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(panel.isActive());
    EXPECT_EQ(Time::scale(), 1);
}

} // namespace
} // namespace game
