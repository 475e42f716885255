/*
 * Runs an arena match from the chosen bot kinds to the final report. onStart takes over the
 * session's settings and calls StartMatch, which launches two routines: one spawns the bots, the
 * other counts down and starts the clock. A bot's death can end a death match, while in other
 * modes it leads to a delayed respawn. The pool holds all spawned bots, _botManagers those sent
 * into play, and _matchEnded stops respawns that are still waiting. Two small classes at the end
 * change the car damage settings for a while and supply fresh progress.
 */
#include "game/modes/arena/arena_controller.hpp"

#include "game/modes/arena/arena_views.hpp"

#include "engine/core/log.hpp"
#include "engine/text/enum_names.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/scene_flow/scene_loader.hpp"
#include "framework/utils/collections.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/modes/arena/bot_death_explosion_manager.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/damage_calculator.hpp"
#include "game/modes/arena/spawn_point.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/services/game_analytics.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save/player_progress.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

using Role = AICarController::BotBehaviourType;

/// Half the bots attack, two in five block, the rest drive at random.
Role roleFor(int roleIndex, int botCount) {
    // Both divisions round down and the remainder drives at random. Five bots give 2 attackers, 2
    // blockers and 1 random; a single bot gives 0 and 0, so it is random.
    const int attackers = botCount / 2;
    const int blockers = botCount * 2 / 5;
    if (roleIndex < attackers)
        return Role::Attack;
    if (roleIndex < attackers + blockers)
        return Role::Block;
    return Role::Random;
}

bool contains(const auto& list, const auto& item) {
    return std::ranges::find(list, item) != list.end();
}

bool samePrefab(const Prefab& a, const Prefab& b) {
    // Prefabs count as the same kind when their names match, so two kinds must not share a name.
    return a.name == b.name;
}

} // namespace

void ArenaController::SetMatchMode(MatchMode mode) {
    if (!_matchStarted)
        _matchMode = mode;
}

void ArenaController::onEnable() {
    PlayerPanelCarButton::OnClick.add(this, &ArenaController::PlayerPanelCarButton_OnClick);
}

void ArenaController::onStart() {
    LoadingScreen::ShowLoadScreen(false);
    GameplayUiHolder* hud = GameplayUiHolder::Instance.get();
    if (!_playerSurvivalChance && hud && hud->SurvivalChanceView)
        _playerSurvivalChance = hud->SurvivalChanceView->object().getInChildren<survivalChance>(Inactive::Include);

    // A working copy: points leave and rejoin this list during the match, while _spawnPoints stays
    // whole.
    _availableSpawnPoints.assign(_spawnPoints.begin(), _spawnPoints.end());
    if (_playerSurvivalChance)
        survivalChance::OnChangeSurvavialChance.add(this, &ArenaController::CheckPlayerDeath);
    if (hud)
        hud->Hide();

    const ArenaGameSettings& settings = GameContext::Instance->SessionData.ArenaGameSettings;
    // With 3 kinds for 5 bots a dead bot comes back itself. With 5 kinds for 3 bots, another is
    // drawn from the pool.
    _respawnSameBot = std::ssize(settings.SelectedBots) < settings.BotsCount;
    _initialBotCount = settings.BotsCount;
    if (!_matchStarted)
        _matchMode = settings.MatchMode;
    // Goes through the same toggle as a click on the panel, so a kind already in the list is taken
    // out, unless it is the only one.
    for (const int type : settings.SelectedBots)
        PlayerPanelCarButton_OnClick(static_cast<CarType>(type));
    // Also announces the list when no kind was selected and the loop above did nothing.
    FillCarTypes();
    StartMatch();
}

void ArenaController::onDisable() {
    survivalChance::OnChangeSurvavialChance.remove(this, &ArenaController::CheckPlayerDeath);
    PlayerPanelCarButton::OnClick.remove(this, &ArenaController::PlayerPanelCarButton_OnClick);
    for (const Ref<BotManager>& bot : _botManagers)
        if (bot)
            bot->OnDeath.remove(this, &ArenaController::ArenaController_OnDeath);
}

void ArenaController::onDestroy() {
    // Counts as leaving only if EndMatch has not reported already; SendArenaFinish drops a second
    // report.
    SendArenaFinish("left");
}

const BotTypesHolder* ArenaController::holderOf(CarType type) const {
    if (!_botTypesHolderSO)
        return nullptr;
    for (const BotTypesHolder& holder : _botTypesHolderSO->botTypesHolders())
        if (holder.carType == type)
            return &holder;
    return nullptr;
}

const BotTypesHolder* ArenaController::holderOf(const Prefab& prefab) const {
    if (!_botTypesHolderSO)
        return nullptr;
    for (const BotTypesHolder& holder : _botTypesHolderSO->botTypesHolders())
        if (samePrefab(holder.prefab, prefab))
            return &holder;
    return nullptr;
}

void ArenaController::PlayerPanelCarButton_OnClick(CarType type) {
    const BotTypesHolder* holder = holderOf(type);
    if (!holder)
        return;
    const auto inPlay =
        std::ranges::find_if(_botPrefabs, [&](const Prefab& prefab) { return samePrefab(prefab, holder->prefab); });
    if (inPlay != _botPrefabs.end()) {
        // The last kind cannot be removed, because FillPool spawns nothing from an empty list.
        if (_botPrefabs.size() < 2)
            return;
        _botPrefabs.erase(inPlay);
    } else {
        _botPrefabs.push_back(holder->prefab);
    }
    FillCarTypes();
}

void ArenaController::FillCarTypes() {
    std::vector<CarType> types;
    // Prefabs without a holder are skipped, so an index into the types need not match one into
    // _botPrefabs.
    for (const Prefab& prefab : _botPrefabs)
        if (const BotTypesHolder* holder = holderOf(prefab))
            types.push_back(holder->carType);
    _botCarTypes = types;
    OnChangeBotToSpawn.raise(_botCarTypes);
    OnChangeBotToSpawnStatic.raise(_botCarTypes);
}

void ArenaController::StartMatch() {
    if (_matchStarted)
        return;
    // Reset here so that this match can send its own finish event.
    _isAnalyticSended = false;
    _matchStarted = true;
    _matchEnded = false;
    Log::info("_matchMode: {}", nameOf(_matchMode));
    startRoutine(FillPool());
    startRoutine(CountdounStart());
    LevelsAnalytics::SendLevelEvent("arena", GameAnalytics::GetArenaLocation(_matchMode), "null");
}

Routine ArenaController::FillPool() {
    if (_availableSpawnPoints.empty() || _botPrefabs.empty())
        co_return;
    co_await endOfFrame();
    const int chosenKinds = static_cast<int>(GameContext::Instance->SessionData.ArenaGameSettings.SelectedBots.size());
    if (_initialBotCount < chosenKinds) {
        // Fewer bots than kinds: one of each kind waits in the pool, and a random few of them play.
        for (int i = 0; i < std::ssize(_botPrefabs); ++i)
            SpawnNewBot(i, i, *_poolSpawnPoint).object().setActive(false);
        // GetFromPool hands out only inactive bots, so any that became active during this wait are
        // switched off again before the draw.
        co_await endOfFrame();
        for (const Ref<BotManager>& bot : *_botManagersPool)
            if (bot)
                bot->object().setActive(false);
        // Each bot is activated before the next draw, or GetFromPool could hand out the same one
        // twice.
        for (int i = 0; i < _initialBotCount; ++i)
            if (BotManager* bot = GetFromPool())
                bot->object().setActive(true);
    } else {
        fillDirectly();
    }
    // Only bots in play are listened to; those left in the pool are subscribed by RespawnBot when
    // their turn comes.
    for (const Ref<BotManager>& bot : _botManagers)
        if (bot)
            bot->OnDeath.add(this, &ArenaController::ArenaController_OnDeath);
}

void ArenaController::fillDirectly() {
    for (int i = 0; i < _initialBotCount; ++i) {
        Transform* point = GetBestSpawnPoint();
        if (!point) {
            // The bots made so far still take part in the match.
            Log::warning("The arena has room for only {} of its {} bots", i, _initialBotCount);
            return;
        }
        const int templateIndex = Random::global().range(0, static_cast<int>(_botPrefabs.size()));
        BotManager& bot = SpawnNewBot(templateIndex, i, *point);
        _botManagers.push_back(bot);
        // SpawnNewBot has taken the point off the list, so it is returned after the delay for
        // later respawns.
        startRoutine(RestoreSpawnPoint(*point, _respawnDelay));
    }
}

BotManager& ArenaController::SpawnNewBot(int templateIndex, int roleIndex, Transform& point) {
    // The two indexes are separate: one picks the prefab, the other the bot's share of the roles.
    // A template index out of range throws.
    Object& made = _botPrefabs.at(templateIndex).instantiate(point.pose());
    BotManager& bot = made.require<BotManager>();
    // A prefab without this component is still spawned, only without a role.
    if (AICarController* brain = made.get<AICarController>())
        brain->Initialize(this, roleFor(roleIndex, _initialBotCount));
    bot.Init();
    _botManagersPool->push_back(bot);
    std::erase(_availableSpawnPoints, Ref<Transform>(point));
    return bot;
}

// Prefers the first point in list order that is not busy. If there is none, any listed point may
// be drawn at random, even a busy one. Null comes back when the list is empty. The point stays on
// the list, so taking it off is up to the caller.
Transform* ArenaController::GetBestSpawnPoint() {
    for (const Ref<Transform>& point : _availableSpawnPoints) {
        if (!point)
            continue;
        auto* spot = point->object().get<arena::SpawnPoint>();
        if (spot && !spot->IsBusy()) {
            spot->GetPoint();
            return point.get();
        }
    }
    if (_availableSpawnPoints.empty())
        return nullptr;
    return qtx::Utils::GetRandomElement(_availableSpawnPoints).get();
}

Routine ArenaController::RestoreSpawnPoint(Ref<Transform> point, float delay) {
    co_await seconds(delay);
    // The point may have been destroyed during the wait. It may also still be listed, since
    // SetBestSpawnPoint never takes it off, and must not be added twice.
    if (point && !contains(_availableSpawnPoints, point))
        _availableSpawnPoints.push_back(point);
}

void ArenaController::SetBestSpawnPoint(BotManager& bot) {
    Transform* point = GetBestSpawnPoint();
    // The bot joins those in play even when no point is found; it then keeps its present pose.
    _botManagers.push_back(bot);
    if (!point)
        return;
    bot.transform().setPose(point->pose());
    startRoutine(RestoreSpawnPoint(*point, _respawnDelay));
}

BotManager* ArenaController::GetFromPool() {
    // Shuffling the pool makes the first inactive bot a random one. The bot is placed but left
    // inactive, so the caller must activate it. Null means that none is idle.
    qtx::Utils::ShuffleThis(*_botManagersPool);
    for (const Ref<BotManager>& bot : *_botManagersPool)
        if (bot && !bot->object().isActive()) {
            SetBestSpawnPoint(*bot);
            return bot.get();
        }
    return nullptr;
}

Routine ArenaController::CountdounStart() {
    co_await endOfFrame();
    if (_botDeathExplosionManager)
        _botDeathExplosionManager->Init(_botManagersPool);
    if (_damageCalculator)
        _damageCalculator->Init(_botManagersPool);
    OnCountdownStart.raise(true, _startDelay);
    co_await seconds(_startDelay);
    _countdownFinished = true;
    OnCountdownStart.raise(false, _startDelay);
    if (GameplayUiHolder::Instance)
        GameplayUiHolder::Instance->Show();
    // The clock starts only after the countdown, so the delay does not cost playing time.
    if (_matchMode == MatchMode::TimeMatch && _time) {
        _time->StartTimer();
        _time->OnTimerUp.add(this, &ArenaController::TimerUp);
        if (_timeText)
            _timeText->object().setActive(true);
    }
}

void ArenaController::ArenaController_OnDeath(BotManager& bot, Transform* damageFrom) {
    // Runs in every mode, before a death match may end and EndMatch settles the remaining damage.
    if (_damageCalculator)
        _damageCalculator->Bot_OnDeath(bot, damageFrom);
    if (_matchMode == MatchMode::DeathMatch) {
        const bool anyAlive = std::ranges::any_of(
            _botManagers, [](const Ref<BotManager>& entry) { return entry && entry->healthController().IsAlive(); });
        if (!anyAlive)
            EndMatch();
        // A death match has no respawns, so the bots in play can only run out.
        return;
    }
    startRoutine(RespawnBot(bot));
}

Routine ArenaController::RespawnBot(Ref<BotManager> dead) {
    co_await seconds(_respawnDelay);
    // A match that ended while the bot waited keeps it off the field.
    if (_matchEnded)
        co_return;
    // The handler is added again at the end. When the same bot returns, removing it first avoids a
    // second subscription.
    if (dead)
        dead->OnDeath.remove(this, &ArenaController::ArenaController_OnDeath);
    BotManager* back = nullptr;
    if (_respawnSameBot) {
        back = dead.get();
        if (back)
            SetBestSpawnPoint(*back);
    } else {
        back = GetFromPool();
    }
    if (!back)
        co_return;
    back->Repair(false);
    Log::info("Respawn");
    back->object().setActive(true);
    back->OnDeath.add(this, &ArenaController::ArenaController_OnDeath);
}

void ArenaController::TimerUp() {
    if (_time)
        _time->OnTimerUp.remove(this, &ArenaController::TimerUp);
    if (_timeText)
        _timeText->object().setActive(false);
    EndMatch();
}

void ArenaController::EndMatch() {
    if (_matchEnded)
        return;
    // Done before OnMatchEnd, so its listeners find the damage already counted.
    if (_matchMode == MatchMode::DeathMatch && _damageCalculator)
        _damageCalculator->CountAllBotsAsDestroyed();
    // Without a survival chance the player counts as having lost: 0 fails the "chance > 0" test
    // below.
    const float chance = _playerSurvivalChance ? _playerSurvivalChance->curChance : 0;
    _matchStarted = false;
    _matchEnded = true;
    OnMatchEnd.raise(_matchMode, chance > 0);
    SendArenaFinish(_matchMode == MatchMode::DeathMatch ? "death" : "time");
    for (const Ref<BotManager>& bot : _botManagers)
        if (bot)
            bot->object().setActive(false);
}

void ArenaController::SendArenaFinish(const std::string& action) {
    if (_isAnalyticSended)
        return;
    GameAnalytics::SendArenaFinishEvent(GameAnalytics::GetArenaLocation(_matchMode), action);
    _isAnalyticSended = true;
}

void ArenaController::CheckPlayerDeath(float chance) {
    // Only endless mode reacts at once. In the other modes EndMatch reads the chance when the
    // match is over.
    if (chance <= 0 && _matchMode == MatchMode::Endless)
        OnPlayerDeath.raise();
}

void ArenaController::onUpdate() {
    if (_matchMode == MatchMode::TimeMatch && _time && _timeText)
        showClock();
}

void ArenaController::showClock() {
    // Whole seconds are cut, not rounded, so that the clock never reads ":60".
    const int left = static_cast<int>(std::max(0.f, _time->CurrentTimeRevert()));
    // 75.9 seconds left become 75 and show as "01:15"; anything below zero shows as "00:00".
    _timeText->setText(fmt::format("{:02}:{:02}", left / 60, left % 60));
}

void ArenaController::RestartScene() {
    qtx::SceneLoader::SwitchToScene(qtx::Scenes::Arena, -1);
}

void ArenaCarDamageSettingsApplier::onCreate() {
    // Points into the player's own progress, so the changes below apply there directly. The copy
    // keeps the earlier values for onDestroy.
    _carDamageSettingsDataActual = &GameContext::Instance->PlayerProgress().CarDamageSettingsData;
    _carDamageSettingsDataSave = *_carDamageSettingsDataActual;
    _carDamageSettingsDataActual->CanPullWheels = _canPullWheels;
    _carDamageSettingsDataActual->DamageMultiplier = _damageMultiplier;
}

void ArenaCarDamageSettingsApplier::onDestroy() {
    // The settings belong to the context's progress, so nothing is written back once the context
    // is gone.
    if (!_carDamageSettingsDataActual || !GameContext::Instance)
        return;
    // Only the two fields changed in onCreate are restored; changes made to others in the meantime
    // survive.
    _carDamageSettingsDataActual->DamageMultiplier = _carDamageSettingsDataSave.DamageMultiplier;
    _carDamageSettingsDataActual->CanPullWheels = _carDamageSettingsDataSave.CanPullWheels;
}

// Each call makes a new progress, whatever number is passed, so nothing carries over from an
// earlier one.
std::shared_ptr<ArenaPlayerProgressProvider::ArenaPlayerProgress>
ArenaPlayerProgressProvider::CreatePlayerProgress(int) {
    return std::make_shared<ArenaPlayerProgress>();
}

} // namespace game
