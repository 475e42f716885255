#pragma once

#include "engine/core/runtime_scoped.hpp"
#include "game/services/interstitial_source.hpp"

#include <set>
#include <vector>

namespace qtx {
struct AnalyticsField;
}

namespace game {

class ScenarioArgs;
enum class MatchMode;
struct CarData;

enum class CarOpenActionType { showAD = 1, level = 2 };
enum class GarageCloseActionType { SpawnCar, OpenCustomization };

/// The game's analytics vocabulary: one sender for each event. Reports are read by these names and keys, misspelt
/// ones included, and an enum is sent as its value's name.
class GameAnalytics {
public:
    using InterstitialSource = game::InterstitialSource;
    enum class TleFinishResult { none, completed, fail, restart, change_car };
    enum class TlePreStartScreenAction { none, show, close };
    enum class RewardedCallSource { garage, result_screen, tuning };
    enum class ResultScreenUiClickButton { home, next, x2, car, map };
    enum class LevelChangeSource { level_completed, X2 };
    enum class PlatformExternalLink { telegram, discord, youtube, instagram };
    enum class ExternalLinkSource { main, car_change };

    static constexpr const char* SCENARIO_MODE_NAME = "scenarios";
    static constexpr const char* TLE_MODE_NAME = "TLE"; ///< A time-limited event.

    // Each for one run of the game.
    static inline engine::PerRun<bool> IsOpenCarByReward{
        false}; ///< The car about to be driven has just been won by an ad.
    // How the next level is being entered. The car's first placement there reads and clears them.
    static inline engine::PerRun<bool> TapSpawnFromPause{false};
    static inline engine::PerRun<bool> IsChangingSceneScenario{false};
    static inline engine::PerRun<bool> IsChangingSceneFromResultScreen{false};

    /// Of the session's car; empty if the catalogue does not have it.
    static std::string GetCarName();
    static std::string GetArenaLocation(MatchMode matchMode);

    // Driving.
    static void SendFunctionEvent(std::string type, std::string mode);
    /// Once in a run.
    static void SendGamepadEvent();

    // Levels.
    /// For `LevelsAnalytics`. It also counts the start, in the save record and towards the rate-us prompt.
    static void SendLevelStartEvent(int ID, std::string mode, std::string location, std::string road, int time_sec);
    static void SendLevelCompletedEvent(int level, std::string locationName);
    /// An endless match ends without an action.
    static void SendArenaFinishEvent(std::string location, std::optional<std::string> action);
    static void SendTleStartEvent(const ScenarioArgs& scenarioArgs);
    static void SendTleFinishEvent(const ScenarioArgs& scenarioArgs, TleFinishResult tleFinishResult);
    static void SendTlePreStartScreenEvent(TlePreStartScreenAction tlePreStartScreenAction, std::string tleName,
                                           std::string tlePreStartScreenButtonAction);
    static void SendResultScreenUiClickEvent(ResultScreenUiClickButton button);
    static void SendLevelChangeEvent(LevelChangeSource source, int level);

    // Cars.
    /// For `CarAnalytics`.
    static void SendChangeCarEvent(std::string name, std::string price_type, std::string custom_type);
    /// Nothing for a null car.
    static void SendOpenCarAnalytics(CarOpenActionType openActionType, const CarData* carData);
    /// For each car that the levels above `previousLevel`, up to `newLevel`, give.
    static void SendOpenCarAnalytics(int previousLevel, int newLevel);
    /// Once in a run for each model.
    static void SendOpenCarEvent(std::string carModel, std::string openAction);
    static void SendOpenGarageEvent(std::string_view source);
    static void SendCloseGarageEvent(bool sameModel, GarageCloseActionType actionType);

    // Ads.
    /// Nothing for the source `none`.
    static void SendInterstitialTriggerEvent(bool shown, InterstitialSource source);
    static void SendRewardedCallEvent(RewardedCallSource source);
    static void SendAdsBundleEvent(std::string_view adsAdImpression,
                                   const std::vector<qtx::AnalyticsField>& parameters);
    /// The popup that says that there is no ad to show.
    static void SendOpenErrorPopupEvent();
    static void SendCloseErrorPopupEvent();

    // The seven-day reward.
    static void SendSevenDayRewardEvent(std::string action);
    static void SendOpenSevenDayRewardPopupEvent(std::string source);
    static void SendCloseSevenDayRewardPopupEvent();

    /// Only in the player's first session.
    static void SendAudioSettingsEvent();

    // These two are not reported at present.
    static void SendExternalLinkEvent(PlatformExternalLink, ExternalLinkSource) {}
    static void SendFirstSessionEvent(std::string_view /*action*/) {}

private:
    static inline engine::PerRun<std::set<std::string>> SentOpenCarModels;
};

} // namespace game
