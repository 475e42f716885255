#pragma once

#include "engine/core/component.hpp"
#include "game/modes/scenario/scenario_custom_level_order.hpp"
#include "game/state/save/player_progress.hpp"
#include "game/state/session_data.hpp"

#include <optional>

namespace game {

class carsData;
class DeviceInfoAnalytics;
class FirebaseRemoteConfig;
class GameAdManager;
class LevelProgressService;
class PlayerProgressService;
class RateUsService;
class ResultScreenPresenter;
class RewardUnlockService;
class SceneLoaderService;
class SevenDayRewardService;
class WindowManagerService;
struct CarData;
struct ScenarioData;

/// The way to everything that lasts as long as the game runs. It is there before the first scene is built.
class GameContext : public engine::Component {
public:
    static constexpr const char* prefabPath = "---[GameContext]---";
    static inline engine::Ref<GameContext> Instance;

    // Set by the prefab.
    engine::Ref<game::PlayerProgressService> PlayerProgressService;
    engine::Ref<game::GameAdManager> GameAdManager;
    engine::Ref<game::FirebaseRemoteConfig> FirebaseRemoteConfig;
    engine::Ref<game::RateUsService> RateUsService;
    engine::Ref<game::SceneLoaderService> SceneLoaderService;
    engine::Ref<game::WindowManagerService> WindowManagerService; ///< Added at creation if the prefab has none.
    engine::Ref<carsData> CarsData;
    engine::Ref<game::DeviceInfoAnalytics> DeviceInfoAnalytics;
    engine::Ref<game::ResultScreenPresenter> ResultScreenPresenter;
    engine::Ref<game::SevenDayRewardService> SevenDayRewardService; ///< May be missing.
    std::vector<std::shared_ptr<const ScenarioData>> Scenarios;

    // Set when the services start. Only the boot scene is ever built before that.
    engine::Ref<game::LevelProgressService> LevelProgressService;
    engine::Ref<game::RewardUnlockService> RewardUnlockService;

    game::SessionData SessionData;
    game::ScenarioCustomLevelOrder ScenarioCustomLevelOrder;

    /// The save record.
    game::PlayerProgress& PlayerProgress() const;
    /// For the routines of things that are not components.
    engine::Component& CoroutineRunner() { return *this; }

    /// A car's looks in the save record, added if they are missing. The reference stays good.
    CarCustomizationData& GetOrDefaultCarCustomizationData(int carIndex, int savelot) const;
    CarCustomizationData& GetCarCustomizationData(int carIndex, int savelot) const {
        return GetOrDefaultCarCustomizationData(carIndex, savelot);
    }

private:
    void onCreate() override;
};

/// The catalogue's entry for the player's car.
const CarData& currentCarData();

/// The car that the save asks every run started from the menu to take, if it asks for one. An id that the catalogue
/// lacks is passed over, as an unknown selected car is: a level loaded for a car that does not exist would have none.
std::optional<int> unifiedSpawnCar();

} // namespace game
