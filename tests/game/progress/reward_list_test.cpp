/*
 * Checks the reward track of the result screen: which elements it makes, how their locks and
 * connectors look, how new unlocks play one after another and what a race button starts.
 * RewardTrack seeds points and a level table in the save and opens the window; the fixtures
 * derived from it vary that seed. LastAnimatedRewardLevelIndex ties the playing tests together: it
 * moves up only when an unlock has played to its end, so a track closed midway starts again from
 * there. Further tests take the catalogue, the connector rules, the layout harness and the
 * localized names by themselves.
 */
#include "content/maps/maps.hpp"
#include "content/screens/results/reward_elements.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/result_screen.hpp"
#include "game/progress/reward_element_animation.hpp"
#include "game/progress/reward_list.hpp"
#include "game/state/game_context.hpp"
#include "game/state/time_manager.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"

#include <set>

namespace game {
namespace {

using namespace engine;
using support::Game;
using Variant = RewardConnectorVariant;
using State = RewardUnlockState;

// What can be seen of one element, reduced to values, so that a whole track compares with a single
// ==. In a failure it prints as three numbers: state, upper connector, lower connector.
struct Look {
    State state;
    Variant top;
    Variant bottom;
    bool operator==(const Look&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Look& look) {
        return out << static_cast<int>(look.state) << "/" << static_cast<int>(look.top) << "/"
                   << static_cast<int>(look.bottom);
    }
};

/// The result screen's reward track, open for a player with so many finish points.
class RewardTrack : public testing::Test {
protected:
    explicit RewardTrack(int finishPoints = 0, std::vector<LevelProgressStepData> table = {})
        : game({.save = [=](PlayerProgress& record) {
              record.TotalFinishPoints = finishPoints;
              if (!table.empty())
                  record.LevelProgressSettingsData.Levels = table;
          }}) {
        // Scaled time is at rest, so the durations in these tests are real seconds.
        Time::setScale(0);
        // Opens the window alone, without the presenter's Show, so no level has to be finished
        // first.
        screen()._window->Open();
        game.runFrames(2);
    }

    ResultScreenPresenter& screen() const { return *game.context().ResultScreenPresenter; }
    RewardListPresenter& list() const { return *screen()._rewardListPresenter; }
    LevelProgressService& levels() const { return *game.context().LevelProgressService; }
    std::vector<Look> looks() const {
        std::vector<Look> shown;
        for (const auto& element : list().elements())
            shown.push_back({element->_lockedStateMachine->state(), element->_connectionStateMachine->topConnector(),
                             element->_connectionStateMachine->bottomConnector()});
        return shown;
    }
    // The index counts elements, not levels. In the default table element 0 is level 2, so
    // animator(4) belongs to level 6. An index past the end throws.
    RewardConnectorFillAnimator& animator(int index) const {
        return *list().elements().at(index)->ConnectorFillAnimator();
    }

    Game game;
};

TEST_F(RewardTrack, HasAnElementForEachRewardAllLockedAtFirst) {
    ASSERT_EQ(list().elements().size(), 20u);
    EXPECT_EQ(list().levels().front().Level, 2);
    EXPECT_EQ(list().levels().back().Level, 21);
    // Filled with the look of a middle element and then mended at the ends: only the first element
    // has an upper variant, and only the last has a lower one that closes the track.
    std::vector<Look> expected(20, {State::Locked, Variant::None, Variant::ThisLockedBottomLocked});
    expected.front().top = Variant::FirstLocked;
    expected.back().bottom = Variant::LastLocked;
    EXPECT_EQ(looks(), expected);
}

class RewardTrackAtTheTop : public RewardTrack {
protected:
    // The default table has 20 steps of one point, so 20 points reach its last level, 21, and
    // unlock the whole track.
    RewardTrackAtTheTop() : RewardTrack(20) {}
};

TEST_F(RewardTrackAtTheTop, SaysUnlockedAtOneHeightAndSizeUnderNamesOfOneLineAndOfTwo) {
    std::set<int> nameLines;
    std::vector<float> heights;
    std::set<float> sizes;
    for (const auto& element : list().elements()) {
        ASSERT_EQ(element->_lockedStateMachine->state(), State::Unlocked);
        // Finds a text of the element by its object's name. It returns a reference, so a missing
        // part ends the test with an exception instead of handing back null.
        const auto part = [&](std::string_view named) -> Text& {
            for (Text* text : element->object().getAllInChildren<Text>())
                if (text->object().name == named)
                    return *text;
            throw std::logic_error(std::string(named) + " is not on show");
        };
        Text& name = part("Reward name");
        Text& unlocked = part("Unlocked");
        // Glyphs of one line share a pen height, so the number of different heights is the number
        // of lines.
        std::set<float> baselines;
        for (const PlacedGlyph& glyph : name.layout().glyphs)
            baselines.insert(glyph.pen.y);
        nameLines.insert(static_cast<int>(baselines.size()));
        // Measured from the element's own lower edge, which makes rows at different places in the
        // list comparable.
        heights.push_back(unlocked.object().require<RectTransform>().boundsIn(nullptr).min.y -
                          element->object().require<RectTransform>().boundsIn(nullptr).min.y);
        sizes.insert(unlocked.layout().fontSize);
    }
    // Both one-line and two-line names have to occur, or equal heights would prove nothing about
    // the wrapping.
    EXPECT_THAT(nameLines, testing::ElementsAre(1, 2)) << "a map's name takes one line, a long car's two";
    EXPECT_THAT(heights, testing::Each(testing::FloatNear(heights.front(), 0.5f)));
    // Unlike the heights, the font sizes get no tolerance: a second value in the set, however
    // close, fails.
    EXPECT_EQ(sizes.size(), 1u);
}

TEST_F(RewardTrackAtTheTop, NeverLeavesACarsYearAloneOnTheSecondLine) {
    int years = 0;
    for (const auto& element : list().elements())
        for (Text* text : element->object().getAllInChildren<Text>()) {
            if (text->object().name != "Reward name")
                continue;
            const std::vector<PlacedGlyph>& glyphs = text->layout().glyphs;
            // The apostrophe marks the year in a car's name. Names without one, such as those of
            // maps, are passed over.
            const auto apostrophe = std::ranges::find(glyphs, U'\'', &PlacedGlyph::character);
            if (apostrophe == glyphs.end())
                continue;
            ++years;
            // Walks back from the apostrophe to the nearest glyph on another line. The base() of
            // that reverse iterator is the first glyph of the apostrophe's own line, or the start
            // of the text if the name has a single line.
            const auto lineStart =
                std::find_if(std::make_reverse_iterator(apostrophe), glyphs.rend(),
                             [&](const PlacedGlyph& glyph) { return glyph.pen.y != apostrophe->pen.y; });
            // Counts what stands before the apostrophe on its line, leaving out spaces. A line "AB
            // '99" gives 2 and passes; a line that starts with '99 gives 0 and fails.
            const auto before = std::count_if(lineStart.base(), apostrophe,
                                              [](const PlacedGlyph& glyph) { return glyph.character > U' '; });
            EXPECT_GT(before, 0) << text->text() << ": the year begins a line of its own";
        }
    // Keeps the test from passing because no name with an apostrophe was found.
    EXPECT_GE(years, 10) << "every car on the track has its year";
}

class RewardTrackAtLevel5 : public RewardTrack {
protected:
    // Four points at one a level lead from level 1 to level 5, so elements 0 to 3 are unlocked.
    RewardTrackAtLevel5() : RewardTrack(4) {}
};

TEST_F(RewardTrackAtLevel5, ShowsTheReachedRewardsAndScrollsToTheLast) {
    const std::vector<Look> shown = looks();
    // Element 3, for level 5, is the last one reached, so its lower connector is the one that
    // leads from unlocked to locked. Those above it join two unlocked rewards, those below two
    // locked ones.
    EXPECT_EQ(shown[0], (Look{State::Unlocked, Variant::FirstUnlocked, Variant::ThisUnlockedBottomUnlocked}));
    EXPECT_EQ(shown[2], (Look{State::Unlocked, Variant::None, Variant::ThisUnlockedBottomUnlocked}));
    EXPECT_EQ(shown[3], (Look{State::Unlocked, Variant::None, Variant::ThisUnlockedBottomLocked}));
    EXPECT_EQ(shown[4], (Look{State::Locked, Variant::None, Variant::ThisLockedBottomLocked}));
    const ScrollView& scroller = *list()._scroller->_scrollRect;
    // 1 is the upper end of the list. With the fourth of 20 rewards reached, the list has left
    // that end but is still in its upper part.
    EXPECT_LT(scroller.normalizedPosition().y, 1);
    EXPECT_GT(scroller.normalizedPosition().y, 0.7f);
}

TEST_F(RewardTrackAtLevel5, PlaysEachNewUnlockInTurnAndThenShowsIt) {
    // As the double points do while the screen is open: from level 5 to 7.
    levels().AddFinishPoints(2);
    const double start = Time::real();
    // Elements 4 and 5 stand for levels 6 and 7, the two that the new points open.
    RewardConnectorFillAnimator& sixth = animator(4);
    RewardConnectorFillAnimator& seventh = animator(5);
    // The first 0.35 seconds fill the connector below level 5; the other 0.2 are a little over
    // half of the 0.35 that the top of level 6 takes. So the first is full, the second is past 0.4
    // and level 7 has not begun.
    game.run(0.35s + 0.2s);
    EXPECT_FLOAT_EQ(animator(3)._bottomUnlocked->fillAmount(), 1);
    EXPECT_GT(sixth._topThisUnlocked->fillAmount(), 0.4f);
    EXPECT_LT(seventh._topThisUnlocked->fillAmount(), 0.01f);
    // Still 5, as the marker waits for the whole step of level 6 and not just for its connector.
    EXPECT_EQ(levels().LastAnimatedRewardLevelIndex, 5);
    EXPECT_TRUE(game.runUntil([&] { return levels().LastAnimatedRewardLevelIndex == 7; }));
    // Each step: the fill below the last, the fill above the next, and the gift's swap with its pulse.
    EXPECT_NEAR(Time::real() - start, 2 * (0.35 + 0.35 + 0.7), 0.1);
    EXPECT_EQ(looks()[5], (Look{State::Unlocked, Variant::None, Variant::ThisUnlockedBottomLocked}));
    EXPECT_TRUE(seventh._presentGreen->isActive());
    EXPECT_FALSE(seventh._presentGrey->isActive());
}

TEST_F(RewardTrackAtLevel5, ARewardReadsUnlockedFromTheMomentItsGiftTurnsGreen) {
    levels().AddFinishPoints(2);
    // Goes frame by frame, so that even a single frame in which gift and texts disagree is caught.
    // The limit of 200 frames ends the loop if the unlocks never finish, and the check after it
    // then fails.
    for (int frame = 0; frame < 200 && levels().LastAnimatedRewardLevelIndex < 7; ++frame) {
        game.runFrames(1);
        for (const int index : {4, 5}) {
            const RewardElement& element = *list().elements().at(index);
            const bool green = animator(index)._presentGreen->isActive();
            EXPECT_EQ(element._levelRequiredText->object().isActive(), !green) << "element " << index;
            // The button may come in later than the green gift, but must not be there before it.
            EXPECT_FALSE(element._raceButton->object().isActive() && !green) << "element " << index;
        }
    }
    EXPECT_EQ(levels().LastAnimatedRewardLevelIndex, 7);
}

TEST_F(RewardTrackAtLevel5, ClosingMidwayPlaysTheSameUnlocksNextTime) {
    levels().AddFinishPoints(1);
    // Shorter than the first fill of 0.35 seconds, so the screen closes in the middle of the step
    // for level 6.
    game.run(0.3s);
    screen().Close();
    EXPECT_EQ(levels().LastAnimatedRewardLevelIndex, 5);
    screen()._window->Open();
    game.runFrames(1);
    // The player is at level 6 by now, yet the element opens locked: its look follows the last
    // animated level and not the current one, otherwise there would be no unlock left to play.
    EXPECT_EQ(looks()[4].state, State::Locked);
    list().Show();
    EXPECT_TRUE(game.runUntil([&] { return levels().LastAnimatedRewardLevelIndex == 6; }));
}

class OneRewardTrack : public RewardTrack {
protected:
    OneRewardTrack() : RewardTrack(0, {{2, 1, {.Type = RewardType::Car, .Car = 8}}}) {}
};

TEST_F(OneRewardTrack, EndsAtBothEndsOfItsOneElement) {
    // The only element is first and last at once, so it carries the end variants on both sides.
    EXPECT_THAT(looks(), testing::ElementsAre(Look{State::Locked, Variant::FirstLocked, Variant::LastLocked}));
    levels().AddFinishPointsForRace();
    list().Show();
    // The first element's own top fills over twice the time, then its gift turns.
    // After the list has slid in.
    game.run(0.35s + 0.35s);
    // The first 0.35 seconds go to the slide. The rest is half of the 0.7 that this fill takes,
    // twice the usual 0.35, hence 0.5.
    EXPECT_NEAR(animator(0)._topFirstUnlocked->fillAmount(), 0.5f, 0.1f);
    EXPECT_TRUE(game.runUntil([&] { return levels().LastAnimatedRewardLevelIndex == 2; }));
    EXPECT_THAT(looks(), testing::ElementsAre(Look{State::Unlocked, Variant::FirstUnlocked, Variant::LastUnlocked}));
}

class GappyRewardTrack : public RewardTrack {
protected:
    // Level 3 rewards nothing, and level 5 a car that has no element.
    GappyRewardTrack()
        : RewardTrack(0, {{2, 1, {.Type = RewardType::Car, .Car = 8}},
                          {3, 1, {.Type = RewardType::Map, .Map = ""}},
                          {4, 1, {.Type = RewardType::Car, .Car = 10}},
                          {5, 1, {.Type = RewardType::Car, .Car = 999}}}) {}
};

TEST_F(GappyRewardTrack, LeavesOutRewardsWithoutAnElementAndDoesNotPlayTowardsThem) {
    // Of the four rewards only those of levels 2 and 4 have an element.
    EXPECT_EQ(list().elements().size(), 2u);
    // Two points reach level 3, which has no element. The error has to be announced before the
    // list plays.
    support::expectError("[RewardListLevelTransitionPlayer] Reward element for level 3 was not spawned.");
    levels().AddFinishPoints(2);
    list().Show();
    game.run(3s);
    // Level 2 has an element and could have played, but the marker stays at 1: with one target
    // missing, no step of the way is played. Three seconds would have been enough for two steps.
    EXPECT_EQ(levels().LastAnimatedRewardLevelIndex, 1);
}

TEST(RewardCatalogue, KeepsTheFirstOfTwoEntriesAndTellsTheTypesApart) {
    Game game;
    RewardElementsCatalog catalog;
    // An entry may be empty and is passed over. The id "8" is given twice, first for a car and
    // then for a map; the car keeps it, so asking for the map "8" finds nothing. A lookup needs
    // both the id and the type to match.
    catalog._entries = {
        {{RewardType::Car, "8", {}}}, std::nullopt, {{RewardType::Map, "8", {}}}, {{RewardType::Map, "one utah", {}}}};
    EXPECT_EQ(catalog.TryGet(""), nullptr);
    ASSERT_NE(catalog.TryGet(RewardType::Car, "8"), nullptr);
    EXPECT_EQ(catalog.TryGet(RewardType::Map, "8"), nullptr);
    EXPECT_EQ(catalog.TryGet(RewardType::Car, "one utah"), nullptr);
    EXPECT_NE(catalog.TryGet(RewardType::Map, "one utah"), nullptr);
    // Ids are compared with their case, so a capital letter makes another id.
    EXPECT_EQ(catalog.TryGet("One utah"), nullptr);
}

TEST(RewardConnectors, FollowTheElementAndItsNeighbour) {
    using enum Variant;
    using enum State;
    // A context gives the index, the number of elements, the element's own state and that of the
    // next one, which is empty when there is none. The upper variant depends on being first, the
    // lower one on being last or on the pair of states. Two middle cases have no lower variant and
    // yield None: no next state, and a locked element before an unlocked one.
    const struct {
        RewardElementContext context;
        Variant top;
        Variant bottom;
    } cases[] = {
        {{0, 1, Locked, {}}, FirstLocked, LastLocked},
        {{0, 1, Unlocked, {}}, FirstUnlocked, LastUnlocked},
        {{0, 3, Unlocked, Unlocked}, FirstUnlocked, ThisUnlockedBottomUnlocked},
        {{1, 3, Unlocked, Locked}, None, ThisUnlockedBottomLocked},
        {{1, 3, Unlocked, {}}, None, None},
        {{1, 3, Locked, Locked}, None, ThisLockedBottomLocked},
        {{1, 3, Locked, Unlocked}, None, None},
        {{2, 3, Unlocked, {}}, None, LastUnlocked},
        {{2, 3, Locked, {}}, None, LastLocked},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(RewardConnectorResolver::ResolveTopView(row.context), row.top) << row.context.Index;
        EXPECT_EQ(RewardConnectorResolver::ResolveBottomView(row.context), row.bottom) << row.context.Index;
    }
}

/// A finished level of a run in scenes that exist, with the track at level 3 after it.
class RewardRaces : public RewardTrack {
protected:
    // Two points reach level 3, so elements 0 and 1 are unlocked and element 2 is not.
    RewardRaces() : RewardTrack(2) {
        auto scenario = std::make_shared<ScenarioData>(ScenarioData{.ScenarioName = "Run"});
        // emplace_back returns the name it has just stored, so the scene is defined under exactly
        // the name the scenario holds.
        for (const char* scene : {"Run 0", "Run 1", "Run 2"})
            Scene::define(scenario->_scenes.emplace_back(scene), [] {});
        ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(scenario).Build(), true, false);
    }

    void race(int index) {
        // Raises the button's event directly, which also works for an element whose button is
        // hidden, so a locked reward can be tried too.
        list().elements().at(index)->_raceButton->clicked.raise();
        game.run(1s);
    }

    // Belonging to the derived class, it is built after the base's game and destroyed before it.
    support::AnalyticsWatch analytics;
};

TEST_F(RewardRaces, ACarRewardDrivesTheNextLevelInThatCar) {
    // Element 2 is for level 4 and still locked, so its button must leave the scene as it is.
    race(2);
    EXPECT_EQ(Scene::active().name(), "Test scene");
    // Element 1 is an unlocked car. The run stands at its first level, "Run 0", so the race goes
    // on to "Run 1" in that car.
    race(1);
    EXPECT_EQ(game.session().CurCar, list().levels()[1].Reward.Car);
    EXPECT_EQ(Scene::active().name(), "Run 1");
    EXPECT_FALSE(screen()._window->object().isActive());
    // The fixture stopped time at the start; a race that kept the scale at 0 would not move.
    EXPECT_EQ(TimeManager::GetTimeScale(), 1);
    EXPECT_THAT(analytics.take(), testing::Contains(R"(result_screen_ui_click Button="car")"));
}

TEST_F(RewardRaces, AScenarioRewardPlaysItsScenario) {
    // The first reward is the map "Extreme Track", a scenario's.
    race(0);
    // The scene and the scenario have different names here, one without the space and one with it.
    EXPECT_EQ(Scene::active().name(), "ExtremeTrack");
    EXPECT_EQ(game.session().ScenarioArgs->ScenarioData->ScenarioName, "Extreme Track");
}

class FreeRoamReward : public RewardTrack {
protected:
    // One point reaches level 2, whose map is the only reward and therefore unlocked.
    FreeRoamReward() : RewardTrack(1, {{2, 1, {.Type = RewardType::Map, .Map = "one utah"}}}) {}
};

TEST_F(FreeRoamReward, RoamsItsMapFreshly) {
    support::AnalyticsWatch analytics;
    // Arguments left from an earlier scenario are put in place on purpose, so that the check after
    // the click shows that roaming drops them.
    game.session().ScenarioArgs = ScenarioArgs::Builder().Build();
    list().elements().at(0)->_raceButton->clicked.raise();
    EXPECT_FALSE(game.session().ScenarioArgs);
    ASSERT_TRUE(game.reachScene("one utah"));
    EXPECT_FALSE(game.session().IsNowScenarioSession);
    ASSERT_TRUE(game.session().FreeroamData);
    EXPECT_EQ(game.session().FreeroamData->SceneName, "one utah");
    EXPECT_THAT(analytics.take(), testing::Contains(testing::HasSubstr(R"(Mode="freeroam" Location="one utah")")));
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(RewardElementsHarness, LaysOutOneElementForEachStateItIsGiven) {
    Game game;
    RewardElementsTest* harness = nullptr;
    assemble([&] {
        Object& root = Object::create("Harness");
        root.add<RectTransform>();
        harness = &root.add<RewardElementsTest>();
        harness->_container = root.require<RectTransform>();
        // The prefab of the car "8" serves as the template, which is where the names starting with
        // "Reward 8 [" come from.
        harness->_template = content::rewardElementsCatalog()->TryGet(RewardType::Car, "8")->Prefab();
    });
    game.runFrames(1);
    std::vector<Variant> bottoms;
    for (const Transform* child : harness->_container->transform().children()) {
        EXPECT_THAT(child->object().name, testing::StartsWith("Reward 8 ["));
        bottoms.push_back(child->object().require<RewardElementConnectionViewStateMachine>().bottomConnector());
    }
    // The four looks follow a short track downwards: an unlocked reward before another, the last
    // unlocked one, a locked one in the middle and the locked end.
    EXPECT_THAT(bottoms, testing::ElementsAre(Variant::ThisUnlockedBottomUnlocked, Variant::ThisUnlockedBottomLocked,
                                              Variant::ThisLockedBottomLocked, Variant::LastLocked));
}

} // namespace
} // namespace game

namespace game {
namespace {

class ScenarioReward : public RewardTrack {
protected:
    ScenarioReward() : RewardTrack(1, {{2, 1, {.Type = RewardType::Map, .Map = "SpeedScenario"}}}) {}
};

TEST_F(ScenarioReward, StartsThatScenarioWhereItsProgressStands) {
    // Set before the click, since the button starts from the saved progress: 2 becomes LevelIndex
    // 2, the third level, and the scene awaited at the end is that level's.
    game.progress().RaceProgressData.GetRaceProgress("SpeedScenario").Progress = 2;
    list().elements().at(0)->_raceButton->clicked.raise();
    // An ASSERT, because the lines after it dereference the arguments.
    ASSERT_TRUE(game.session().ScenarioArgs);
    EXPECT_EQ(game.session().ScenarioArgs->ScenarioData->ScenarioName, "SpeedScenario");
    EXPECT_EQ(game.session().ScenarioArgs->LevelIndex, 2);
    EXPECT_FALSE(game.session().FreeroamData);
    EXPECT_FALSE(screen()._window->object().isActive());
    EXPECT_TRUE(game.reachScene("speed camera"));
}

/// A scenario has one name, whether its tile and its level title call it or the result screen's rewards do.
TEST(RewardNames, AScenarioIsCalledAsItsTileCallsIt) {
    Game game({.scene = "MainMenu"});
    using qtx::LocalizationManager;
    for (const auto language : {qtx::Languages::Language::English, qtx::Languages::Language::Russian}) {
        LocalizationManager::SetLanguage(language);
        int compared = 0;
        for (const std::shared_ptr<const ScenarioData>& scenario : GameContext::Instance->Scenarios) {
            // "-" is the fallback for a key that the language lacks. A scenario without a reward
            // name or without a tile key has no pair to compare and is skipped.
            const std::string reward = LocalizationManager::GetString("Maps/" + scenario->ScenarioName, "-");
            if (reward == "-" || scenario->ScenarioNameUIKey.empty())
                continue;
            EXPECT_EQ(reward, LocalizationManager::GetString(scenario->ScenarioNameUIKey)) << scenario->ScenarioName;
            ++compared;
        }
        // Because of the skips above, a minimum is asked for; otherwise a table without reward
        // names would pass.
        EXPECT_GE(compared, 5) << "every scenario that a level gives";
    }
    // The language is not tied to this test's game, so it is set back for the tests that follow.
    // The checks above are all EXPECTs, which do not stop the test, so a failed one still leads
    // here.
    LocalizationManager::SetLanguage(qtx::Languages::Language::English);
}

/// The map tiles and the rewards read a map's name from the language tables; one missing there shows its scene's name.
TEST(RewardNames, EveryFreeRoamMapHasANameInEveryLanguage) {
    Game game({.scene = "MainMenu"});
    using qtx::LocalizationManager;
    for (const auto language : {qtx::Languages::Language::English, qtx::Languages::Language::Russian}) {
        LocalizationManager::SetLanguage(language);
        // The fallback "-" comes back only when the key is missing, so any other text proves that
        // the language has an entry for the map.
        for (const content::FreeroamMap& map : content::freeroamMaps())
            EXPECT_NE(LocalizationManager::GetString("Maps/" + std::string(map.sceneName), "-"), "-")
                << map.sceneName << " in language " << static_cast<int>(language);
    }
    LocalizationManager::SetLanguage(qtx::Languages::Language::English);
}

} // namespace
} // namespace game
