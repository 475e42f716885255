/*
 * Covers small helpers for identifiers, text, stored times, random choice, shuffling, buffered
 * values, fades and cached icons. Random results are checked by repetition or by properties that
 * hold for any outcome, so no seed is needed. Cases about time move the wall clock or run the
 * world for a known stretch. What must outlast a world is kept in a folder that a second world can
 * open again.
 */
#include "framework/utils/utils.hpp"

#include "engine/core/time.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/services/ad_types.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "framework/utils/buffer_manager.hpp"
#include "framework/utils/enumerable_extensions.hpp"
#include "framework/utils/string_formatter.hpp"
#include "framework/utils/texture_2d_utils.hpp"
#include "framework/utils/weighted_random.hpp"
#include "support/world.hpp"

#include <set>

namespace qtx {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Utilities : public testing::Test {
protected:
    support::World world;
};

TEST(InstallationId, IsAGuidThatSurvivesARestart) {
    // Declared outside the launches so that the folder outlives both worlds.
    const support::TemporaryFolder folder;
    const auto launch = [&] {
        const support::World world(folder.path());
        return Utils::GetUID();
    };
    const std::string id = launch();
    // The fixed 4 and the 8, 9, a or b mark a random (version 4) identifier.
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_EQ(launch(), id);
}

TEST_F(Utilities, Texts) {
    EXPECT_EQ(Utils::Md5Sum("a"), "0cc175b9c0f1b6a831c399e269772661");
    // Numeric entities, decimal or hexadecimal, are removed rather than turned into characters;
    // named ones stay.
    EXPECT_EQ(Utils::UnencodeHtml("a;b&#39;c&#x20;d&amp;"), "a;bcd&amp;");
    // Without its closing semicolon an entity is left as text.
    EXPECT_EQ(Utils::UnencodeHtml("a&#1;b&#2"), "ab&#2");
    EXPECT_EQ(Utils::ConvertToString(std::vector{"x", "y"}), "Length = 2\n0:\tx\n1:\ty\n");
    EXPECT_EQ(Utils::ConvertToString(std::map<int, bool>{{7, true}}), "Length = 1\n7:\tTrue\n");
    EXPECT_EQ(StringFormatter::FormatSeconds(75.5f), "01:15.50");
    // Hundredths are cut off, not rounded; rounding would give 60 seconds.
    EXPECT_EQ(StringFormatter::FormatSeconds(59.999f), "00:59.99");
    // There is no field for hours, so the minutes run past 59.
    EXPECT_EQ(StringFormatter::FormatSeconds(3600), "60:00.00");
}

TEST_F(Utilities, EnumsAreReadByNameNumberOrFlags) {
    using enum AdTypeFlags;
    // Names are matched without regard to case, numbers are taken as values, and a comma joins
    // flags. One unknown name spoils the whole text: "Small, Huge" gives the default, as do an
    // empty text and a number that is too large.
    const std::pair<const char*, AdTypeFlags> cases[] = {
        {"rewarded", Rewarded},      {"2", Interstitial}, {"Small, AppOpen", Small | AppOpen},
        {"Small, Huge", Everything}, {"", Everything},    {"99999999999", Everything}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Utils::ToEnum(text, Everything), value) << text;
}

TEST_F(Utilities, AStoredTimeRunsOut) {
    // For a text that holds no usable time, the last argument is the answer. The third one is the
    // largest signed 64-bit integer, which is a number but still not accepted as a time.
    for (const char* garbage : {"", "soon", "9223372036854775807"}) {
        Preferences::setString("Spin", garbage);
        EXPECT_TRUE(Utils::HasTimePassed("Spin", 1, true)) << garbage;
        EXPECT_FALSE(Utils::HasTimePassed("Spin", 1, false)) << garbage;
    }
    const Instant start = WallClock::now();
    Utils::SetCurrentTimeToPref("Spin");
    EXPECT_THAT(Preferences::getString("Spin"), testing::StartsWith("-"));
    WallClock::set(start + 24h);
    // The limit is one day and must be exceeded: exactly 24 hours is not enough, one second more
    // is. The last argument is the opposite of the expected answer in both checks, so the stored
    // time must have decided.
    EXPECT_FALSE(Utils::HasTimePassed("Spin", 1, true));
    WallClock::set(start + 24h + 1s);
    EXPECT_TRUE(Utils::HasTimePassed("Spin", 1, false));
}

TEST_F(Utilities, RandomPicksHonourTheirCondition) {
    const std::vector numbers{1, 2, 3, 4};
    Object& parent = Object::create();
    for (const char* name : {"a", "b", "c"})
        parent.addChild(name);
    // Returning null rejects a child, so `b`, at index 1, is the one that can be picked.
    const auto onlyB = [](Transform& child) { return child.object().name == "b" ? &child : nullptr; };
    std::set<int> picked;
    // If the picks are even, the chance that one of the four numbers is missed in 50 rounds is
    // about two in a million.
    for (int i = 0; i < 50; ++i) {
        picked.insert(Utils::GetRandomElement(numbers));
        EXPECT_EQ(Utils::GetRandomElement(numbers, [](int n) { return n == 1; }), 1);
        EXPECT_EQ(Utils::GetRandomElement(parent.transform(), onlyB), &parent.transform().child(1));
        // An entry of weight 0 is not drawn.
        EXPECT_NE(WeightedRandom::RandomW(std::array{1.f, 0.f, 1.f}), 1);
    }
    EXPECT_THAT(picked, ElementsAre(1, 2, 3, 4));
    EXPECT_THROW(Utils::GetRandomElement(std::vector<int>()), std::invalid_argument);
}

TEST_F(Utilities, AWeightedDrawAlwaysLandsInTheTable) {
    const std::vector<float> lookups = WeightedRandom::CalcLookups(std::array{1.f, 1.f, 2.f});
    // Running sums divided by the total of 4: 1/4, 2/4 and 4/4.
    EXPECT_THAT(lookups, ElementsAre(0.25f, 0.5f, 1));
    // A draw equal to a bound belongs to the entry that ends there, so 0.25 gives 0 and 0.3 gives
    // 1. A draw just above the last bound, such as 1.001, still gives the last entry.
    for (const auto& [draw, index] : {std::pair{0.f, 0}, {0.25f, 0}, {0.3f, 1}, {0.6f, 2}, {1.001f, 2}})
        EXPECT_EQ(WeightedRandom::BinarySearch(draw, lookups), index) << draw;
}

TEST_F(Utilities, ARandomListDealsEachItemOncePerRound) {
    RandomList<char> list{'a', 'b', 'c'};
    // Braces evaluate from left to right, so `round` holds the draws in the order they were made.
    const std::vector round{list.Get(), list.Get(), list.Get()};
    // The draws begin with the second item and come to the first one last.
    EXPECT_THAT(round, ElementsAre(list[1], list[2], list[0]));
    EXPECT_THAT(round, UnorderedElementsAre('a', 'b', 'c'));
    list.push_back('d');
    // The next round starts from the same place as before, and the added item has not moved it.
    EXPECT_EQ(list.Get(), round[0]);
}

TEST_F(Utilities, ShufflesKeepTheChosenItemsForLast) {
    using EnumerableExtensions::Randomize;
    const std::vector source{1, 2, 2, 3};
    EXPECT_THAT(Randomize(source), UnorderedElementsAre(1, 2, 2, 3));
    // Naming an item to keep for last also drops duplicates: four items become three.
    EXPECT_THAT(Randomize(source, 2), testing::AnyOf(ElementsAre(1, 3, 2), ElementsAre(3, 1, 2)));
    // Several chosen items end the list in the order they are given.
    EXPECT_THAT(Randomize(source, std::vector{3, 1}), ElementsAre(2, 3, 1));
    // An empty choice holds nothing back but still drops the duplicates.
    EXPECT_THAT(Randomize(source, std::vector<int>()), UnorderedElementsAre(1, 2, 3));
}

TEST_F(Utilities, TheBufferGivesTheDefaultForAnotherType) {
    // Wrapped in std::string so that the stored type is the one asked for below.
    BufferManager::SetVar("Laps", std::string("three"));
    EXPECT_EQ(BufferManager::GetVar("Laps", 7), 7);
    EXPECT_EQ(BufferManager::GetVar<std::string>("Laps"), "three");
}

TEST_F(Utilities, AFadeTakesItsDurationEvenInAPause) {
    Time::setScale(0);
    CanvasGroup& group = support::spawn<CanvasGroup>();
    group.setAlpha(0.5f);
    bool done = false;
    const Delegate<> finish = [&] { done = true; };
    // The routine runs on another object, because the faded one is deactivated at the end.
    support::spawn<CanvasGroup>().startRoutine(Utils::FadeAction(group, -1, 1, finish, true));
    world.run(0.5s);
    // The fade starts from the present alpha of 0.5 and reaches 0 after 1 s, so it is at 0.25 half
    // way.
    EXPECT_NEAR(group.alpha(), 0.25f, 0.02f);
    world.run(0.6s);
    EXPECT_TRUE(done);
    EXPECT_FALSE(group.object().isActive());

    // With a duration of 0 a single step finishes the routine, without a callback, and makes the
    // group active again.
    EXPECT_FALSE(Utils::FadeAction(group, 1, 0, {}, true).step());
    EXPECT_TRUE(group.object().isActive());
    EXPECT_EQ(group.alpha(), 1);
}

TEST_F(Utilities, IconsAreCachedAndACorruptOneIsDeleted) {
    EXPECT_FALSE(Texture2DUtils::TryLoadIconFor("other.game"));
    Texture2DUtils::CacheLikeIconFor("other.game", Texture(3, 2, Color::red));
    const auto icon = Texture2DUtils::TryLoadIconFor("other.game");
    ASSERT_TRUE(icon);
    // The far corner of the 3 by 2 picture shows that both dimensions survived.
    EXPECT_EQ(icon->texture->texel(2, 1), Color::red);

    support::expectError("Read texture");
    support::expectError("Can't read content at");
    const auto file = world.dataFolder() / "QTXPromo/other.game.png";
    Files::write(file, "not a picture").orThrow();
    EXPECT_FALSE(Texture2DUtils::TryLoadIconFor("other.game"));
    // The unreadable file is removed, so a later load does not come upon it again.
    EXPECT_FALSE(Files::exists(file));
}

} // namespace
} // namespace qtx
