/*
 * Runs the analytics senders inside a test game and compares what reaches a watching sink, as
 * lines of text, with the expected event names and parameters. The fixture boots a game on a
 * prepared save, swaps the car catalogue for four known cars and owns the sink. A test sets up
 * progress, session or device state, calls a sender and then takes the gathered events in the
 * order they were sent. Some senders also read and change state kept between calls, such as flags,
 * counters and the record of cars already reported, so the order of calls inside a test matters.
 * The audio tests at the end skip the sink for the most part and check the helper that sorts
 * volumes and ringer modes.
 */
#include "game/services/game_analytics.hpp"

#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/preferences.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/services/audio_analytics_helper.hpp"
#include "game/services/car_analytics.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "support/analytics_watch.hpp"
#include "support/game.hpp"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

/// With the two bytes of the Cyrillic letter spelt out.
const std::string drivenCar = " \xD0\xA1"
                              "ar_Name=\"NAGATA Z '02\"";

// Gives each test a fresh game and sink. The member order matters: the game is built first, so the
// constructor body can already reach its catalogue, and the sink goes away before the game does.
class GameEvents : public testing::Test {
protected:
    GameEvents() {
        auto& cars = game.context().CarsData->_carsData;
        // Whatever the catalogue held is dropped, so a lookup can find only the ids 0, 8, 47 and
        // 58. Other tests lean on the gaps: 18 and 999 must stay unknown.
        cars.clear();
        for (const auto& [id, name] : {std::pair{0, "Z"}, {8, "Eight"}, {47, "Kei"}, {58, "Van"}})
            cars.push_back(std::make_shared<CarData>(
                CarData{.ID = id, .name = name, .CarBrand = CarBrandNames::NAGATA, .year = "02"}));
    }

    // With 40 races in the save, the first reported level start carries TotalSessionNumber=41 and
    // the second 42.
    support::Game game{{.save = [](auto& record) { record.SessionsCounter.TotalRacesCount = 40; }}};
    support::AnalyticsWatch sink;
};

TEST_F(GameEvents, EachSenderReachesTheSinkWithItsNamesAndParameters) {
    using A = GameAnalytics;
    // Plain function pointers suffice because none of the lambdas captures anything, which also
    // lets senders without arguments stand in the table by name.
    const std::pair<void (*)(), const char*> cases[] = {
        {[] { A::SendFunctionEvent("xray", "on"); }, R"(Function Type="xray" Mode="on")"},
        {[] { A::SendGamepadEvent(), A::SendGamepadEvent(); }, "Gamepad_Event"},
        {[] { A::SendArenaFinishEvent(A::GetArenaLocation(MatchMode::DeathMatch), "death"); },
         R"(Arena_Finish Location="death_match" Action="death")"},
        {[] { A::SendArenaFinishEvent(A::GetArenaLocation(MatchMode::TimeMatch), "left"); },
         R"(Arena_Finish Location="time_match" Action="left")"},
        {[] { A::SendTlePreStartScreenEvent(A::TlePreStartScreenAction::close, "offroad", "exit"); },
         R"(TLE_pre_start_screen Action="close" TLE_name="offroad" Button="exit")"},
        {[] { A::SendOpenGarageEvent("manual"); }, R"(OpenGarage message="manual")"},
        {[] { A::SendCloseGarageEvent(true, GarageCloseActionType::SpawnCar); },
         R"(CloseGarage ModelCar="same" Type="Close_from_garage")"},
        {[] { A::SendCloseGarageEvent(false, GarageCloseActionType::OpenCustomization); },
         R"(CloseGarage ModelCar="different" Type="Close_from_castomization")"},
        {A::SendOpenErrorPopupEvent, "OpenErrorPopup"},
        {A::SendCloseErrorPopupEvent, "CloseErrorPopup"},
        {[] { A::SendSevenDayRewardEvent("claim"); }, R"(SevenDaysReward Action="claim")"},
        {[] { A::SendOpenSevenDayRewardPopupEvent("pause"); }, R"(Open7DaysPopup Source="pause")"},
        {A::SendCloseSevenDayRewardPopupEvent, "Close7DaysPopup"},
        {[] { A::SendRewardedCallEvent(A::RewardedCallSource::tuning); }, R"(rewarded_call Source="tuning")"},
        {[] { A::SendResultScreenUiClickEvent(A::ResultScreenUiClickButton::x2); },
         R"(result_screen_ui_click Button="x2")"},
        {[] { A::SendLevelChangeEvent(A::LevelChangeSource::X2, 7); }, R"(user_level Source="X2" level=7)"},
    };
    // The sink is emptied after each sender, and ElementsAre with one value fails on a second
    // event as well as on none. That is how the gamepad row, which sends twice, shows that a
    // repeat is swallowed.
    for (const auto& [send, expected] : cases) {
        send();
        EXPECT_THAT(sink.take(), ElementsAre(expected));
    }
}

TEST_F(GameEvents, AnEndlessMatchEndsWithAnEmptyAction) {
    support::expectError("A parameter has no value"); // The engine's sink cannot take it.
    GameAnalytics::SendArenaFinishEvent(GameAnalytics::GetArenaLocation(MatchMode::Endless), std::nullopt);
    // The event still goes out. The missing action is written as a bare 0, without the quotes that
    // a text value gets.
    EXPECT_THAT(sink.take(), ElementsAre(R"(Arena_Finish Location="endless" Action=0)"));
}

TEST_F(GameEvents, ACarChangeTellsHowTheCarWasGotAndPainted) {
    game.progress().SelectedCar = game.session().CurCar = 8;
    // The flag is used up by the first change: that event has the price "reward", and the next
    // ones say "free" although the test never resets it.
    GameAnalytics::IsOpenCarByReward = true;
    CarAnalytics::SendAnalyticsEvent(false);
    // The 8 in the key is the id of the selected car. Once this paint is stored, the same call
    // with false reports "old_custom" where it reported "default" before, and true reports
    // "new_custom".
    Preferences::setString("decalPaint8s0", "image");
    CarAnalytics::SendAnalyticsEvent(false);
    CarAnalytics::SendAnalyticsEvent(true);
    // No car has the id 999, so the last of the four calls sends nothing and only three events are
    // expected.
    game.progress().SelectedCar = 999;
    CarAnalytics::SendAnalyticsEvent(true);

    const std::string change = R"(Change_Car Name="NAGATA Eight '02" )";
    EXPECT_THAT(sink.take(), ElementsAre(change + R"(Price="reward" Customization="default")",
                                         change + R"(Price="free" Customization="old_custom")",
                                         change + R"(Price="free" Customization="new_custom")"));
    EXPECT_FALSE(CarAnalytics::IsPriceFilled());
}

TEST_F(GameEvents, LevelsReportEachRewardCarOnceAndSkipOneThatIsMissing) {
    LevelProgressService& levels = *game.context().LevelProgressService;
    // Three calls that must stay silent: numbers that match no car in the catalogue, a null car
    // and an empty name.
    GameAnalytics::SendOpenCarAnalytics(3, 4);
    GameAnalytics::SendOpenCarAnalytics(CarOpenActionType::showAD, nullptr);
    GameAnalytics::SendOpenCarEvent("", "showAD");
    EXPECT_THAT(sink.take(), IsEmpty());

    // Levels 3, 5, 7 and 8 give the cars 8, 47, 18 and 58.
    GameAnalytics::SendOpenCarAnalytics(CarOpenActionType::showAD, game.context().CarsData->findCarData(47));
    // Seven points in one call climb past all four reward levels. Car 8 on level 3 and car 58 on
    // level 8 are reported. Car 47 is not repeated, since the advert event above already told of
    // it, and 18 is passed over because the catalogue lacks it.
    EXPECT_TRUE(levels.AddFinishPoints(7));
    EXPECT_THAT(sink.take(), ElementsAre(R"(OpenCar ModelCar="NAGATA Kei '02" Action="showAD")",
                                         R"(OpenCar ModelCar="NAGATA Eight '02" Action="level")",
                                         R"(OpenCar ModelCar="NAGATA Van '02" Action="level")"));
    // Read from the stored save, so the points must have been written out and not just held in
    // memory.
    EXPECT_EQ(game.storedProgress().TotalFinishPoints, 7);
}

TEST_F(GameEvents, LevelStartsAreNumberedThroughTheRunAndThroughTheSave) {
    // With neither freeroam nor scenario data in the session this call sends nothing. It uses up
    // no number either, as the next start still has ID=1.
    LevelsAnalytics::SendAnalyticsEvent();
    game.session().FreeroamData = std::make_shared<FreeroamData>(FreeroamData{.Mode = "free", .Location = "utah"});
    LevelsAnalytics::SendAnalyticsEvent();
    // The reported time is in whole seconds, cut and not rounded: 2.9 s gives Time=2.
    game.run(2.9s);
    const auto chase = std::make_shared<ScenarioData>(ScenarioData{.LocationAnalyticsName = "chase"});
    // The freeroam data stays in the session, yet the second event describes the scenario, so
    // scenario arguments win when both are set.
    game.session().ScenarioArgs = ScenarioArgs::Builder().WithScenarioData(chase).AsTimeLimitedEvent().Build();
    LevelsAnalytics::SendAnalyticsEvent();

    EXPECT_THAT(sink.take(),
                ElementsAre(R"(Level_Start ID=1 TotalSessionNumber=41 Mode="free" Location="utah" Road="center")" +
                                drivenCar + " Time=0",
                            R"(Level_Start ID=2 TotalSessionNumber=42 Mode="scenarios" Location="chase" Road="1")" +
                                drivenCar + " Time=2"));
    // Three calls were made but only the two that sent an event count. The rating prompt reads
    // this same counter to decide when to ask.
    EXPECT_EQ(game.progress().RateUsProgressData.LevelStartTriggerCount, 2);
}

TEST_F(GameEvents, AnEventsLevelIsReportedFromItsStartToTheNextOne) {
    // An empty scene under this name gives the scenario something to load without any real
    // content.
    Scene::define("Trail", [] {});
    const auto trail = std::make_shared<ScenarioData>(
        ScenarioData{.ScenarioName = "Michigan_OffRoad", .LocationAnalyticsName = "offroad", ._scenes = {10, "Trail"}});
    // The three events take two days each, so 13 days are two whole cycles.
    TimeLimitedEventsData::SetRotationStartUtc(game.progress(), WallClock::now() - 13 * 24h);
    const auto run = ScenarioArgs::Builder().WithScenarioData(trail).AsTimeLimitedEvent().Build();

    // Starting the scenario sets the flag checked next but sends neither TLE_Start nor
    // Level_Start: the former is sent by hand below, and the only Level_Start comes last, for road
    // 2, still with ID=1.
    ScenarioUtils::StartScenario(run, false, false);
    EXPECT_TRUE(GameAnalytics::TapSpawnFromPause);
    GameAnalytics::SendTleStartEvent(*run);
    // Completing the level yields two events in a fixed order, level_completed and then
    // TLE_Finish, both still about level 1.
    ScenarioUtils::CompleteLevel();
    ScenarioUtils::LoadNextScenarioScene();
    EXPECT_TRUE(GameAnalytics::IsChangingSceneScenario);
    EXPECT_THAT(sink.take(),
                ElementsAre(R"(TLE_Start TLE_name="offroad" Cycle=2 Level=1)" + drivenCar,
                            "level_completed level_number=1" + drivenCar + R"( Source="offroad")",
                            R"(TLE_Finish TLE_name="offroad" Cycle=2 Level=1 Result="completed")" + drivenCar,
                            R"(Level_Start ID=1 TotalSessionNumber=41 Mode="TLE" Location="offroad" Road="2")" +
                                drivenCar + " Time=0"));
}

TEST_F(GameEvents, AudioSettingsAreReportedOnlyInTheFirstSession) {
    // The mode is compared with the service's own constant, so the test takes it from there and
    // not from a literal.
    Device::info().audioService->ringerMode = Device::info().audioService->vibrateMode;
    Device::info().audioService->musicVolume = 7;
    game.progress().SettingsData.globalVolume = 0.33f;
    GameAnalytics::SendAudioSettingsEvent();
    // Nothing but the session count differs between the two calls, and just one event is expected
    // from them.
    game.progress().SessionsCounter.Count = 1;
    GameAnalytics::SendAudioSettingsEvent();
    EXPECT_THAT(sink.take(),
                ElementsAre(R"(Audio_Settings RingerMode="Vibrate" GameVolumeRange="Low" DeviceVolumeRange="Medium")"));
}

TEST(AudioStatus, VolumesFallIntoRangesAtTheirEdges) {
    using enum AudioVolumeRange;
    // The ranges meet between the listed pairs: 0.009 is Off and 0.01 Low, 0.33 Low and 0.34
    // Medium, 0.66 Medium and 0.67 High. Values outside 0 to 1 fall into the nearest end range
    // instead of failing.
    for (const auto& [volume, range] : {std::pair{-1.f, Off},
                                        {0.f, Off},
                                        {0.009f, Off},
                                        {0.01f, Low},
                                        {0.33f, Low},
                                        {0.34f, Medium},
                                        {0.66f, Medium},
                                        {0.67f, High},
                                        {2.f, High}})
        EXPECT_EQ(AudioAnalyticsHelper::GetAudioVolumeRange(volume), range) << volume;
}

TEST_F(GameEvents, TheAudioStatusIsReadFromThePhonesAudioService) {
    // An empty service stands for a phone that lends none. The remaining fields are what the
    // helper must then answer.
    struct Case {
        std::optional<AudioService> service;
        AudioFetchResult result;
        RingerModeType ringer;
        AudioVolumeRange device;
    };
    using enum AudioFetchResult;
    using enum AudioVolumeRange;
    const AudioService phone;
    // The fourth phone numbers its modes differently, so ringer mode 0 means Normal there and not
    // Silent. The last two have a maximum of zero: a volume of 5 cannot be scaled and gives
    // RuntimeError, while 0 of 0 counts as Success and Off.
    const std::vector<Case> cases{
        {std::nullopt, InitError, RingerModeType::Normal, Off},
        {phone, Success, RingerModeType::Normal, High},
        {AudioService{.ringerMode = 0, .musicVolume = 0}, Success, RingerModeType::Silent, Off},
        {AudioService{.ringerMode = 1, .musicVolume = 1}, Success, RingerModeType::Vibrate, Low},
        {AudioService{.silentMode = 4, .vibrateMode = 5, .ringerMode = 0, .musicVolume = 7}, Success,
         RingerModeType::Normal, Medium},
        {AudioService{.musicVolume = 5, .musicVolumeMax = 0}, RuntimeError, RingerModeType::Normal, Off},
        {AudioService{.musicVolume = 0, .musicVolumeMax = 0}, Success, RingerModeType::Normal, Off},
    };
    for (const Case& expected : cases) {
        Device::info().audioService = expected.service;
        const AudioStatus status = AudioAnalyticsHelper::GetAudioStatusForAnalytics(0.5f);
        EXPECT_EQ(status.Result, expected.result);
        EXPECT_EQ(status.RingerMode, expected.ringer);
        EXPECT_EQ(status.DeviceVolumeRange, expected.device);
        // The game's own volume is sorted even when the phone's service fails, so 0.5 is Medium in
        // every row.
        EXPECT_EQ(status.GameVolumeRange, Medium);
    }
    Device::info().platform = Platform::Desktop;
    Device::info().audioService = phone;
    EXPECT_EQ(AudioAnalyticsHelper::GetAudioStatusForAnalytics(0.5f).Result, InitError) << "only Android lends it";
    std::optional<AudioManager> manager;
    // These start at 0 so that the final check proves the failing call wrote -1 into each of them.
    int stream = 0, silent = 0, vibrate = 0;
    EXPECT_FALSE(AudioAnalyticsHelper::TryCreateAudioContext(manager, stream, silent, vibrate));
    EXPECT_FALSE(manager);
    EXPECT_EQ(std::tuple(stream, silent, vibrate), std::tuple(-1, -1, -1));
}

} // namespace
} // namespace game
