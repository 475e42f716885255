/*
 * Plays the arena scenario from the menu to its win and checks what the HUD, the saved progress
 * and the scene show on the way. The counting tests deal blows straight to the bots' health
 * controllers, while the long ones let Rammer drive the car by its keys. In those, the fixture
 * listens to the static death event and sorts each death into Causes, whose total tells the Rammer
 * when to stop. A ScenarioGame must be taken through enterFromMenu() before a test looks for bots,
 * pools or the player's car. One test needs no menu, for it builds the level switcher and disabler
 * by hand.
 */
#include "content/maps/scenarios/arena_scenario.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/features/small_buttons.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/modes/arena/arena_scenario.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/damage_calculator.hpp"
#include "game/modes/arena/lava.hpp"
#include "game/modes/arena/level_gadgets.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_content.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/scenario_game.hpp"

#include <fmt/format.h>

#include <set>

namespace game {
namespace {

using namespace engine;
using namespace support;

const ScenarioEntry arenaRampage{
    .scenario = "ArenaScenario", .tile = "Arena rampage", .scene = content::arena_scenario::sceneName};

// The list is taken afresh at each call, since bots come and go between runs. It may still hold a
// wreck that has died but not yet left, so a caller that needs a live bot checks IsAlive() itself.
std::vector<BotManager*> botsInPlay() {
    return Object::findAll<BotManager>();
}

/// Destroys one bot in play, as a blow that takes all its hit points would.
void destroyABot() {
    for (BotManager* bot : botsInPlay())
        if (bot->healthController().IsAlive()) {
            // The null source credits nobody, yet such a death still raises the HUD's count. The
            // amount is far above a bot's hit points, so one blow is enough.
            bot->healthController().TakeDamage(100000, nullptr);
            // One bot a call, so that each call adds one to the count; with no bot alive the call
            // does nothing.
            return;
        }
}

class ArenaScenario : public testing::Test {
protected:
    // Ends with the HUD on screen, whether or not a "Skip" button came up first.
    // ASSERT_NO_FATAL_FAILURE is needed around the inner call because a fatal failure in a called
    // function ends that function alone.
    void enterFromMenu() {
        ASSERT_NO_FATAL_FAILURE(game.enterFromMenu());
        if (isTextVisible("Skip"))
            click("Skip");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("km/h"); }, 5s)) << "the HUD is back";
    }

    // The second argument is the zero-based level index, which the session then reports as
    // LevelIndex. A new fixture, and so a new game, is made for each test.
    ScenarioGame game{arenaRampage, 0};
};

TEST_F(ArenaScenario, TenDestroyedBotsWinTheLevelOnceAndTheNextLevelIsHeard) {
    enterFromMenu();
    ASSERT_EQ(game.session().ScenarioArgs->LevelIndex, 0);
    EXPECT_TRUE(isTextVisible("0 / 10"));

    // The first level opens on two pyramids of three parked cars, which count toward the five in play.
    std::vector<BotManager*> bots = botsInPlay();
    // Two pyramids of three make six, already above the five, so no further bot has joined them.
    EXPECT_EQ(bots.size(), 6u);
    for (BotManager* bot : bots)
        EXPECT_FALSE(bot->object().require<AICarController>().isEnabled()) << "parked until woken";
    // One second beyond the ten that the parked cars sleep.
    game.run(11s);
    for (BotManager* bot : botsInPlay())
        EXPECT_TRUE(bot->object().require<AICarController>().isEnabled()) << "awake after ten seconds";

    // Three deaths first, to see the count move while nothing is saved yet; the second loop adds
    // the other seven, 3 + 7 = 10.
    for (int i = 0; i < 3; ++i) {
        destroyABot();
        game.run(3.5s); // The wreck smokes, then the death counts.
    }
    EXPECT_TRUE(isTextVisible("3 / 10"));
    EXPECT_EQ(game.savedProgress(), 0);
    for (int i = 3; i < 10; ++i) {
        destroyABot();
        game.run(3.5s);
    }
    EXPECT_EQ(game.savedProgress(), 1) << "the tenth completes the level";
    game.run(1.2s);
    EXPECT_TRUE(isTextVisible("Arena cleared!")) << "the banner swells in after a second";

    // A death after the win changes nothing.
    destroyABot();
    // As long a wait as each counted death had, so a late count would have shown by now.
    game.run(3.5s);
    EXPECT_EQ(game.savedProgress(), 1);

    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Next level"); }, 15s)) << "the result screen";
    click("Next level");
    // The index is awaited before the HUD, since a speed readout alone could still belong to the
    // level just won.
    ASSERT_TRUE(game.runUntil([&] { return game.session().ScenarioArgs->LevelIndex == 1; }, 10s));
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("km/h"); }, 15s));
    game.run(1s);
    EXPECT_FALSE(Audio::isSuspended()) << "the second level is not silent";
    shootIfAsked("arena_scenario_lava", {-14, 5, -16}, {-22, 0, -8});
    EXPECT_TRUE(isTextVisible("0 / 10"));
    EXPECT_EQ(botsInPlay().size(), 6u) << "the pyramids of the record's level, which is always the first";
}

// The ramp is handed to both the switcher, which shows the level's content, and the disabler,
// which hides it. If the entry point ran them the other way round, the ramp would end hidden.
TEST(ArenaScenarioStart, HidesWhatTheLevelLacksBeforeItShowsWhatItHas) {
    Object* ramp = nullptr;
    Game game({.build = [&ramp] {
        GameContext::Instance->SessionData.ScenarioArgs = ScenarioArgs::Builder().Build();
        // The same number as _level in the content and spawn point entries below, so both belong
        // to the level being started.
        GameContext::Instance->SessionData.ScenarioArgs->LevelIndex = 1;
        ramp = &Object::create("Ramp");
        Object& place = Object::create("Level 1 start");
        const std::vector<ScenarioContent> contents{{._level = 1, ._content = {*ramp}}};
        Object& rules = Object::create("Rules");
        auto& switcher = rules.add<ScenarioContentSwitcher>();
        switcher._scenarioContents = contents;
        switcher._spawnPointPositions = {{._level = 1, ._spawnPoint = place}};
        switcher._spawnPoint = rules.addChild("Spawn").transform();
        switcher._displayMode = SwitchScenarioMode::Sequential;
        auto& disabler = rules.add<ScenarioContentDisabler>();
        disabler._scenarioContents = contents;
        auto& entry = rules.add<ArenaScenarioEntryPoint>();
        entry._scenarioContentSwitcher = switcher;
        entry._scenarioContentDisabler = disabler;
    }});
    game.runFrames(2);
    EXPECT_TRUE(ramp->isActive()) << "the ramp that the disabler hid is the level's, and shows";
}

// Looked up through the gameplay manager at each call, so it may be used only once a scene with
// that manager and a car is in play.
QVL_CarControllerV3& playerCar() {
    return *gameplayManager::instance->car;
}

TEST(ArenaScenarioGadgets, ARamPickUpFixesARamToTheCarForSixteenSecondsAndComesBack) {
    ScenarioGame game(arenaRampage, 0);
    game.enterFromMenu();
    auto& pickup = *Object::findAny<ArenaBonusActivator>();
    const Vec3 at = pickup.transform().position();
    // Six metres behind the pick-up along z with no rotation, so the car faces +z and holding W
    // alone takes it through.
    playerCar().placeAtRest({at + Vec3(0, 0.5f, -6), {1, 0, 0, 0}});
    InputFeed::key(Key::W, true);
    ASSERT_TRUE(game.runUntil([&] { return pickup.SpawnedBonus() != nullptr; }, 5s)) << "driven through";
    InputFeed::key(Key::W, false);
    Object& ram = *pickup.SpawnedBonus();
    EXPECT_EQ(ram.transform().parent(), playerCar().COM.get()) << "on the car's centre of mass";
    game.run(0.6s);
    EXPECT_EQ(pickup.transform().localScale(), Vec3(0)) << "the pick-up has shrunk away";
    const Transform& car = playerCar().transform();
    shootIfAsked("arena_scenario_ram", car.position() + car.forward() * 7.f + Vec3(2, 1.5f, 0), car.position());
    // 0.6 s and 15 s make 15.6 s since the ram appeared, just short of its sixteen; the 1.5 s that
    // follow make 17.1 s, past its end.
    game.run(15s);
    EXPECT_TRUE(pickup.SpawnedBonus());
    game.run(1.5s);
    EXPECT_FALSE(pickup.SpawnedBonus()) << "the ram is gone after sixteen seconds";
    EXPECT_FALSE(pickup.IsCooldown()) << "and the pick-up is back";
    EXPECT_EQ(pickup.transform().localScale(), Vec3(1));
}

TEST(ArenaScenarioGadgets, TheSecondLevelsCrashCartsChargeThePlayerOnlyWithinReach) {
    ScenarioGame game(arenaRampage, 1);
    game.enterFromMenu();
    std::vector<CarCrashAI*> carts = Object::findAll<CarCrashAI>();
    ASSERT_EQ(carts.size(), 2u);
    CarCrashAI& cart = *carts[0];
    const Vec3 from = cart.transform().position();
    game.run(2s);
    EXPECT_LT(distance(cart.transform().position(), from), 0.5f) << "the player is far away: it rests";
    // Points from the cart to the middle of the arena, with the height left out. The player is
    // then set 14 m along it, on the inner side of the cart, and not beyond the edge. The cart
    // must not stand at the middle itself, where there is no direction to normalise.
    const Vec3 toward = glm::normalize(Vec3(-from.x, 0, -from.z));
    playerCar().placeAtRest({from + toward * 14.f + Vec3(0, 0.5f, 0), {1, 0, 0, 0}});
    // About 14 m. The player's car is at rest, so the 4 m that must vanish within 1.5 s are the
    // cart's own doing.
    const float before = distance(cart.transform().position(), playerCar().transform().position());
    game.run(1.5s);
    EXPECT_LT(distance(cart.transform().position(), playerCar().transform().position()), before - 4) << "it charges";
}

/// Plays the arena scenario by the car's keys alone: it steers at the nearest bot that is alive and rams it, and backs
/// out for a moment when the car has stood still against something.
class Rammer {
public:
    // The game is kept by reference and must outlive the rammer, so tests declare it first. The
    // destructor lets go of every key, so that no throttle stays down when a failed ASSERT leaves
    // the test early.
    explicit Rammer(ScenarioGame& game) : game_(game) {}
    ~Rammer() { InputFeed::releaseAll(); }

    /// Drives until `done`; false if `limit` passes first.
    [[nodiscard]] bool driveUntil(const std::function<bool()>& done, Seconds limit) {
        // The timers are members and carry over from one call to the next, so a second drive takes
        // up where the first left off.
        return game_.runUntil(
            [&] {
                // Keys are set before the goal is checked. Each call to drive() adds one frame's
                // time to its timers, so it must run once a frame.
                drive();
                return done();
            },
            limit);
    }

private:
    static constexpr float reverseSeconds = 1.2f; ///< Of backing out.
    static constexpr float stuckSeconds = 1.5f;   ///< Of standing still with the throttle down, before backing out.
    static constexpr float wedgedSeconds = 8;     ///< Of getting nowhere, backing out or not, before a respawn.

    // Null when no bot in play is alive. Wrecks are passed over, or the car would go on ramming
    // one that can score nothing more.
    static BotManager* nearestBot(Vec3 from) {
        BotManager* nearest = nullptr;
        for (BotManager* bot : Object::findAll<BotManager>())
            if (bot->healthController().IsAlive() && (!nearest || distance(bot->transform().position(), from) <
                                                                      distance(nearest->transform().position(), from)))
                nearest = bot;
        return nearest;
    }

    static void hold(Key key, bool down) { InputFeed::key(key, down); }

    // Sets both keys each time, so the opposite one is let go. Between -0.1 and 0.1 neither is
    // down and the car runs straight, which keeps it from twitching left and right about its aim.
    void steer(float side) {
        hold(Key::D, side > 0.1f);
        hold(Key::A, side < -0.1f);
    }

    // Three cases in order of urgency: press respawn when wedged, back out when stuck, otherwise
    // drive at the target. The first two return early so that the keys of the last do not overrule
    // theirs.
    void drive() {
        const QVL_CarControllerV3& car = *gameplayManager::instance->car;
        const Transform& body = car.transform();
        const float step = game_.frameTime;
        // The mark moves only once the car is more than 2 m from it. Rocking back and forth within
        // that circle therefore counts as the same place, even though the car has speed.
        if (distance(body.position(), lastPlace_) > 2) {
            lastPlace_ = body.position();
            samePlaceFor_ = 0;
        } else if ((samePlaceFor_ += step) > wedgedSeconds) {
            // Wedged in a wreck that no longer drives: as a player would, press the respawn button.
            InputFeed::releaseAll();
            click("Respawn");
            samePlaceFor_ = 0;
            return;
        }
        // Slow time must be unbroken: a single frame at a speed of 3 or more sets it back to zero.
        stillFor_ = car.speed < 3 ? stillFor_ + step : 0;
        // A car backing out is slow at first too, so the timer is ignored until that is over. It
        // still runs meanwhile: if the car stays slow through the 1.2 s of reverse, only 0.3 s
        // more brings it past 1.5 and it backs out again.
        if (reversing_ <= 0 && stillFor_ > stuckSeconds) {
            reversing_ = reverseSeconds;
            stillFor_ = 0;
        }
        BotManager* target = nearestBot(body.position());
        // With no live bot the car heads for the world's origin until the next one comes.
        Vec3 way = target ? target->transform().position() - body.position() : -body.position();
        way.y = 0;
        // Right on top of the target there is no direction to normalise, so the car keeps its
        // heading.
        way = glm::length(way) > 0.01f ? glm::normalize(way) : body.forward();
        const Vec3 forward = body.forward();
        // Positive when the target is to the right. Facing (0, 0, 1) with the target toward (1, 0,
        // 0) gives 1 * 1 - 0 * 0 = 1, which steer() turns into D.
        const float side = way.x * forward.z - way.z * forward.x;
        if (reversing_ > 0) {
            reversing_ -= step;
            hold(Key::W, false);
            hold(Key::S, true);
            // In reverse the nose swings against the wheel, so the opposite lock turns it toward
            // the target.
            steer(-side);
            return;
        }
        hold(Key::S, false);
        hold(Key::W, true);
        // Behind the car, side shrinks toward zero again and would let it drive straight away, so
        // full lock is held instead. Ahead, the factor 3 narrows the dead band to a side of about
        // 0.033, some two degrees off.
        steer(dot(way, forward) < 0 ? (side > 0 ? 1.f : -1.f) : side * 3);
    }

    ScenarioGame& game_;
    float stillFor_ = 0;
    // Seconds of backing out still to go; zero or less means driving forward.
    float reversing_ = 0;
    Vec3 lastPlace_{0};
    float samePlaceFor_ = 0;
};

/// What each bot's death came from, over a level.
TEST(ArenaScenarioLava, TheScreenGlowsMoltenWhileThePlayersCarIsInTheLava) {
    ScenarioGame game(arenaRampage, 1);
    ASSERT_NO_FATAL_FAILURE(game.enterFromMenu());
    if (isTextVisible("Skip"))
        click("Skip");
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("km/h"); }, 5s));
    const UnderwaterView& overlay = *GameplayUiHolder::Instance->UnderwaterView;
    EXPECT_FALSE(overlay.IsActive());

    const auto pools = Object::findAll<LavaDamage>();
    ASSERT_FALSE(pools.empty()) << "the second level has lava";
    const Vec3 pool = pools.front()->transform().position();
    // Set into the pool directly, so the test does not depend on driving there.
    playerCar().placeAtRest({pool + Vec3(0, 0.3f, 0), Quat()});
    game.run(0.5s);
    EXPECT_TRUE(overlay.IsActive());
    shootIfAsked("arena_scenario_in_lava");

    // Fifteen metres along -z, to be outside the pool at the same height.
    playerCar().placeAtRest({pool + Vec3(0, 0.3f, -15), Quat()});
    game.run(0.5s);
    EXPECT_FALSE(overlay.IsActive()) << "gone as the car leaves";
}

TEST_F(ArenaScenario, ABotThatThePlayerWrecksScoresAPlusOneThatFloatsUpAndGoes) {
    startGraphicsForShots();
    enterFromMenu();
    BotManager& bot = *botsInPlay().front();
    bot.healthController().TakeDamage(100000, nullptr);
    game.run(3.5s);
    EXPECT_FALSE(isTextVisible("+1")) << "a wreck that the player did not cause scores nothing";

    for (BotManager* other : botsInPlay())
        if (other->healthController().IsAlive()) {
            // The same blow as before but with the player's car as its source, which is the one
            // difference that should bring the "+1". The bot wrecked first may still be listed,
            // hence the search for a live one.
            other->healthController().TakeDamage(100000, &playerCar().transform());
            break;
        }
    // Allows for the smoking wreck, since the score comes with the counted death and not with the
    // blow.
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("+1"); }, 4s));
    const Vec2 risenFrom = findOnScreen("+1").boundsIn(nullptr).center();
    game.run(0.5s);
    shootIfAsked("arena_score");
    EXPECT_GT(findOnScreen("+1").boundsIn(nullptr).center().y, risenFrom.y + 20) << "it floats up";
    game.run(1s);
    EXPECT_FALSE(isTextVisible("+1"));
    EXPECT_EQ(Object::findAll<scoreAdd>(Inactive::Include).size(), 0u) << "gone, not hidden";
}

// Each death raises exactly one of the counters, so total() is the number of bots wrecked and can
// be held against the HUD's count.
struct Causes {
    int player = 0; ///< Rammed, or pushed off.
    int lava = 0;
    int other = 0; ///< Other bots, saws, barrels' blasts.

    int total() const { return player + lava + other; }
};

class ArenaScenarioPlayed : public testing::Test {
protected:
    // Runs before the test body creates its game, so no death or respawn is missed.
    void SetUp() override {
        BotManager::OnDeathStatic.add(this, [this](BotManager&, Transform* from) {
            if (DamageCalculator::isPlayer(from))
                ++causes.player;
            else if (from && from->object().get<LavaDamage>())
                ++causes.lava;
            else {
                ++causes.other;
                // The root's name is kept because the source may be a part deep inside another car
                // or trap. A death without a source is written as "nothing".
                otherSources += (from ? from->root().object().name : std::string("nothing")) + "; ";
            }
        });
        resetButton::OnResetCar.add(this, [this] { ++respawns; });
    }
    // The events are static and outlive the fixture, so listeners left behind would call into a
    // destroyed object during the next test. The figures are recorded whether the test passed or
    // failed.
    void TearDown() override {
        BotManager::OnDeathStatic.removeAll(this);
        resetButton::OnResetCar.removeAll(this);
        RecordProperty("deaths_by_player", causes.player);
        RecordProperty("deaths_by_lava", causes.lava);
        RecordProperty("deaths_otherwise", causes.other);
        RecordProperty("other_sources", otherSources);
        RecordProperty("respawns", respawns);
        RecordProperty("seconds", static_cast<int>(Time::now()));
    }

    Causes causes;
    std::string otherSources;
    int respawns = 0;
};

TEST_F(ArenaScenarioPlayed, TheFirstLevelIsWonByRammingAndARespawnKeepsTheCount) {
    ScenarioGame game(arenaRampage, 0);
    game.enterFromMenu();
    // A set of controllers, so a bot rammed many times counts once.
    std::set<const HealthController*> rammed;
    // Inactive bots are included, because one that comes into play later must be heard as well.
    for (BotManager* bot : Object::findAll<BotManager>(Inactive::Include))
        bot->healthController().OnTakeDamage.add(this, [&rammed, bot](float, Transform* from) {
            if (DamageCalculator::isPlayer(from))
                rammed.insert(&bot->healthController());
        });
    Rammer rammer(game);
    ASSERT_TRUE(rammer.driveUntil([&] { return causes.total() >= 1; }, 60s)) << "a first bot wrecked";
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("1 / 10"); }, 2s));

    // With the throttle still down the car would drive off from the start before its place is
    // checked.
    InputFeed::releaseAll();
    // The rammer may have pressed the button itself when wedged, so the count is compared with
    // this and not with zero.
    const int before = respawns;
    click("Respawn");
    game.run(1s);
    EXPECT_EQ(respawns, before + 1);
    EXPECT_LT(distance(playerCar().transform().position(), Vec3(0, 0, -30)), 3) << "back at the level's start";
    // Another bot may be wrecked in that second, by a part that the rams tore off or by the others.
    EXPECT_TRUE(isTextVisible(fmt::format("{} / 10", causes.total()))) << "the count is kept";

    ASSERT_TRUE(rammer.driveUntil([&] { return game.savedProgress() > 0; }, 300s)) << "ten bots wrecked";
    // The blow that ends a bot is often the wall it was shoved at, so what counts is that the player hit them.
    EXPECT_GE(rammed.size(), 3u) << "the player's own rams";
    // The listeners hold the local set by reference, so they must go before it does.
    for (BotManager* bot : Object::findAll<BotManager>(Inactive::Include))
        bot->healthController().OnTakeDamage.removeAll(this);
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Next level"); }, 15s)) << "the result screen";
}

TEST_F(ArenaScenarioPlayed, TheLastLevelIsWonAmongLavaSawsAndBarrels) {
    ScenarioGame game(arenaRampage, 2);
    game.enterFromMenu();
    ASSERT_EQ(game.session().ScenarioArgs->LevelIndex, 2);
    Rammer rammer(game);
    // Driven in two stages so that a picture can be taken halfway, with five bots wrecked.
    ASSERT_TRUE(rammer.driveUntil([&] { return causes.total() >= 5; }, 240s));
    shootIfAsked("arena_scenario_rampage");
    // Progress counts completed levels, so winning the level of index 2 makes it 3.
    ASSERT_TRUE(rammer.driveUntil([&] { return game.savedProgress() > 2; }, 240s)) << "ten bots wrecked";
    EXPECT_GE(causes.total(), 10);
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Arena cleared!"); }, 3s));
}

} // namespace
} // namespace game
