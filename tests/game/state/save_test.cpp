/*
 * Starts and ends whole games on a shared folder to check when the player record is saved, what
 * survives a restart and what happens to data that cannot be read. A record is changed in memory,
 * and the stored copy is then read back separately, so a test can tell a change from a save. Tests
 * of restarts must end one game before the next opens the same folder. The remaining tests cover
 * counters at their limits, the growth of the slot list, and entries that are added or replaced
 * within a record.
 */
#include "engine/core/scene.hpp"
#include "engine/platform/preference_file.hpp"
#include "engine/platform/preferences.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/save/player_progress_service.hpp"
#include "game/state/save/record_json.hpp"
#include "support/file_size_limit.hpp"
#include "support/game.hpp"

namespace game {
namespace {

using namespace engine;
using support::Game;

// Stores the text before the game starts, so it is what the game finds as its saved progress.
support::GameOptions withStoredText(const std::string& text) {
    return {.beforeStart = [text] { Preferences::setString("PlayerProgress", text); }};
}

/// The rows of the preferences file in `folder`, with `changes` made first.
PreferenceValues storedRows(const std::filesystem::path& folder, const PreferenceValues& changes = {}) {
    PreferenceValues rows;
    // Opening fills rows with the stored values. Working on the file directly allows types that
    // the Preferences setters used here do not offer, such as 64-bit integers and doubles. The
    // folder must not be in use by a running game.
    PreferenceFile file = *PreferenceFile::open(folder / Preferences::fileName, rows);
    std::set<std::string> keys;
    for (const auto& [key, value] : changes) {
        keys.insert(key);
        rows.insert_or_assign(key, value);
    }
    file.save(keys, rows).orThrow();
    return rows;
}

TEST(Saving, ARestartKeepsEverythingButTheDamageSettings) {
    const support::TemporaryFolder folder;
    std::string expected;
    {
        Game game({.dataFolder = folder.path()});
        PlayerProgress& record = game.progress();
        EXPECT_EQ(record.SessionsCounter.Count, 0);
        // The rotation start is already in the store, so the first start saves without waiting for
        // a scene change.
        EXPECT_EQ(game.storedProgress().RotationStartUtcString, "2026-06-01T12:00:00.0000000Z");

        game.run(1s);
        game.context().LevelProgressService->AddFinishPoints(4);
        record.RaceProgressData.GetRaceProgress("Extreme Track").Progress = 3;
        record.SettingsData.globalVolume = 0.35f;
        record.UnlockedCars = {57, 66};
        // These digits need a double; a float would lose some of them. The plate below tests
        // letters beyond ASCII, quotes and a backslash, and the paint a text of one megabyte.
        record.AdsBundleSave.SetValue("ads_ad_bundle_2", 0.123456789012345);
        CarCustomizationData& looks = game.context().GetOrDefaultCarCustomizationData(12, 2);
        looks.colorPaint0 = Color{0.1f, 0.2f, 0.3f, 1};
        looks.plate = "Я \"1\" \\";
        looks.carpaint = std::string(1 << 20, 'A');

        // The expected record is copied before the damage settings change, so it has their
        // defaults, which the restart must bring back. The session count rises from 0 to 1 with
        // the second start.
        PlayerProgress next = record;
        next.SessionsCounter.Count = 1;
        expected = toJson(next);
        record.CarDamageSettingsData = {.DamageMultiplier = 0.3f, .CanPullWheels = false};
    }
    // The clock now stands months later. The rotation start is part of the expected text, so it
    // must not be set anew.
    const Game game(
        {.beforeStart = [] { WallClock::set(Instant::fromDate(2027, 1, 1)); }, .dataFolder = folder.path()});
    // Comparing with == keeps the megabyte of paint out of the message if this fails.
    EXPECT_TRUE(toJson(game.progress()) == expected);
    EXPECT_EQ(game.context().LevelProgressService->GetCurrentLevel(), 5);
    EXPECT_EQ(game.context().GetCarCustomizationData(12, 2).colorPaint0.Value(), (Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST(Saving, HappensAtASceneChangeAndWhenFocusIsLost) {
    Game game;
    game.runFrames();
    game.progress().SelectedCar = 1;
    game.run(1s);
    // Running for a second does not save, so the store still has the default.
    EXPECT_EQ(game.storedProgress().SelectedCar, 0);
    game.runtime().setFocus(false);
    // Losing focus saves at once, with no frame in between. Gaining it again, below, does not
    // save.
    EXPECT_EQ(game.storedProgress().SelectedCar, 1);

    game.progress().SelectedCar = 2;
    game.runtime().setFocus(true);
    EXPECT_EQ(game.storedProgress().SelectedCar, 1);
    Scene::load("Test scene");
    game.runFrames();
    EXPECT_EQ(game.storedProgress().SelectedCar, 2);
}

TEST(Saving, OnAFullDiskIsLoggedAndLeavesTheOldRecord) {
    const support::TemporaryFolder folder;
    // This game ends with the statement, which leaves a good record with car 8 in the folder.
    Game({.save = [](auto& record) { record.SelectedCar = 8; }, .dataFolder = folder.path()});
    {
        Game game({.dataFolder = folder.path()});
        // The limit of 100,000 bytes is far below the million in the paint, so writing the file
        // must fail. Declared after the game, the limit is lifted before the game is destroyed,
        // which is why quit() is called while it still holds.
        const support::FileSizeLimit limit(100'000);
        support::expectError("preferences");
        game.progress().SelectedCar = 9;
        game.context().GetCarCustomizationData(0, 0).carpaint = std::string(1'000'000, 'A');
        game.runtime().quit();
    }
    EXPECT_EQ(Game({.dataFolder = folder.path()}).progress().SelectedCar, 8);
}

TEST(Saving, AnUnreadableRecordIsKeptAsideAsItWasBeforeDefaultsReplaceIt) {
    // The bad records name car 8 where they can, so finding car 0 afterwards shows that defaults
    // were used and that no part of a bad record was taken over.
    const std::string whole = toJson(PlayerProgress{.SelectedCar = 8});
    // Besides broken JSON there are values of the wrong kind and numbers out of range: 2147483648
    // is one more than an int holds, 1e999 exceeds a double and 1e39 a float. The last two texts
    // are nested deeply enough to overflow the stack of a careless reader.
    const std::string texts[] = {
        "",
        whole.substr(0, whole.size() / 2),
        "[]",
        "\xff\xfe",
        R"({"SelectedCar":8,"TotalFinishPoints":"5"})",
        R"({"SelectedCar":8,"SettingsData":[]})",
        R"({"SelectedCar":8,"UnlockedCars":{"0":1}})",
        R"({"SelectedCar":8,"ArenaSettingsData":{"Active":1}})",
        R"({"SelectedCar":8,"RotationStartUtcString":null})",
        R"({"SelectedCar":8.5})",
        R"({"SelectedCar":2147483648})",
        R"({"SelectedCar":1e999})",
        R"({"SelectedCar":8,"SettingsData":{"globalVolume":1e39}})",
        std::string(300'000, '['),
        R"({"SelectedCar":8,"UnlockedCars":)" + std::string(300'000, '[') + std::string(300'000, ']') + "}",
    };
    support::expectError("The saved progress cannot be read");
    const support::TemporaryFolder folder;
    // Every start uses the same folder, so the rows that are set aside pile up there under rising
    // numbers.
    const auto start = [&folder](const std::function<void()>& store) {
        Game game({.beforeStart = store, .dataFolder = folder.path()});
        game.runFrames(2);
        EXPECT_EQ(game.storedProgress().SelectedCar, 0);
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        start(withStoredText(text).beforeStart);
    }
    EXPECT_TRUE(support::wasLogged("SettingsData.globalVolume is not within range"));
    // Rows that are no text at all, a null among them, are kept as they were too, even numbers wider than an int or a
    // float that another program wrote.
    start([] { Preferences::setInt("PlayerProgress", 7); });
    start([] { Preferences::setFloat("PlayerProgress", 2.5f); });
    start([] { Preferences::setFloat("PlayerProgress", NAN); });
    // 2^40 + 3 is 1099511627779, which does not fit into 32 bits; cutting it down would leave 3.
    constexpr std::int64_t wide = (std::int64_t{1} << 40) + 3;
    constexpr double inexact = 0.1; // No float is as near.
    for (const PreferenceValue& value : {PreferenceValue(wide), PreferenceValue(inexact)}) {
        storedRows(folder.path(), {{"PlayerProgress", value}});
        start({});
    }

    int number = 0;
    // Each call moves on to the next number, so the checks must follow the order in which the rows
    // were stored: 1 to 15 are the texts, 16 to 18 the int and the two floats, 19 and 20 the wide
    // values.
    const auto kept = [&number] { return "PlayerProgress.Unreadable" + std::to_string(++number); };
    {
        const Game game({.dataFolder = folder.path()});
        for (const std::string& text : texts)
            EXPECT_TRUE(Preferences::getString(kept(), "?") == text) << text.substr(0, 60);
        EXPECT_EQ(Preferences::getInt(kept(), -1), 7);
        EXPECT_EQ(Preferences::getFloat(kept(), -1), 2.5f);
        EXPECT_TRUE(std::isnan(Preferences::getFloat(kept(), -1)));
    }
    // The last two are read from the file itself, because getInt and getFloat are too narrow to
    // show that nothing was lost.
    const PreferenceValues rows = storedRows(folder.path());
    EXPECT_EQ(rows.at(kept()), PreferenceValue(wide));
    EXPECT_EQ(rows.at(kept()), PreferenceValue(inexact));
}

TEST(Saving, CountersAtTheirLimitsDoNotWrapRound) {
    // The session count is already at the largest int and stays there. The points are one below
    // it, so adding 5 stops at 2147483647 instead of turning negative.
    const Game game(withStoredText(R"({"SessionsCounter":{"Count":2147483647},"TotalFinishPoints":2147483646})"));
    EXPECT_FALSE(game.context().LevelProgressService->AddFinishPoints(5));
    EXPECT_EQ(game.storedProgress().SessionsCounter.Count, 2147483647);
    EXPECT_EQ(game.storedProgress().TotalFinishPoints, 2147483647);
}

TEST(Saving, SlotsGrowToHoldTheHighestCarId) {
    const Game game({.save = [](auto& record) { record.SlotsConfig.slots = {3, 1}; }});
    auto& cars = game.context().CarsData->_carsData;
    cars.push_back(std::make_shared<CarData>(CarData{.ID = 200}));
    game.context().PlayerProgressService->Initialize();
    std::vector<int> expected{3, 1};
    // ID 200 needs an entry at index 200, hence 201 slots. The two existing ones keep their values
    // and the new ones are 0.
    expected.resize(201);
    EXPECT_EQ(game.progress().SlotsConfig.slots, expected);

    game.context().PlayerProgressService->Save();
    // With the highest car gone the list must not shrink, or slots already saved would be lost.
    cars.pop_back();
    game.context().PlayerProgressService->Initialize();
    EXPECT_EQ(game.progress().SlotsConfig.slots, expected);
}

TEST(SavedEntries, AreAddedOnceAndStayInPlace) {
    const Game game;
    PlayerProgress& record = game.progress();
    // The addresses are kept while 40 more entries are added around them. Callers hold such
    // references, so growth must not move entries that exist.
    const CarCustomizationData* looks = &game.context().GetOrDefaultCarCustomizationData(12, 2);
    const RaceProgressData* race = &record.RaceProgressData.GetRaceProgress("X");
    for (int i = 0; i < 40; ++i) {
        game.context().GetOrDefaultCarCustomizationData(i, 0);
        game.context().GetOrDefaultCarCustomizationData(12, i);
        record.RaceProgressData.GetRaceProgress("x" + std::to_string(i));
    }
    EXPECT_EQ(&game.context().GetOrDefaultCarCustomizationData(12, 2), looks);
    EXPECT_EQ(&record.RaceProgressData.GetRaceProgress("X"), race);
    // Cars 0 to 39 include car 12, which was there already, so there are 40 and not 41; its slots
    // 0 to 39 likewise include slot 2. The race "X" is a name apart from x0 to x39, which makes
    // 41.
    EXPECT_EQ(record.CarCustomizationHolder.size(), 40u);
    EXPECT_EQ(record.CarCustomizationHolder[0].CarCustomizations.size(), 40u);
    EXPECT_EQ(record.RaceProgressData.raceProgressDatas.size(), 41u);
    // An optional value that was never set throws when read, so callers must check for it or set
    // it first.
    EXPECT_THROW(looks->metal.Value(), std::logic_error);
}

TEST(SavedEntries, ACooldownIsReplacedAndComparedAsAnInstant) {
    // 15:00 at an offset of +03:00 is noon in UTC, so the stored offset has to be taken into
    // account. "soon" is unreadable and counts as no deadline, like a car with no entry.
    CarAdCooldownDataHolder cooldowns{{{5, "soon"}, {6, "2026-06-01T15:00:00.0000000+03:00"}}};
    const Instant noon = Instant::fromDate(2026, 6, 1) + 12h;
    EXPECT_EQ(cooldowns.TryGetCooldownDeadline(6), noon);
    EXPECT_FALSE(cooldowns.TryGetCooldownDeadline(5));
    EXPECT_FALSE(cooldowns.TryGetCooldownDeadline(7));

    cooldowns.SetCooldownDeadline(7, noon);
    // The second call for car 7 overwrites its entry, so there are three entries and not four.
    cooldowns.SetCooldownDeadline(7, noon + 1h);
    EXPECT_EQ(cooldowns.Entries.size(), 3u);
    EXPECT_EQ(cooldowns.TryGetCooldownDeadline(7), noon + 1h);
}

} // namespace
} // namespace game
