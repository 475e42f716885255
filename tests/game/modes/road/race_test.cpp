/*
 * Plays the duel and the pack race from the menu to victory or defeat, steering through key input
 * as a player would. Most tests enter a level, run frames until a condition or a time limit is
 * met, and then read the saved progress, the panels and the positions of the cars. The last two
 * fixtures repeat the races' views on every screen shape and count the frames in which marks,
 * plates, title or car overlap.
 */
#include "content/maps/scenarios/bot_races.hpp"
#include "engine/core/function_ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/markers.hpp"
#include "game/hud/views/scenario_views.hpp"
#include "game/modes/road/race.hpp"
#include "game/modes/road/race_bots.hpp"
#include "game/modes/road/race_views.hpp"
#include "game/modes/road/traffic.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/scenario_game.hpp"
#include "support/screen_fit.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;
namespace races = content::bot_races;

// Asks for the player's car at each call and keeps no reference, so it also holds after a car
// change.
Vec3 carPosition() {
    return playerCar().transform().position();
}

const ScenarioEntry duel{.scenario = races::duelSceneName, .tile = "Duel", .scene = races::duelSceneName};
const ScenarioEntry pack{.scenario = races::packSceneName, .tile = "Survival run", .scene = races::packSceneName};

bool defeatShows() {
    return GameplayUiHolder::Instance->RaceWithBotScenatioPanelsView->defeat->isActive();
}

/// Full throttle in the middle lane, round whatever blocks it.
bool driveUntil(Game& game, FunctionRef<bool()> done, Seconds limit) {
    // Held for the whole drive; the condition below, asked again as the game runs, only steers.
    InputFeed::key(Key::W, true);
    const bool reached = game.runUntil(
        [&] {
            // The sideways speed is needed below to see where the car is drifting.
            const float sideways = playerCar().rigid->velocity().x;
            float lane = 0;
            // Lanes are tried in order of preference, the middle first. If all three are blocked,
            // the lane stays at 0.
            for (const float other : {0.f, -3.f, 3.f}) {
                bool blocked = false;
                // A lane is blocked by traffic within 2.4 m of its centre, from 5 m behind the car
                // to 80 m ahead. A car at x 3 blocks the lane at 3 but leaves the middle free, and
                // one just passed still counts until it is clear.
                for (TrafficCar* traffic : Object::findAll<TrafficCar>())
                    blocked |= std::abs(traffic->transform().position().x - other) < 2.4f &&
                               traffic->transform().position().z > carPosition().z - 5 &&
                               traffic->transform().position().z < carPosition().z + 80;
                if (!blocked) {
                    lane = other;
                    break;
                }
            }
            // Steers by where the car will be in 0.8 s, which keeps it from swinging past the
            // lane. At x 1, moving at -1 m/s towards lane 0, this is 1 - 0.8 = 0.2: inside the 0.4
            // m band, so neither key is pressed.
            const float off = carPosition().x + sideways * 0.8f - lane;
            InputFeed::key(Key::D, off < -0.4f);
            InputFeed::key(Key::A, off > 0.4f);
            return done();
        },
        limit);
    // Released on a timeout as well, since a key stays down until it is fed as up.
    for (const Key key : {Key::W, Key::A, Key::D})
        InputFeed::key(key, false);
    return reached;
}

TEST(Duel, TheFirstLevelIsWonByKeepingTheLeadAndCompletesOnce) {
    ScenarioGame game(duel, 0);
    game.enterFromMenu();
    ASSERT_EQ(Object::findAll<Enemy>().size(), 1u) << "one bot";
    EXPECT_NEAR(Object::findAny<Enemy>()->_maxSpeed, 200, 0.01f) << "tuned by the record for the first level";
    EXPECT_TRUE(GameplayUiHolder::Instance->RaceWithBotScenarioSlidersView->object().isActive());
    EXPECT_TRUE(GameplayUiHolder::Instance->BotMarkerView->object().isActive()) << "pointing at the bot";
    EXPECT_FALSE(GameplayUiHolder::Instance->CheckpointMarkerView->object().isActive()) << "the duel has no finish";
    const Enemy& bot = *Object::findAny<Enemy>();
    const RaceWithBotScenarioSlidersView& sliders = *GameplayUiHolder::Instance->RaceWithBotScenarioSlidersView;
    // A budget starts full, at 1, and the least value seen is kept.
    float fastest = 0, offItsLane = 0, botBudgetLeast = 1;
    ASSERT_TRUE(driveUntil(
        game,
        [&] {
            const float kmh = length(bot._rigidbody->velocity()) * 3.6f;
            fastest = std::max(fastest, kmh);
            // The lane is judged only once the bot is well above its starting speed, so the first
            // moments of the race are left out.
            if (kmh > 90)
                offItsLane = std::max(offItsLane, std::abs(bot.transform().position().x - 3));
            botBudgetLeast = std::min(botBudgetLeast, sliders.sliderBot->value());
            // Progress is saved only when the level is won, so a defeat would run into the time
            // limit.
            return game.savedProgress() > 0;
        },
        60s));
    EXPECT_GT(fastest, 100) << "the bot raced, from the 72 km/h it started at";
    EXPECT_LT(offItsLane, 0.2f) << "in its own lane all the way";
    EXPECT_LT(botBudgetLeast, 0.1f) << "the bot's slider ran down to nothing while the player led";
    EXPECT_TRUE(GameplayUiHolder::Instance->RaceWithBotScenatioPanelsView->victory->isActive());
    EXPECT_FALSE(GameplayUiHolder::Instance->RaceWithBotScenarioSlidersView->object().isActive());
    // The player's own budget runs out later still: it must not count against a race that is over.
    game.run(15s);
    // Exactly 1: the fifteen seconds after the victory neither complete the level again nor undo
    // it.
    EXPECT_EQ(game.savedProgress(), 1);
    EXPECT_FALSE(defeatShows());
}

TEST(Duel, StandingStillLosesAndTheRaceStartsAgainTwoSecondsLater) {
    ScenarioGame game(duel, 0);
    game.enterFromMenu();
    // Held to keep the car from rolling on from its start, so that the bot takes the lead.
    InputFeed::key(Key::S, true);
    ASSERT_TRUE(game.runUntil([] { return defeatShows(); }, 30s)) << "the player's budget runs out behind the bot";
    InputFeed::key(Key::S, false);
    // The flag is set by a defeat too, not just by a victory, and is cleared when the race starts
    // again.
    EXPECT_TRUE(game.session().IsScenarioLevelCompleted) << "no respawn during the defeat";
    EXPECT_FALSE(GameplayUiHolder::Instance->MainCanvas->isEnabled());
    // Still within the two seconds that the panel stays up.
    game.run(1.5s);
    EXPECT_TRUE(defeatShows());
    ASSERT_TRUE(game.runUntil([] { return !defeatShows(); }, 2s));
    // Gives the restart its frames before the state and the positions are read.
    game.runFrames(2);
    EXPECT_FALSE(game.session().IsScenarioLevelCompleted);
    EXPECT_TRUE(GameplayUiHolder::Instance->MainCanvas->isEnabled());
    EXPECT_NEAR(carPosition().z, 0, 2) << "back at the start";
    EXPECT_NEAR(Object::findAny<Enemy>()->transform().position().z, 0, 2) << "and the bot too";
    EXPECT_EQ(game.savedProgress(), 0);
}

TEST(Duel, ACarChangeStartsTheRaceAgainWithTheNewCarSettingOffBesideTheBot) {
    ScenarioGame game(duel, 0);
    game.enterFromMenu();
    const Enemy& bot = *Object::findAny<Enemy>();
    InputFeed::key(Key::W, true);
    game.run(8s);
    InputFeed::key(Key::W, false);
    // Without this distance, being "back at the start" would prove nothing.
    ASSERT_GT(carPosition().z, 150);

    constexpr int newCar = 8;
    gameplayManager::instance->OpenCarSelection();
    // Lets the selection open before a car is picked from it.
    game.runFrames(2);
    gameplayManager::instance->loadNewCar(newCar);
    game.run(0.5s);
    EXPECT_EQ(game.session().CurCar, newCar);
    // The car has been under way again for half a second, so it is near the start rather than on
    // it: at 72 km/h, or 20 m/s, that is 10 m.
    EXPECT_LT(carPosition().z, 15) << "back at the start";
    EXPECT_GT(carPosition().y, -1) << "on the road";
    // Read through the manager, which holds the new car by now.
    const float kmh = length(gameplayManager::instance->car->rigid->velocity()) * 3.6f;
    EXPECT_GT(kmh, 50) << "launched as after a respawn, as the bot is";
    EXPECT_LT(bot.transform().position().z, 25);
    EXPECT_FALSE(defeatShows());
}

TEST(Duel, TheLastLevelIsWonToo) {
    // Levels count from 0 while progress counts completed levels, so winning level duelLevels - 1
    // saves duelLevels.
    ScenarioGame game(duel, races::duelLevels - 1);
    game.enterFromMenu();
    ASSERT_TRUE(driveUntil(
        game, [&] { return game.savedProgress() >= races::duelLevels; }, 90s));
}

TEST(RaceAgainstSeveral, TheFirstLevelIsWonAtItsFinish) {
    ScenarioGame game(pack, 0);
    game.enterFromMenu();
    // The number of bots is compared with the level's own record, so it follows a change of the
    // settings.
    EXPECT_EQ(Object::findAll<Enemy>().size(),
              game.progress().MultipleBotSettingsData.multipleBotsLevelHolder.levelSettings[0].botSettings.size());
    const auto* finish = Object::findAny<MultipleBotsFinishTrigger>();
    ASSERT_TRUE(finish);
    EXPECT_NEAR(finish->transform().position().z, 1000, 0.01f) << "the record's distance for level 0";
    const GameplayUiHolder& hud = *GameplayUiHolder::Instance;
    EXPECT_TRUE(hud.RaceWithBotScenarioSlidersView->object().isActive()) << "the lead is tracked here too";
    EXPECT_TRUE(hud.BotMarkerView->object().isActive());
    ASSERT_TRUE(hud.CheckpointMarkerView->object().isActive());
    EXPECT_EQ(hud.CheckpointMarkerView->_marker->target.get(), &finish->transform()) << "the arrow points at it";
    // Its budgets never run out: the sliders, which show what is left of them, stay full.
    ASSERT_TRUE(driveUntil(
        game, [] { return carPosition().z > 400; }, 30s));
    EXPECT_EQ(hud.RaceWithBotScenarioSlidersView->sliderPlayer->value(), 1);
    EXPECT_EQ(hud.RaceWithBotScenarioSlidersView->sliderBot->value(), 1);
    // Stops at a defeat as well: a lost race then fails at the check below instead of waiting out
    // the limit.
    ASSERT_TRUE(driveUntil(
        game, [&] { return game.savedProgress() > 0 || defeatShows(); }, 90s));
    EXPECT_EQ(game.savedProgress(), 1) << "won, not lost at the finish";
}

TEST(RaceAgainstSeveral, ABotAtTheFinishFirstMakesItALossAndTheRaceStartsAgain) {
    ScenarioGame game(pack, 0);
    game.enterFromMenu();
    // Behind the bots at a crawl, in the middle lane, which is the player's own.
    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil(
        [&] {
            // Throttle on below 70 and off above it holds the car near that speed, slow enough for
            // the bots to stay ahead.
            InputFeed::key(Key::W, playerCar().speed < 70);
            return defeatShows();
        },
        90s));
    InputFeed::key(Key::W, false);
    EXPECT_EQ(game.savedProgress(), 0);
    // Trailing all the way spent no budget: the loss is the finish's, where a bot is.
    const float finishZ = Object::findAny<MultipleBotsFinishTrigger>()->transform().position().z;
    // The race runs towards positive z, so the bot with the largest z leads.
    float leader = 0;
    for (const Enemy* bot : Object::findAll<Enemy>())
        leader = std::max(leader, bot->transform().position().z);
    // A bot may have been stopped or moved slightly by the time it is read, hence the 5 m.
    EXPECT_GT(leader, finishZ - 5);
    EXPECT_FALSE(GameplayUiHolder::Instance->RaceWithBotScenarioSlidersView->object().isActive());
    ASSERT_TRUE(game.runUntil([] { return !defeatShows(); }, 3s));
    game.runFrames(2);
    // The restart puts the car back even though the race ended at the finish and not by a budget.
    EXPECT_NEAR(carPosition().z, 0, 2) << "back at the start";
    EXPECT_FALSE(GameplayUiHolder::Instance->RaceWithBotScenarioSlidersView->object().isActive())
        << "a race lost at its finish leaves its sliders off";
}

TEST(RaceAgainstSeveral, TheFinishsMarkFadesWhileTheLeadingBotsLiesOverIt) {
    ScenarioGame game(pack, 0);
    game.enterFromMenu();
    const GameplayUiHolder& hud = *GameplayUiHolder::Instance;
    const RectTransform& finish = *hud.CheckpointMarkerView->_marker->markerRoot;
    const RectTransform& bot = *hud.BotMarkerView->_marker->pointer;
    const CanvasGroup* fade = finish.object().get<CanvasGroup>();
    // The fade is read in every frame below, so the mark must have a group for its alpha.
    ASSERT_TRUE(fade);
    // Behind the bots at a crawl, so that they draw away up the straight towards the finish.
    int covered = 0;
    // Frames of both kinds are counted, to show afterwards that each case was met.
    int clear = 0;
    InputFeed::key(Key::W, true);
    const bool ended = game.runUntil(
        [&] {
            InputFeed::key(Key::W, playerCar().speed < 70);
            // An overlap with a hidden mark means nothing, so such frames are not checked.
            if (finish.object().isActiveInHierarchy() && bot.object().isActiveInHierarchy()) {
                // Both bounds are taken in the same space, although the marks have different
                // parents.
                const bool overlap = finish.boundsIn(nullptr).overlaps(bot.boundsIn(nullptr));
                // The alpha must match the overlap in the same frame: 0.25 when covered and 1 when
                // clear, with no values between.
                EXPECT_FLOAT_EQ(fade->alpha(), overlap ? 0.25f : 1) << "frame " << covered + clear;
                (overlap ? covered : clear) += 1;
            }
            return defeatShows() || covered > 60;
        },
        90s);
    InputFeed::key(Key::W, false);
    EXPECT_TRUE(ended);
    // Tells the two ways of ending apart: a defeat before enough covered frames also ends the run.
    EXPECT_GT(covered, 60) << "the bot's mark came to lie over the finish's";
    // Without a clear frame the full alpha would never have been checked.
    EXPECT_GT(clear, 0);
}

TEST(RaceAgainstSeveral, TheBotsBehindGoRoundACarThatDawdlesAtTheStart) {
    // The second level starts a bot behind the player, whose own lane is blocked by the bot ahead of it.
    ScenarioGame game(pack, 1);
    game.enterFromMenu();
    float fastest = 0;
    // The condition doubles as a sampler of the speed in each frame. It must stay false, so that
    // the full 6 s are watched.
    EXPECT_FALSE(game.runUntil(
        [&] {
            fastest = std::max(fastest, length(playerCar().rigid->velocity()) * 3.6f);
            return defeatShows();
        },
        6s));
    EXPECT_LT(fastest, 65) << "left to roll from its start at 60 km/h, nobody shoves it from behind";
    // A push too gentle to show in the speed would still cost some part its health.
    for (const auto& part : CollisionManager::instance->allCloth)
        EXPECT_GT(part->currentHealth, 0.95f) << part->name();
}

TEST(RaceAgainstSeveral, TheLastLevelIsWonAtItsFinish) {
    ScenarioGame game(pack, races::packLevels - 1);
    game.enterFromMenu();
    // A defeat ends the drive too, and the progress below tells which it was.
    ASSERT_TRUE(driveUntil(
        game, [&] { return game.savedProgress() >= races::packLevels || defeatShows(); }, 90s));
    EXPECT_EQ(game.savedProgress(), races::packLevels);
}

/// The pack race's opening, on every shape of screen: the level's title, the sliders and the marks over the finish and
/// the leading bot each have room of their own.
class RaceOpening : public testing::TestWithParam<ScreenShape> {};

TEST_P(RaceOpening, TheLevelTitleTheSlidersAndTheMarksDoNotOverlap) {
    ScenarioGame game(pack, 0);
    // The shape is set before the race is entered, so its views open at that size.
    fitScreen(GetParam());
    game.enterFromMenu();
    const GameplayUiHolder& hud = *GameplayUiHolder::Instance;
    const Object& title = *hud.ScenarioLevelTextView->_textRoot;
    const Object& sliders = hud.RaceWithBotScenarioSlidersView->object();
    const Object& finishMark = hud.CheckpointMarkerView->_marker->markerRoot->object();
    const Object& botPointer = hud.BotMarkerView->_marker->pointer->object();
    // The title comes in a moment after the race is entered, so it is waited for.
    ASSERT_TRUE(game.runUntil([&] { return title.isActive(); }, 2s));
    // A view that is hidden, by itself or by a parent, takes no room and cannot overlap.
    const auto overlapsTitle = [&](const Object& view) {
        return view.isActiveInHierarchy() && title.require<RectTransform>().boundsIn(nullptr).overlaps(
                                                 view.require<RectTransform>().boundsIn(nullptr));
    };
    const Transform& messages = *hud.MsgParent;
    const auto aMessageOverlapsTitle = [&] {
        for (int i = 0; i < messages.childCount(); ++i) {
            const Transform& message = messages.child(i);
            // These two children only mark where messages go; they are not messages, so their
            // bounds do not count.
            const bool isPlace = &message == hud.MsgMissionPos.get() || &message == hud.MsgIngamePos.get();
            if (!isPlace && overlapsTitle(message.object()))
                return true;
        }
        return false;
    };
    int overlapping = 0;
    int frames = 0;
    int withMessage = 0;
    // From the title's way in to its way out, with the cinematic switch's message of the start.
    while (title.isActive() && frames < 600) {
        // Adds at most 1 a frame, however many of the four lie over the title, so the total is a
        // number of frames.
        overlapping +=
            overlapsTitle(sliders) || overlapsTitle(finishMark) || overlapsTitle(botPointer) || aMessageOverlapsTitle();
        withMessage += isTextVisible("Cinematic crashes on");
        // The texts are checked once, at frame 50, while the title is up; the count after the loop
        // makes sure that frame was reached.
        if (++frames == 50)
            expectTextsFit("race_opening", GetParam());
        game.runFrames(1);
    }
    EXPECT_GT(frames, 50);
    // The message has to be there for a good part of the time, or its lack of overlap would prove
    // nothing.
    EXPECT_GT(withMessage, 50);
    EXPECT_EQ(overlapping, 0) << "of " << frames << " frames";
    game.runFrames(2);
    EXPECT_TRUE(finishMark.isActiveInHierarchy()) << "once the title has gone";
    EXPECT_TRUE(botPointer.isActiveInHierarchy()) << "once the title has gone too";
}

// One run for each shape, named after it.
INSTANTIATE_TEST_SUITE_P(Shapes, RaceOpening, testing::ValuesIn(screenShapes), shapeName);

/// Once a race is under way, on every shape of screen: the marks over the finish and over the leading bot stay clear
/// of the race's plates and of the player's car.
class RaceMarks : public testing::TestWithParam<ScreenShape> {
protected:
    /// Over three seconds after the level's title has gone, the frames in which the mark shows beside the plates.
    void expectClearOfThePlatesAndTheCar(const ScenarioEntry& race, std::string_view name,
                                         FunctionRef<const Object&(const GameplayUiHolder&)> mark,
                                         bool fullThrottle = false) {
        // Each call plays its own game from the menu, so nothing carries over between shapes or
        // marks.
        ScenarioGame game(race, 0);
        fitScreen(GetParam());
        game.enterFromMenu();
        const GameplayUiHolder& hud = *GameplayUiHolder::Instance;
        const Object& title = *hud.ScenarioLevelTextView->_textRoot;
        const Object& sliders = hud.RaceWithBotScenarioSlidersView->object();
        // The mark is given as a function because the interface it is picked from exists only once
        // the game is running.
        const Object& marker = mark(hud);
        ASSERT_TRUE(game.runUntil([&] { return title.isActive(); }, 2s));
        // Pressed while the title still shows, so a car at full throttle has passed the bots by
        // the time counting starts.
        InputFeed::key(Key::W, fullThrottle);
        ASSERT_TRUE(game.runUntil([&] { return !title.isActive(); }, 10s));
        int shown = 0;
        int overPlates = 0;
        int overCar = 0;
        for (int frame = 0; frame < 180; ++frame) {
            game.runFrames(1);
            // Frames count only when both the mark and the plates are visible.
            const bool both = marker.isActiveInHierarchy() && sliders.isActiveInHierarchy();
            const Rect markRect = marker.require<RectTransform>().boundsIn(nullptr);
            shown += both;
            overPlates += both && markRect.overlaps(sliders.require<RectTransform>().boundsIn(nullptr));
            // There is no rectangle when the car is not seen on screen, and such a frame cannot
            // count as an overlap.
            const std::optional<Rect> car = seenOnScreen(playerCar().object());
            overCar += both && car && markRect.overlaps(*car);
        }
        InputFeed::key(Key::W, false);
        // Two thirds of the 180 frames must show the mark, or the zeros below would hold for a
        // mark that never appeared.
        EXPECT_GT(shown, 120);
        EXPECT_EQ(overPlates, 0) << "of " << shown << " frames";
        EXPECT_EQ(overCar, 0) << "of " << shown << " frames";
        expectTextsFit(name, GetParam());
    }
};

TEST_P(RaceMarks, TheDuelsBotPulledAheadOfAStandingCar) {
    // The return type is written out because a deduced one would drop the reference and return an
    // Object by value.
    expectClearOfThePlatesAndTheCar(duel, "race_marks_duel", [](const GameplayUiHolder& hud) -> const Object& {
        return hud.BotMarkerView->_marker->pointer->object();
    });
}

// The leading bot is behind the camera, and its mark is mirrored: straight behind is low in the middle.
TEST_P(RaceMarks, ThePacksBotsLeftBehind) {
    // The last argument holds the throttle down, which takes the player past the pack.
    expectClearOfThePlatesAndTheCar(
        pack, "race_marks_behind",
        [](const GameplayUiHolder& hud) -> const Object& { return hud.BotMarkerView->_marker->pointer->object(); },
        true);
}

// Without throttle the car stays behind, and the finish lies straight up the road, where its mark
// could meet the plates or the car.
TEST_P(RaceMarks, ThePacksFinishStraightAhead) {
    expectClearOfThePlatesAndTheCar(pack, "race_marks_pack", [](const GameplayUiHolder& hud) -> const Object& {
        return hud.CheckpointMarkerView->_marker->markerRoot->object();
    });
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaceMarks, testing::ValuesIn(screenShapes), shapeName);

} // namespace
} // namespace game
