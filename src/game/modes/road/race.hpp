#pragma once

#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class BotDeathExplosionManager;
class BotManager;
class EndlesRoadSpawn;
class Enemy;
class QVL_CarControllerV3;
class RespawnHelper;
class RestartScenarioMediator;
class ScenarioProgressController;
class TimerPlaytime;
class TrafficSystem;
struct BotSettings;

/// What a race level puts on the road beside the bots, and which bot it races.
struct BotEndlessRoadScenarioContent {
    enum class LevelContent { Empty = 0, Traffic = 1, Obstacles = 2 };

    int Level = 0;
    std::string EnemyResourcesPath; ///< The bot car's template, which carries an `Enemy`.
    LevelContent Content = LevelContent::Empty;
};

class BotEndlessRoadScenarioContentSwitcher : public engine::Component {
public:
    std::vector<BotEndlessRoadScenarioContent> _endlessRoadScenarioContents;

    /// The first entry of the level, or null.
    const BotEndlessRoadScenarioContent* Initialize(int levelIndex) const;
};

/// Shows a race's result. A win completes the level; a loss shows the defeat for 2 s and then starts the race again
/// with a respawn.
class PlayerResultHandler : public engine::Component {
public:
    static constexpr float defeatSeconds = 2;

    void PlayerWin(std::function<void()> OnCompleteTimer = {});
    void PlayerLose(std::function<void()> OnCompleteTimer, bool _showSliders);

private:
    engine::Routine restartAfterDefeat(std::function<void()> OnCompleteTimer, bool showSliders);
};

/// The duel's rule: each side has a budget of time that runs while it trails. The bot's running out wins the race,
/// the player's loses it.
class RaceLeadTracker : public engine::Component {
public:
    static constexpr float fallenBelow = 5; ///< Metres under the player at which a bot no longer counts.

    std::vector<engine::Ref<engine::Transform>> _bots;
    engine::Ref<engine::Transform> _startPoint;
    engine::Ref<TimerPlaytime> _timerBot;
    engine::Ref<TimerPlaytime> _timerPlayer;
    engine::Ref<PlayerResultHandler> _playerResultHandler;
    engine::Ref<engine::Transform> _car;
    bool _playerLead = true;
    bool _stopRace = false;

    void Initialize(std::vector<engine::Ref<engine::Transform>> bots) { _bots = std::move(bots); }
    /// Both budgets full again.
    void ResetTimer();

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onTimerUp();
    void onCarChanged(QVL_CarControllerV3& car);
    float botLead() const;
};

/// Hands the bots and the player to the HUD's pointer at the leading bot.
class RaceBotCheckpointMarker : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> _bots;
    engine::Ref<engine::Transform> _player;

    void Initialize(std::vector<engine::Ref<engine::Transform>> bots, engine::Transform& plyer);

private:
    void onStart() override;
    engine::Routine showAtEndOfFrame();
};

/// The finish of a race against several bots: the player wins there only if no bot crossed it first.
class MultipleBotsFinishTrigger : public engine::Component {
public:
    engine::Event<MultipleBotsFinishTrigger&> OnEnterCheckpoint;
    std::vector<engine::Ref<engine::Object>> _confettiParticles;

    bool WinRace() const { return _winRace; }
    virtual void CompleteLevel();

private:
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void clear();

    bool _winRace = false;
    bool _isBotCrossFinish = false;
    bool _isCarEnteredOnce = false;
};

class MultipleBotsFinishManager : public engine::Component {
public:
    engine::Ref<MultipleBotsFinishTrigger> _trigger;
    engine::Ref<PlayerResultHandler> _playerResultHandler;

    void Initialize();

private:
    void onDestroy() override;
    void onEnterCheckpoint(MultipleBotsFinishTrigger& trigger);
};

/// Puts the finish of a race against several bots at the level's distance, or removes it.
class FinishDistanceManager : public engine::Component {
public:
    engine::Ref<engine::Object> _finish;
    engine::Ref<engine::Object> _spawnPoint;

    void Initialize(int levelIndex);
};

/// Tunes the bot of a duel from the save record.
class BotSettingsOverride : public engine::Component {
public:
    engine::Ref<Enemy> _bot;

    void Initialize(Enemy* enemy, int levelIndex);
    bool TryGetBotSettings(BotSettings& settings, int levelIndex) const;
    static void ApplySettings(Enemy* bot, const BotSettings* botSettings);
};

/// Tunes each bot of a race against several from the save record.
class MultipleBotSettingsOverride : public engine::Component {
public:
    std::vector<engine::Ref<Enemy>> _bots;

    void Initialize(std::vector<engine::Ref<Enemy>> enemies, int levelIndex);
    bool TryGetBotSettings(BotSettings& settings, int index, int levelIndex) const;
    static void ApplySettings(Enemy* bot, const BotSettings* botSettings);
};

/// Starts a race level: its bots, its content, their tuning, and the road, traffic and restart pieces.
class RaceScenarioEnteryPoint : public engine::Component {
public:
    engine::Ref<BotEndlessRoadScenarioContentSwitcher> _contentSwitcher;
    engine::Ref<EndlesRoadSpawn> _endlesRoadSpawn;
    std::vector<float> _lanes;
    std::vector<engine::Ref<engine::Transform>> _botSpawnPoint;
    bool _multipleBots = false;
    int _botsCount = 1;
    engine::Ref<RaceLeadTracker> _raceLeadTracker;
    engine::Ref<RaceBotCheckpointMarker> _raceBotCheckpointMarker;
    engine::Ref<TrafficSystem> _trafficSystem;
    engine::Ref<RestartScenarioMediator> _restartScenarioMediator;
    engine::Ref<BotSettingsOverride> _botSpeedOverride;
    engine::Ref<MultipleBotSettingsOverride> _multipleBotSettingsOverride;
    engine::Ref<MultipleBotsFinishManager> _multipleBotsFinishManager;
    engine::Ref<FinishDistanceManager> _finishDistanceManager;
    engine::Ref<BotDeathExplosionManager> _botDeathExplosionManager;
    engine::Ref<ScenarioProgressController> _scenarioProgressController;
    engine::Ref<RespawnHelper> _respawnHelper;

    /// Copies of the template at the spawn points, one for each bot.
    std::vector<engine::Ref<Enemy>> SpawnBots(const engine::Prefab& enemy);
    /// The level whose content, tuning and finish the run's place plays.
    int level() const { return _level; }

private:
    void onStart() override;

    int _level = 0;
};

} // namespace game
