/*
 * Turns clicks on the menu's tiles into the choice of the next run, and keeps locks, order and
 * level texts in step with the player's progress. Both kinds of tile have the locker work out the
 * state of their map or scenario, and a locked tile swallows the click. An open one writes its
 * choice to the session and raises OnClick last, so that listeners find the session filled in.
 * Level and language events are heard only between enabling and disabling, so enabling also
 * catches up with what was missed.
 */
#include "game/menus/main_menu_buttons.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/garage/car_selection_view.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/reward_unlock_service.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/scene_loader_service.hpp"
#include "game/state/session_data_manager.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

// Follows the instance without a test, so it is for code that runs once the context exists;
// levels() is the one that copes with its absence.
GameContext& context() {
    return *GameContext::Instance;
}

/// Null before the services start.
LevelProgressService* levels() {
    return GameContext::Instance ? context().LevelProgressService.get() : nullptr;
}

// The handler's class is taken from the listener's type, so `this` and a member of its own class
// are enough. The same pair must be given for adding and for removing. Before the services start
// it does nothing.
void watchLevel(auto* listener, void (std::remove_pointer_t<decltype(listener)>::*handler)(int), bool watch) {
    if (LevelProgressService* service = levels())
        watch ? service->OnLevelChanged.add(listener, handler) : service->OnLevelChanged.remove(listener, handler);
}

} // namespace

std::string levelRequiredText(int level) {
    const std::string format = qtx::LocalizationManager::GetString("Menu/LevelRequired", "LEVEL {} REQUIRED");
    // The format is a translated text that is parsed only at run time. One with a broken
    // placeholder, such as "LEVEL {", throws, and the built-in English line takes its place
    // instead of the error reaching the menu.
    try {
        return fmt::format(fmt::runtime(format), level);
    } catch (const fmt::format_error&) {
        return fmt::format("LEVEL {} REQUIRED", level);
    }
}

void MainMenuButtonLocker::ApplyMapLock(std::string_view mapKey) {
    // Stays false for a key that no level is set to unlock: such a map is open, and its level text
    // is hidden.
    bool locked = false;
    const RewardUnlockService& rewards = *context().RewardUnlockService;
    if (const std::optional<int> level = rewards.TryGetMapUnlockLevel(mapKey)) {
        if (_levelRequiredText)
            _levelRequiredText->setText(levelRequiredText(*level));
        locked = !rewards.IsMapUnlocked(mapKey);
    }
    if (_levelRequiredText)
        _levelRequiredText->object().setActive(locked);
    SetLocked(locked);
}

void MainMenuButtonLocker::SetLocked(bool locked) {
    // Stored as well as shown, because the tiles ask for it when they are clicked.
    _lock = locked;
    ApplyVisual();
}

// The coloured and the grey frame are exchanged, so with both present exactly one is visible.
void MainMenuButtonLocker::ApplyVisual() {
    if (_mainImage)
        _mainImage->setGreyed(_lock);
    if (_colorizedFrame)
        _colorizedFrame->setActive(!_lock);
    if (_grayscaleFrame)
        _grayscaleFrame->setActive(_lock);
}

std::string MainMenuFreeroamTransition::GetLocationName() const {
    return _freeroamData ? _freeroamData->SceneName : std::string();
}

void MainMenuFreeroamTransition::onEnable() {
    watchLevel(this, &MainMenuFreeroamTransition::onLevelChanged, true);
    qtx::LocalizationManager::OnLanguageLoaded.add(this, &MainMenuFreeroamTransition::onLanguage);
    // The level or the language may have changed while the button was hidden, behind the settings for one.
    if (_started)
        applyLock();
}

void MainMenuFreeroamTransition::onDisable() {
    watchLevel(this, &MainMenuFreeroamTransition::onLevelChanged, false);
    qtx::LocalizationManager::OnLanguageLoaded.remove(this, &MainMenuFreeroamTransition::onLanguage);
}

void MainMenuFreeroamTransition::applyLock() {
    if (_mainMenuButtonLocker && _freeroamData)
        _mainMenuButtonLocker->ApplyMapLock(_freeroamData->SceneName);
}

void MainMenuFreeroamTransition::onPointerClick(const PointerEvent&) {
    if (_mainMenuButtonLocker && _mainMenuButtonLocker->Lock())
        return;
    SessionData& session = context().SessionData;
    // Comes before the writes below, so that it is handed the session with the earlier choice
    // still in it.
    PendingRunChoice::keep(session);
    session.FreeroamData = _freeroamData;
    // A run is either free roam or a scenario: this tile clears the scenario, and StartScenario
    // below clears the free roam data.
    session.ScenarioArgs = nullptr;
    session.SessionFlow = SessionFlow::FreshEntry;
    GameAnalytics::TapSpawnFromPause = !_mainMenu;
    OnClick.raise();
}

std::string MainMenuScenarioTransition::GetLocationName() const {
    return _scenarioData ? _scenarioData->ScenarioName : std::string();
}

void MainMenuScenarioTransition::Initialize(std::shared_ptr<const ScenarioData> scenarioData) {
    _scenarioData = std::move(scenarioData);
    // Before `_started` is set the lock is left alone here; after that a new scenario needs its
    // lock worked out at once.
    if (_started)
        applyLock();
}

void MainMenuScenarioTransition::onEnable() {
    watchLevel(this, &MainMenuScenarioTransition::onLevelChanged, true);
    qtx::LocalizationManager::OnLanguageLoaded.add(this, &MainMenuScenarioTransition::onLanguage);
    // The level or the language may have changed while the button was hidden, behind the settings for one.
    if (_started)
        applyLock();
}

void MainMenuScenarioTransition::onDisable() {
    watchLevel(this, &MainMenuScenarioTransition::onLevelChanged, false);
    qtx::LocalizationManager::OnLanguageLoaded.remove(this, &MainMenuScenarioTransition::onLanguage);
}

void MainMenuScenarioTransition::applyLock() {
    // Without a scenario the locker keeps the state it had.
    if (_mainMenuButtonLocker && _scenarioData)
        _mainMenuButtonLocker->ApplyMapLock(_scenarioData->ScenarioName);
}

void MainMenuScenarioTransition::onPointerClick(const PointerEvent&) {
    if (_mainMenuButtonLocker && _mainMenuButtonLocker->Lock())
        return;
    PendingRunChoice::keep(context().SessionData);
    StartScenario(_scenarioData);
    SessionDataManager::SetBool(ShowCutsceneKey, true);
    // Written after StartScenario, so FreshEntry is what the listeners of OnClick see.
    context().SessionData.SessionFlow = SessionFlow::FreshEntry;
    GameAnalytics::TapSpawnFromPause = !_mainMenu;
    OnClick.raise();
}

// `scenarioData` must not be null, as its event name is read from it. The run is built from the
// scenario alone, with no level chosen here.
void MainMenuScenarioTransition::StartScenario(const std::shared_ptr<const ScenarioData>& scenarioData) {
    context().SessionData.FreeroamData = nullptr;
    GameAnalytics::SendFirstSessionEvent(scenarioData->OpenScenarioFirstSessionEventName());
    ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(scenarioData).Build(), false, false);
}

void ScenarioProgressText::Initialize(std::shared_ptr<const ScenarioData> scenarioData) {
    _scenarioData = std::move(scenarioData);
    RefreshText();
}

void ScenarioProgressText::RefreshText() {
    if (!_scenarioData || !_progressText)
        return;
    const int progress =
        context().PlayerProgress().RaceProgressData.GetRaceProgress(_scenarioData->ScenarioName).Progress;
    const int levels = static_cast<int>(_scenarioData->Scenes().size());
    // Progress is capped at the number of scenes, so a stored 7 of 5 shows as 5/5. The colour tag
    // stands after the first number and so tints only the slash and the total.
    _progressText->setText(fmt::format("{}<color=#E8E7E440>/{}", std::min(progress, levels), levels));
}

void MainMenuScenarioButtonInitializer::onCreate() {
    // Both parts get the same scenario, and either may be left out of a tile.
    if (_scenarioTransition)
        _scenarioTransition->Initialize(_scenarioData);
    if (_progressText)
        _progressText->Initialize(_scenarioData);
}

void MenuButtonSorter::SortButtonsByLevelProgress() {
    const LevelProgressService* service = levels();
    // With no levels to go by, the tiles keep the order they have.
    if (_mainMenuButtons.empty() || !service || service->GetLevels().empty())
        return;
    // Counts only the tiles that were found, so a reward without a tile leaves no gap. With tiles
    // C, A, B and levels that open A, X, B, A moves to 0 and B to 1, X takes no number, and C ends
    // up behind them.
    int position = 0;
    for (const LevelProgressStepData& step : service->GetLevels()) {
        if (step.Reward.Type != RewardType::Map || step.Reward.Map.empty())
            continue;
        const auto button = std::ranges::find_if(_mainMenuButtons, [&](const Ref<MainMenuButtonBase>& candidate) {
            return candidate && candidate->GetLocationName() == step.Reward.Map;
        });
        if (button != _mainMenuButtons.end())
            (*button)->transform().setSiblingIndex(position++);
    }
}

void LevelText::onEnable() {
    watchLevel(this, &LevelText::show, true);
    // The event tells only of changes, so the present level is shown here at once.
    if (const LevelProgressService* service = levels())
        show(service->GetCurrentLevel());
}

void LevelText::onDisable() {
    watchLevel(this, &LevelText::show, false);
}

void LevelText::show(int level) {
    _levelText->setText(fmt::format("{}<size=40> LVL", level));
}

void MainMenuBackButton::onEnable() {
    _backButton->clicked.add(this, &MainMenuBackButton::Back);
}

void MainMenuBackButton::onDisable() {
    _backButton->clicked.remove(this, &MainMenuBackButton::Back);
}

void MainMenuBackButton::Back() {
    // Without a gameplay manager there is no drive to go back to, and the click does nothing.
    if (gameplayManager::instance)
        gameplayManager::instance->clickResume();
}

void MainMenuExitButton::onCreate() {
    _button->clicked.add(this, &MainMenuExitButton::Exit);
}

void MainMenuExitButton::Exit() {
    // The menu runs at the ordinary pace, and the drive's sound stays behind.
    if (gameplayManager::instance)
        gameplayManager::instance->clickResume();
    context().SceneLoaderService->LoadSceneAsync(mainMenuScene, {});
}

void MainMenuPresenter::onCreate() {
    // The overlay stays up until it is told to hide, so the menu takes it down as soon as it is
    // created itself.
    LoadingScreen::ShowLoadScreen(false);
}

void BackgroundView::SetBackground(BackgroundVariant variant) {
    // Every entry is set, not just the chosen one, so the earlier background goes off in the same
    // pass. None hides them all, even an entry that is itself marked None.
    for (const BackgroundData& entry : _backgrounds)
        if (entry.Background)
            entry.Background->setActive(variant != BackgroundVariant::None && entry.Variant == variant);
}

} // namespace game
