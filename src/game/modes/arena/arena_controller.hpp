#pragma once

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "framework/utils/observable_value.hpp"
#include "game/modes/arena/arena_game_settings.hpp"
#include "game/modes/arena/bot_types.hpp"
#include "game/state/save/settings_records.hpp"

namespace engine {
class Text;
}

namespace game {

class BotDeathExplosionManager;
class BotManager;
class DamageCalculator;
class TimerPlaytime;
class survivalChance;

using BotList = std::vector<engine::Ref<BotManager>>;

/// Runs one match of the arena: it makes the bots the player chose, gives each a role, counts down the start, brings
/// the dead back where the mode says so, and ends the match.
class ArenaController : public engine::Component {
public:
    static inline engine::StaticEvent<MatchMode, bool /*playerAlive*/> OnMatchEnd;
    static inline engine::StaticEvent<> OnPlayerDeath; ///< In an endless match; it goes on.
    static inline engine::StaticEvent<bool /*starting*/, float /*seconds*/> OnCountdownStart;
    static inline engine::StaticEvent<const std::vector<CarType>&> OnChangeBotToSpawnStatic;
    engine::Event<const std::vector<CarType>&> OnChangeBotToSpawn;

    MatchMode _matchMode = MatchMode::DeathMatch;
    std::shared_ptr<const BotTypesHolderSO> _botTypesHolderSO;
    engine::Ref<BotDeathExplosionManager> _botDeathExplosionManager;
    engine::Ref<DamageCalculator> _damageCalculator;
    std::vector<engine::Prefab> _botPrefabs;                  ///< The bot cars in play; leave it empty in the scene.
    std::vector<engine::Ref<engine::Transform>> _spawnPoints; ///< Each with an arena spawn point.
    int _initialBotCount = 5;                                 ///< The session's count replaces it at start.
    float _respawnDelay = 3;                                  ///< Seconds from a death to the return.
    float _startDelay = 3;                                    ///< Seconds of the start countdown.
    engine::Ref<engine::Transform> _poolSpawnPoint;           ///< Where pooled bots are made, out of sight.
    engine::Ref<TimerPlaytime> _time;                         ///< The time match's clock.
    engine::Ref<engine::Text> _timeText;
    engine::Ref<survivalChance> _playerSurvivalChance; ///< The HUD's, unless set.

    MatchMode matchMode() const { return _matchMode; }
    bool CountdownFinished() const { return _countdownFinished; }
    int InitialBotCount() const { return _initialBotCount; }
    bool MatchStarted() const { return _matchStarted; }
    bool MatchEnded() const { return _matchEnded; }
    /// Every bot made for the match.
    const BotList& BotManagersPool() const { return *_botManagersPool; }
    /// The bots in the match; a respawned one is in it again.
    const BotList& BotManagers() const { return _botManagers; }

    /// Ignored once the match has started.
    void SetMatchMode(MatchMode mode);
    void SetInitialBotCount(int count) { _initialBotCount = count; }
    /// Once; later calls do nothing.
    void StartMatch();
    /// Takes one kind of bot into play, or out of it; the last kind always stays.
    void PlayerPanelCarButton_OnClick(CarType type);
    void EndMatch();
    void RestartScene();

private:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    void FillCarTypes();
    const BotTypesHolder* holderOf(CarType type) const;
    const BotTypesHolder* holderOf(const engine::Prefab& prefab) const;
    engine::Routine FillPool();
    void fillDirectly();
    BotManager& SpawnNewBot(int templateIndex, int roleIndex, engine::Transform& point);
    engine::Transform* GetBestSpawnPoint();
    engine::Routine RestoreSpawnPoint(engine::Ref<engine::Transform> point, float delay);
    void SetBestSpawnPoint(BotManager& bot);
    BotManager* GetFromPool();
    engine::Routine CountdounStart();
    void ArenaController_OnDeath(BotManager& bot, engine::Transform* damageFrom);
    engine::Routine RespawnBot(engine::Ref<BotManager> bot);
    void TimerUp();
    void SendArenaFinish(const std::string& action);
    void CheckPlayerDeath(float chance);
    void showClock();

    std::vector<CarType> _botCarTypes;
    bool _matchStarted = false;
    bool _matchEnded = false;
    bool _countdownFinished = false;
    BotList _botManagers;
    std::shared_ptr<BotList> _botManagersPool = std::make_shared<BotList>();
    std::vector<engine::Ref<engine::Transform>> _availableSpawnPoints;
    bool _isAnalyticSended = false;
    bool _respawnSameBot = false;
};

/// Softens the player's car damage for as long as the arena lives, and gives the setting back after.
class ArenaCarDamageSettingsApplier : public engine::Component {
public:
    float _damageMultiplier = 0.3f;
    bool _canPullWheels = false;

private:
    void onCreate() override;
    void onDestroy() override;

    CarDamageSettingsData* _carDamageSettingsDataActual = nullptr;
    CarDamageSettingsData _carDamageSettingsDataSave;
};

/// Makes the progress record of the arena's scenario.
class ArenaPlayerProgressProvider : public engine::Component {
public:
    struct ArenaPlayerProgress {
        int Level = 0;
        int LiveCarsCount = 5;
        int DestroyCarTarget = 10;
        qtx::ObservableValue<int> CurrentDestroyedCars{0};
        qtx::ObservableValue<bool> Finished{false};
    };

    /// A fresh record; the level is not used.
    std::shared_ptr<ArenaPlayerProgress> CreatePlayerProgress(int currentLevel);
};

} // namespace game
