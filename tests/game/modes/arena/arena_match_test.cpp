/*
 * Plays matches in the real arena scene, from the placing of the bots through the countdown to the
 * end of the match. The fixture writes the chosen settings into the session, builds the arena and
 * finds its controller, bots and player again at each use. Most tests wait for the countdown, then
 * deal damage or death straight to the bots' health controllers and read the tally, the clock and
 * the stored records. A wreck is counted about three seconds after the death, hence the many waits
 * of 3.2 s.
 */
#include "content/maps/arena/arena.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/text.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/damage_calculator.hpp"
#include "game/modes/arena/spawn_point.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/airbags.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

#include <gmock/gmock.h>

#include <set>

namespace game {
namespace {

using namespace engine;
using testing::Contains;
using testing::HasSubstr;
using Role = AICarController::BotBehaviourType;

/// The arena's scene, entered with a choice of the session's.
class Arena : public testing::Test {
protected:
    // Optional because the game can't be made until a test has chosen its settings; start fills
    // it, and the helpers below need it filled.
    std::optional<support::Game> game;

    // Must come first in a test. The settings go into the session before the arena is built, so
    // that whatever reads them while it is built or started finds this choice. They are captured
    // by value, so the callback doesn't depend on the argument's lifetime.
    ArenaController& start(ArenaGameSettings settings, float frameTime = 1 / 60.f) {
        game.emplace(support::GameOptions{.scene = "Arena under test", .build = [settings] {
                                              GameContext::Instance->SessionData.ArenaGameSettings = settings;
                                              content::arena::build();
                                          }});
        game->frameTime = frameTime;
        game->runFrames(2);
        return arena();
    }
    ArenaController& arena() const { return *Object::findAny<ArenaController>(); }
    void countDown() {
        // A failed ASSERT leaves just this helper; the test that called it goes on.
        ASSERT_TRUE(game->runUntil([this] { return arena().CountdownFinished(); }, 5s));
    }
    // With activeOnly false the result includes the bots that wait in the pool, switched off.
    // Empty references are skipped. The pointers hold as long as the bots do, so they must not be
    // kept beyond the game.
    std::vector<BotManager*> bots(bool activeOnly) const {
        std::vector<BotManager*> found;
        for (const Ref<BotManager>& bot : arena().BotManagersPool())
            if (bot && (!activeOnly || bot->object().isActive()))
                found.push_back(bot.get());
        return found;
    }
    static std::string kindOf(const BotManager& bot) { return bot.object().name; }
    static Role roleOf(const BotManager& bot) { return bot.object().require<AICarController>().Role(); }
    Transform& player() const { return gameplayManager::instance->car->transform(); }
    const Text& text(const Ref<Text>& text) const { return *text; }
};

// The choice of kinds is left at its default, which gives one bot for each of the eight. The kinds
// and roles are counted over the whole pool, those not playing included: 2 attack, 2 block and 4
// random make 8.
TEST_F(Arena, FewerBotsThanKindsWaitInAPoolOneOfEachKindAndARandomFewPlay) {
    start({.BotsCount = 5, .MatchMode = MatchMode::Endless});
    const std::vector<BotManager*> all = bots(false);
    ASSERT_EQ(all.size(), 8u);
    std::set<std::string> kinds;
    std::map<Role, int> roles;
    for (const BotManager* bot : all) {
        kinds.insert(kindOf(*bot));
        ++roles[roleOf(*bot)];
    }
    EXPECT_EQ(kinds.size(), 8u);
    EXPECT_EQ(roles[Role::Attack], 2);
    EXPECT_EQ(roles[Role::Block], 2);
    EXPECT_EQ(roles[Role::Random], 4);
    EXPECT_EQ(bots(true).size(), 5u);
}

// Ten bots from three kinds: the kinds have to repeat, and there is no reserve beyond the ten that
// play.
TEST_F(Arena, AsManyBotsAsChosenEachOnASpawnPointOfItsOwnAmongTheChosenKinds) {
    start({.BotsCount = 10, .MatchMode = MatchMode::Endless, .SelectedBots = {1, 4, 7}});
    const std::vector<BotManager*> all = bots(true);
    ASSERT_EQ(all.size(), 10u);
    // A bot adds the points less than 1 unit away from it. Ten entries for ten bots mean that none
    // shares a point, as a set would hold the shared one once.
    std::set<const Transform*> points;
    std::map<Role, int> roles;
    for (const BotManager* bot : all) {
        EXPECT_THAT(kindOf(*bot), testing::AnyOf("bot1", "bot4", "bot7"));
        ++roles[roleOf(*bot)];
        for (const Ref<Transform>& point : arena()._spawnPoints)
            if (distance(point->position(), bot->transform().position()) < 1)
                points.insert(point.get());
    }
    EXPECT_EQ(points.size(), 10u);
    // The shares depend on the number of bots: ten split into 5, 4 and 1, where the pool of eight
    // above split into 2, 2 and 4.
    EXPECT_EQ(roles[Role::Attack], 5);
    EXPECT_EQ(roles[Role::Block], 4);
    EXPECT_EQ(roles[Role::Random], 1);
}

TEST_F(Arena, TheCountdownShowsNumbersThenGoForItsWholeLastSecond) {
    // Frames of a sixteenth of a second meet the value 1 exactly.
    start({.BotsCount = 2, .MatchMode = MatchMode::Endless}, 1 / 16.f);
    // Records what is shown in order, adding an entry when the display changes and not once per
    // frame.
    std::vector<std::string> shown;
    int goFrames = 0;
    BotManager& bot = *bots(true).front();
    const Vec3 parked = bot.transform().position();
    // 80 frames of a sixteenth make 5 s, enough for the whole countdown and the time after GO has
    // gone.
    for (int frame = 0; frame < 80; ++frame) {
        const bool go = support::isTextVisible("GO");
        goFrames += go;
        // Once GO has been seen, digits are no longer recorded, so a 1, 2 or 3 shown elsewhere on
        // the screen during the match can't spoil the sequence.
        const bool counting = std::ranges::find(shown, "GO") == shown.end();
        for (const char* number : {"3", "2", "1"})
            if (counting && support::isTextVisible(number) && (shown.empty() || shown.back() != number))
                shown.emplace_back(number);
        if (go && (shown.empty() || shown.back() != "GO"))
            shown.emplace_back("GO");
        if (!go && !arena().CountdownFinished()) {
            const Vec3 moved = bot.transform().position() - parked;
            // Height is left out, so a bot settling onto the ground doesn't count as one that has
            // set off.
            EXPECT_LT(glm::length(Vec2(moved.x, moved.z)), 0.2f) << "it waits for the start";
        }
        game->runFrames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO"}));
    // One second at 16 frames a second.
    EXPECT_EQ(goFrames, 16);
    EXPECT_FALSE(support::isTextVisible("GO"));
}

TEST_F(Arena, TheLastDeathEndsADeathMatchAndEveryBotDeadByThenCounts) {
    start({.BotsCount = 3, .MatchMode = MatchMode::DeathMatch, .SelectedBots = {2, 5}});
    support::AnalyticsWatch analytics;
    countDown();
    int ends = 0;
    // Adds 1 for an end reported with the death match's mode, which shows both that the event
    // comes once and that it names the right mode.
    ArenaController::OnMatchEnd.add([&ends](MatchMode mode, bool) { ends += mode == MatchMode::DeathMatch; });
    const std::vector<BotManager*> all = bots(true);
    ASSERT_EQ(all.size(), 3u);
    // The first bot dies at 0 s and the other two at 1 s. The first death is handled at about 3 s,
    // finds nobody alive and ends the match; the check is at 3.2 s. The other two would be handled
    // at about 4 s, which the last wait passes, and the tally must still be 3.
    all[0]->healthController().Die(&player());
    game->run(1s);
    all[1]->healthController().Die(&all[2]->transform()); // Wrecked by another bot: it still counts.
    all[2]->healthController().Die(nullptr);
    EXPECT_FALSE(arena().MatchEnded());
    game->run(2.2s);
    EXPECT_TRUE(arena().MatchEnded()) << "at the first death's event the other two are dead too";
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(bots(true).empty());
    DamageCalculator& tally = *arena()._damageCalculator;
    EXPECT_EQ(tally.BotsDestroyed(), 3);
    EXPECT_EQ(text(tally._killedText).text(), "Destroyed - 3/3");
    EXPECT_EQ(game->progress().ArenaRecord.MaxDestroyedInDeathMatch, 3);
    EXPECT_EQ(game->progress().ArenaRecord.MaxDestroyedInGeneral, 3);
    game->run(2s);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(tally.BotsDestroyed(), 3) << "the cut-off death events do not come later";
    EXPECT_THAT(analytics.take(), Contains(HasSubstr("Action=\"death\"")));
}

TEST_F(Arena, OnlyThePlayersHitsCountAndTheBestsRiseWithThem) {
    start({.BotsCount = 2, .MatchMode = MatchMode::TimeMatch});
    // Set after the arena has started, so the best is taken from the record when a hit comes in.
    // The total of 20 stays below it; 35 replaces it.
    game->progress().ArenaRecord.MaxDamageInTimeMatch = 30;
    countDown();
    const std::vector<BotManager*> all = bots(true);
    DamageCalculator& tally = *arena()._damageCalculator;
    all[0]->healthController().TakeDamage(20, &player());
    // Neither a hit from another bot nor one without a source adds to the tally, so the 40 and the
    // 5 are missing from it: 20 + 15 = 35.
    all[0]->healthController().TakeDamage(40, &all[1]->transform());
    all[1]->healthController().TakeDamage(5, nullptr);
    EXPECT_FLOAT_EQ(tally.DamageDone(), 20);
    EXPECT_EQ(game->progress().ArenaRecord.MaxDamageInTimeMatch, 30) << "below the best, it stays";
    all[1]->healthController().TakeDamage(15, &player());
    EXPECT_FLOAT_EQ(tally.DamageDone(), 35);
    EXPECT_EQ(game->progress().ArenaRecord.MaxDamageInTimeMatch, 35);
    EXPECT_EQ(game->progress().ArenaRecord.MaxDamageInDeathMatch, 0);
    EXPECT_EQ(text(tally._damageText).text(), "Damage dealt - 35.0");

    // The same kind of death that counts in a death match. The wait runs past the moment when a
    // wreck is counted, so the 0 isn't just an early look.
    all[0]->healthController().Die(&all[1]->transform());
    game->run(3.2s);
    EXPECT_EQ(tally.BotsDestroyed(), 0) << "outside a death match only the player's kills count";
}

// Follows the credit for a hit through a part that no longer belongs to the car's hierarchy: the
// damage and the wreck must both go to the player.
TEST_F(Arena, ABumperTornOffThePlayersCarAndThrownIntoABotIsThePlayersHit) {
    start({.BotsCount = 1, .MatchMode = MatchMode::TimeMatch});
    countDown();
    BotManager& bot = *bots(true).front();
    // With its driver off and its speed at zero the bot stays about where it is, so the aim taken
    // below still holds when the bumper arrives.
    bot.object().require<AICarController>().setEnabled(false);
    Rigidbody& botBody = bot.object().require<Rigidbody>();
    botBody.setVelocity(Vec3(0));
    // A hinge that gives way at once tears the bumper off as a hard crash would.
    const std::vector<doorJoint*> parts = player().object().getAllInChildren<doorJoint>();
    const auto found = std::ranges::find(parts, "frontBumper", [](const doorJoint* part) { return part->name(); });
    ASSERT_NE(found, parts.end());
    Transform& bumper = (*found)->transform();
    // The bumper must have a hinge of its own and no parent once that breaks; the wait below is
    // what tells that it really is off.
    bumper.object().require<HingeJoint>().breakForce = 0;
    ASSERT_TRUE(game->runUntil([&] { return bumper.parent() == nullptr; }, 3s)) << "it has come off the car";
    game->runFrames(2);

    // At 1 health a light hit is enough, so the test doesn't depend on how much damage the throw
    // does.
    bot.healthController().SetHealth(1);
    const Vec3 target = bot.transform().position() + Vec3(0, 0.8f, 0);
    // Starts 3 units away, sideways from the target. At a speed of 20 the flight takes about 0.15
    // s, which gives gravity little time to pull the bumper off its line.
    const Vec3 from = target + normalized(Vec3(3, 0, 1)) * 3.f;
    Rigidbody& thrown = bumper.object().require<Rigidbody>();
    thrown.transform().setPosition(from);
    thrown.setVelocity(normalized(target - from) * 20.f);
    ASSERT_TRUE(game->runUntil([&] { return !bot.healthController().IsAlive(); }, 2s)) << "the throw wrecks it";
    game->run(3.2s);
    DamageCalculator& tally = *arena()._damageCalculator;
    EXPECT_GT(tally.DamageDone(), 0);
    // In a time match a wreck counts when it is the player's, so the 1 proves who was credited.
    EXPECT_EQ(tally.BotsDestroyed(), 1);
}

TEST_F(Arena, ATimeMatchClockCutsItsSecondsAndItsEndKeepsAWaitingBotAway) {
    start({.BotsCount = 2, .MatchMode = MatchMode::TimeMatch});
    support::AnalyticsWatch analytics;
    countDown();
    TimerPlaytime& clock = *arena()._time;
    const Text& shown = text(arena()._timeText);
    EXPECT_TRUE(shown.object().isActiveInHierarchy());
    for (const auto& [left, expected] : std::vector<std::pair<float, std::string>>{
             {119.6f, "01:59"}, {60, "01:00"}, {59.6f, "00:59"}, {0.4f, "00:00"}}) {
        // The clock ends when its current time reaches _timeSec, so this sets how much is left.
        // Fractions are cut and not rounded: 119.6 s shows as 01:59, and 0.4 s as 00:00 while the
        // match still runs.
        clock._timeSec = clock.CurrentTime() + left;
        game->runFrames(1);
        EXPECT_EQ(shown.text(), expected) << left;
    }

    // Four seconds are left when the bot dies. It is put away at about 3 s and the match ends at 4
    // s, before its return is due. The last wait takes the test to 7.2 s after the death; in an
    // endless match a bot is back by 6.2 s.
    clock._timeSec = clock.CurrentTime() + 4;
    BotManager& bot = *bots(true).front();
    bot.healthController().Die(&player());
    game->run(3.2s);
    EXPECT_FALSE(bot.object().isActive());
    game->run(1s);
    EXPECT_TRUE(arena().MatchEnded());
    EXPECT_FALSE(shown.object().isActiveInHierarchy());
    EXPECT_TRUE(support::isTextVisible("Time match"));
    game->run(3s);
    EXPECT_TRUE(bots(true).empty()) << "a return that was due after the end does not happen";
    EXPECT_THAT(analytics.take(), Contains(HasSubstr("Location=\"time_match\" Action=\"time\"")));
}

TEST_F(Arena, APassingMessageComesUpBelowTheScoreAndTheClockRatherThanOverThem) {
    start({.BotsCount = 2, .MatchMode = MatchMode::TimeMatch});
    countDown();
    const Object& message =
        Resources::prefab(airbags::messagePath).instantiate(GameplayUiHolder::Instance->MsgParent.get());
    // Gives the new message its layout before its bounds are read.
    game->runFrames(2);
    const auto bounds = [](const Object& shown) { return shown.require<RectTransform>().boundsIn(nullptr); };
    const Rect below = bounds(message);
    for (const Object* figure : {&arena()._damageCalculator->_killedText->object(), &arena()._timeText->object()}) {
        ASSERT_TRUE(figure->isActiveInHierarchy());
        // y grows upwards here, so the lower edge of a figure must be at or above the upper edge
        // of the message.
        EXPECT_GE(bounds(*figure).min.y, below.max.y) << figure->name << " is covered";
    }
    support::shootIfAsked("arena_score_and_message");
}

TEST_F(Arena, InAnEndlessMatchADeadBotComesBackMendedAtASpawnPoint) {
    // Ten bots of a single kind leave no other in reserve, so the wrecked bot itself has to
    // return. That is why the reference taken below can be used throughout.
    start({.BotsCount = 10, .MatchMode = MatchMode::Endless, .SelectedBots = {3}});
    countDown();
    BotManager& bot = *bots(true).front();
    bot.healthController().TakeDamage(60, &player());
    bot.healthController().Die(&player());
    game->run(3.2s);
    EXPECT_FALSE(bot.object().isActive());
    EXPECT_EQ(arena()._damageCalculator->BotsDestroyed(), 1);
    game->run(3s);
    ASSERT_TRUE(bot.object().isActive()) << "the same bot, since there are more bots than kinds";
    // The 60 damage from before the wreck must be gone as well.
    EXPECT_EQ(bot.healthController().CurrentHealth(), 100);
    const auto near = [&](const Ref<Transform>& point) {
        return distance(point->position(), bot.transform().position()) < 1;
    };
    EXPECT_TRUE(std::ranges::any_of(arena()._spawnPoints, near));
    EXPECT_FALSE(arena().MatchEnded());
}

// Falling ends the match at once, without waiting for the pending death event. The bot wrecked a
// second earlier hasn't been counted by then and must be added at the end, while the two still
// alive are put away uncounted.
TEST_F(Arena, APlayerWhoFallsOutOfADeathMatchEndsItAndIsPutBack) {
    start({.BotsCount = 3, .MatchMode = MatchMode::DeathMatch});
    countDown();
    const std::vector<BotManager*> all = bots(true);
    all[0]->healthController().Die(&player());
    game->run(1s);
    // Far below the floor; three frames are enough for the fall to be noticed.
    player().setPosition({0, -30, 0});
    game->runFrames(3);
    EXPECT_TRUE(arena().MatchEnded());
    EXPECT_TRUE(bots(true).empty()) << "those still alive are put away";
    EXPECT_EQ(arena()._damageCalculator->BotsDestroyed(), 1) << "the one already wrecked counts";
    game->run(1s);
    EXPECT_GT(player().position().y, -1) << "the car is back in the arena";
}

} // namespace
} // namespace game
