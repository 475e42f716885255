/*
 * Turns game happenings into named events with keyed fields and hands them to `AnalyticsManager`.
 * What a sender needs beyond its arguments, such as the current car or the save record, it fetches
 * through `GameContext`, so the context must exist before such a sender is called. Enum values
 * become text through the `enumNames` tables at the top. Some senders also change state: a level
 * start raises the saved race count and notifies the rate-us service, while the gamepad event and
 * the car openings remember what has been sent so that a repeat stays silent.
 */
#include "game/services/game_analytics.hpp"

#include "framework/analytics/analytics_manager.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/services/audio_analytics_helper.hpp"
#include "game/services/rate_us_service.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/player_progress_service.hpp"

namespace game {

using namespace engine;
using qtx::AnalyticsFields;
using qtx::AnalyticsManager;

// The strings leave the game in reports, so they must stay as they are even if an enumerator is
// renamed. A new enumerator needs its own pair here.
constexpr auto enumNames(GameAnalytics::TleFinishResult) {
    using enum GameAnalytics::TleFinishResult;
    return std::to_array<EnumName<GameAnalytics::TleFinishResult>>(
        {{none, "none"}, {completed, "completed"}, {fail, "fail"}, {restart, "restart"}, {change_car, "change_car"}});
}

constexpr auto enumNames(GameAnalytics::TlePreStartScreenAction) {
    using enum GameAnalytics::TlePreStartScreenAction;
    return std::to_array<EnumName<GameAnalytics::TlePreStartScreenAction>>(
        {{none, "none"}, {show, "show"}, {close, "close"}});
}

constexpr auto enumNames(GameAnalytics::RewardedCallSource) {
    using enum GameAnalytics::RewardedCallSource;
    return std::to_array<EnumName<GameAnalytics::RewardedCallSource>>(
        {{garage, "garage"}, {result_screen, "result_screen"}, {tuning, "tuning"}});
}

// Here the value is `x2` in lower case, while `LevelChangeSource` sends `X2`. The two go out in
// different events, and each spelling has to be kept.
constexpr auto enumNames(GameAnalytics::ResultScreenUiClickButton) {
    using enum GameAnalytics::ResultScreenUiClickButton;
    return std::to_array<EnumName<GameAnalytics::ResultScreenUiClickButton>>(
        {{home, "home"}, {next, "next"}, {x2, "x2"}, {car, "car"}, {map, "map"}});
}

constexpr auto enumNames(GameAnalytics::LevelChangeSource) {
    using enum GameAnalytics::LevelChangeSource;
    return std::to_array<EnumName<GameAnalytics::LevelChangeSource>>(
        {{level_completed, "level_completed"}, {X2, "X2"}});
}

namespace {

/// Its first letter is the Cyrillic Es, as in every report so far.
constexpr const char* carNameKey = "\u0421ar_Name";

// Dereferences the instance without a check, so the senders that come through here may run only
// while a `GameContext` exists.
GameContext& context() {
    return *GameContext::Instance;
}

// The switch has no default, so a compiler can warn when an enumerator is added without a text. A
// number outside the enum falls through to the word "null", which is an ordinary string.
std::string openActionText(CarOpenActionType type) {
    switch (type) {
    case CarOpenActionType::showAD:
        return "showAD";
    case CarOpenActionType::level:
        return "level";
    }
    return "null";
}

/// 0 for a scenario that no event plays.
int GetTleEventCompletedCycles(const ScenarioData& scenario) {
    // The record is bound by reference because the timing lookup below takes it as an argument
    // along with the event.
    PlayerProgress& record = context().PlayerProgress();
    const TimeLimitedEventsData& table = record.TimeLimitedEventsData;
    // The event is matched by `ScenarioName`, whereas the report names the scenario by
    // `LocationAnalyticsName`. The two fields are not interchangeable.
    const auto event =
        std::ranges::find(table.Events, scenario.ScenarioName, &TimeLimitedEventsData::EventData::ScenarioName);
    if (event == table.Events.end())
        return 0;
    // The cycles are worked out for the moment of the call, so a start and a finish sent on either
    // side of a cycle's end can carry different numbers.
    return table.GetEventTimingInfo(&*event, WallClock::now(), true, record).completedCycles;
}

/// What the start and the finish of an event's level both begin with.
AnalyticsFields tleLevelFields(const ScenarioArgs& run) {
    // A run may have no scenario data. The fields are still sent then, with an empty name and
    // cycle 0, so the event keeps its shape.
    const ScenarioData* scenario = run.ScenarioData.get();
    // `LevelIndex` counts from zero and the report from one: index 0 goes out as level 1.
    return {{"TLE_name", scenario ? scenario->LocationAnalyticsName : ""},
            {"Cycle", scenario ? GetTleEventCompletedCycles(*scenario) : 0},
            {"Level", run.LevelIndex + 1}};
}

} // namespace

std::string GameAnalytics::GetCarName() {
    // The full name is used here, while the `OpenCar` event takes `GetCarNameForAnalytics`. Do not
    // count on the same car having the same text in both.
    const CarData* car = context().CarsData->findCarData(context().SessionData.CurCar);
    return car ? car->GetCarFullName() : "";
}

std::string GameAnalytics::GetArenaLocation(MatchMode matchMode) {
    switch (matchMode) {
    case MatchMode::DeathMatch:
        return "death_match";
    case MatchMode::Endless:
        return "endless";
    case MatchMode::TimeMatch:
        return "time_match";
    }
    // Reached only by a value that has no case above; the report then carries the word "null"
    // instead of an empty location.
    return "null";
}

void GameAnalytics::SendFunctionEvent(std::string type, std::string mode) {
    AnalyticsManager::Log("Function", {{"Type", type}, {"Mode", mode}});
}

void GameAnalytics::SendGamepadEvent() {
    // `exchange` sets the flag and returns its former value in one step. The first call gets false
    // and logs; later calls get true and do nothing until the session data is reset.
    if (!std::exchange(context().SessionData.GamepadAnalyticsSent, true))
        AnalyticsManager::Log("Gamepad_Event");
}

void GameAnalytics::SendLevelStartEvent(int ID, std::string mode, std::string location, std::string road,
                                        int time_sec) {
    // A reference into the save record, so the count raised on the next line is both the one kept
    // and the one reported.
    int& races = context().PlayerProgress().SessionsCounter.TotalRacesCount;
    // Must come before the log call: the event's total includes the race that is starting. Despite
    // its key, `TotalSessionNumber` carries this count of races.
    addToCounter(races);
    AnalyticsManager::Log("Level_Start", {{"ID", ID},
                                          {"TotalSessionNumber", races},
                                          {"Mode", mode},
                                          {"Location", location},
                                          {"Road", road},
                                          {carNameKey, GetCarName()},
                                          {"Time", time_sec}});
    // The rate-us service must exist and have been initialized by now, because the trigger writes
    // straight into its progress record.
    context().RateUsService->TriggerLevelStartEvent();
}

void GameAnalytics::SendLevelCompletedEvent(int level, std::string locationName) {
    AnalyticsManager::Log("level_completed",
                          {{"level_number", level}, {carNameKey, GetCarName()}, {"Source", locationName}});
}

void GameAnalytics::SendArenaFinishEvent(std::string location, std::optional<std::string> action) {
    // With no action the field is still sent, holding a default-constructed value, so the key
    // `Action` is present in either case.
    AnalyticsManager::Log("Arena_Finish",
                          {{"Location", location}, {"Action", action ? *action : qtx::AnalyticsValue()}});
}

void GameAnalytics::SendTleStartEvent(const ScenarioArgs& scenarioArgs) {
    // The shared fields come first and the event's own are appended, so a change in
    // `tleLevelFields` alters both the start and the finish event.
    AnalyticsFields fields = tleLevelFields(scenarioArgs);
    fields.push_back({carNameKey, GetCarName()});
    AnalyticsManager::Log("TLE_Start", fields);
}

void GameAnalytics::SendTleFinishEvent(const ScenarioArgs& scenarioArgs, TleFinishResult tleFinishResult) {
    AnalyticsFields fields = tleLevelFields(scenarioArgs);
    fields.push_back({"Result", nameOf(tleFinishResult)});
    fields.push_back({carNameKey, GetCarName()});
    AnalyticsManager::Log("TLE_Finish", fields);
}

void GameAnalytics::SendTlePreStartScreenEvent(TlePreStartScreenAction tlePreStartScreenAction, std::string tleName,
                                               std::string tlePreStartScreenButtonAction) {
    AnalyticsManager::Log("TLE_pre_start_screen", {{"Action", nameOf(tlePreStartScreenAction)},
                                                   {"TLE_name", tleName},
                                                   {"Button", tlePreStartScreenButtonAction}});
}

void GameAnalytics::SendResultScreenUiClickEvent(ResultScreenUiClickButton button) {
    AnalyticsManager::Log("result_screen_ui_click", "Button", nameOf(button));
}

void GameAnalytics::SendLevelChangeEvent(LevelChangeSource source, int level) {
    AnalyticsManager::Log("user_level", {{"Source", nameOf(source)}, {"level", level}});
}

void GameAnalytics::SendChangeCarEvent(std::string name, std::string price_type, std::string custom_type) {
    AnalyticsManager::Log("Change_Car", {{"Name", name}, {"Price", price_type}, {"Customization", custom_type}});
}

void GameAnalytics::SendOpenCarAnalytics(CarOpenActionType openActionType, const CarData* carData) {
    // Callers may pass the result of a catalogue lookup directly, since a car that was not found
    // arrives here as null.
    if (carData)
        SendOpenCarEvent(carData->GetCarNameForAnalytics(), openActionText(openActionType));
}

// Several levels can be gained at once, so the whole span is searched. Going from 3 to 5 covers
// the steps of levels 4 and 5; level 3 was covered when it was reached. With equal levels nothing
// matches.
void GameAnalytics::SendOpenCarAnalytics(int previousLevel, int newLevel) {
    if (!context().LevelProgressService)
        return;
    for (const LevelProgressStepData& step : context().LevelProgressService->GetLevels())
        if (step.Level > previousLevel && step.Level <= newLevel && step.Reward.Type == RewardType::Car)
            SendOpenCarAnalytics(CarOpenActionType::level, context().CarsData->findCarData(step.Reward.Car));
}

void GameAnalytics::SendOpenCarEvent(std::string carModel, std::string openAction) {
    // The empty name is tested first so that it never enters the set. `insert` reports true only
    // for a model not yet in it, so the first action wins: a car opened by an ad and later met
    // again as a level reward is reported once, as "showAD".
    if (!carModel.empty() && SentOpenCarModels->insert(carModel).second)
        AnalyticsManager::Log("OpenCar", {{"ModelCar", carModel}, {"Action", openAction}});
}

void GameAnalytics::SendOpenGarageEvent(std::string_view source) {
    AnalyticsManager::Log("OpenGarage", source);
}

void GameAnalytics::SendCloseGarageEvent(bool sameModel, GarageCloseActionType actionType) {
    // Only `OpenCustomization` counts as leaving for the paint shop; any other action is reported
    // as closing from the garage.
    const bool toPaintShop = actionType == GarageCloseActionType::OpenCustomization;
    AnalyticsManager::Log("CloseGarage", {{"ModelCar", sameModel ? "same" : "different"},
                                          {"Type", toPaintShop ? "Close_from_castomization" : "Close_from_garage"}});
}

void GameAnalytics::SendInterstitialTriggerEvent(bool shown, InterstitialSource source) {
    // Refused requests are reported too, with `Shown` false, so the shown ones can be compared
    // with all that were asked for.
    if (source != InterstitialSource::none)
        AnalyticsManager::Log("Interstitial_trigger", {{"Shown", shown}, {"Source", nameOf(source)}});
}

void GameAnalytics::SendRewardedCallEvent(RewardedCallSource source) {
    AnalyticsManager::Log("rewarded_call", "Source", nameOf(source));
}

void GameAnalytics::SendAdsBundleEvent(std::string_view adsAdImpression, const AnalyticsFields& parameters) {
    // The caller chooses both the event's name and its fields here; nothing is added or renamed on
    // the way.
    AnalyticsManager::Log(adsAdImpression, parameters);
}

void GameAnalytics::SendOpenErrorPopupEvent() {
    AnalyticsManager::Log("OpenErrorPopup");
}

void GameAnalytics::SendCloseErrorPopupEvent() {
    AnalyticsManager::Log("CloseErrorPopup");
}

void GameAnalytics::SendSevenDayRewardEvent(std::string action) {
    AnalyticsManager::Log("SevenDaysReward", "Action", action);
}

void GameAnalytics::SendOpenSevenDayRewardPopupEvent(std::string source) {
    AnalyticsManager::Log("Open7DaysPopup", "Source", source);
}

void GameAnalytics::SendCloseSevenDayRewardPopupEvent() {
    AnalyticsManager::Log("Close7DaysPopup");
}

void GameAnalytics::SendAudioSettingsEvent() {
    const PlayerProgress* record = context().PlayerProgressService->Progress.get();
    // There may be no record loaded yet, and without one the session count cannot be read. A count
    // above zero means that an earlier session has already been counted.
    if (!record || record->SessionsCounter.Count > 0)
        return;
    const AudioStatus status = AudioAnalyticsHelper::GetAudioStatusForAnalytics(record->SettingsData.globalVolume);
    // If the audio state could not be determined, no event is sent, rather than one with made-up
    // ranges.
    if (status.Success())
        AnalyticsManager::Log("Audio_Settings", {{"RingerMode", nameOf(status.RingerMode)},
                                                 {"GameVolumeRange", nameOf(status.GameVolumeRange)},
                                                 {"DeviceVolumeRange", nameOf(status.DeviceVolumeRange)}});
}

} // namespace game
