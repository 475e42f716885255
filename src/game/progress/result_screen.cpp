/*
 * Fills the result screen for the scenario just run and turns its clicks into saves, ads and scene
 * changes. The window passes clicks on as events and switches objects on and off; the presenter
 * subscribes to those events when created and unsubscribes when destroyed. `Show` reads the run
 * from the session data, sets up the window, then starts the intro, which calls back to bring in
 * the reward list. Home and next go through `Close` before they leave, while the rewarded button
 * goes through the ad manager and comes back as granted or failed.
 */
#include "game/progress/result_screen.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/level_progress_service.hpp"
#include "game/progress/result_screen_intro.hpp"
#include "game/progress/reward_list.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/state/game_context.hpp"
#include "game/state/scene_loader_service.hpp"
#include "game/state/time_manager.hpp"

namespace game {
namespace {

using namespace engine;
using Click = GameAnalytics::ResultScreenUiClickButton;

GameContext& context() {
    return *GameContext::Instance;
}

LevelProgressService& levels() {
    return *context().LevelProgressService;
}

void showObject(const Ref<Button>& button, bool shown) {
    if (button)
        button->object().setActive(shown);
}

/// "Speed camera 3/5": the stages done, never more than there are.
std::string levelInfo(const ScenarioData& scenario) {
    // The cast gives both counts one type, as `std::min` needs. With 5 scenes and a stored
    // progress of 7, the line ends in 5/5.
    const int scenes = static_cast<int>(scenario.Scenes().size());
    const int progress = context().PlayerProgress().RaceProgressData.GetRaceProgress(scenario.ScenarioName).Progress;
    return fmt::format("{} {}/{}",
                       qtx::LocalizationManager::GetString(scenario.ScenarioNameUIKey, scenario.ScenarioName),
                       std::min(scenes, progress), scenes);
}

} // namespace

// The window.

void ResultScreenWindow::onCreate() {
    // The handler keeps a reference to the event, which is a member of this same window, so it
    // lives as long as the window does. A button that is not assigned is passed over, so a layout
    // may leave one out.
    const auto bind = [this](const Ref<Button>& button, Event<>& event) {
        if (button)
            button->clicked.add(this, [&event] { event.raise(); });
    };
    bind(_nextButton, OnNextButtonClicked);
    bind(_homeButton, OnHomeButtonClicked);
    bind(_restartButton, OnRestartButtonClicked);
    bind(_rewardedButton, OnDoubleFinishPointsButtonClicked);
    bind(_noAdButton, OnNoAdButtonClicked);
}

void ResultScreenWindow::SetLevelInfoText(std::string_view text) {
    if (_levelInfoText)
        _levelInfoText->setText(text);
}

void ResultScreenWindow::SetNextButtonAvailable(bool available) {
    showObject(_nextButton, available);
}

void ResultScreenWindow::SetRestartButtonAvailable(bool available) {
    showObject(_restartButton, available);
}

void ResultScreenWindow::SetRewardedButtonAvailable(bool available) {
    showObject(_rewardedButton, available);
}

void ResultScreenWindow::Open() {
    object().setActive(true);
}

void ResultScreenWindow::Close() {
    object().setActive(false);
}

void ResultScreenWindow::ShowNoAdPopup() {
    if (_noAdPopup)
        _noAdPopup->setActive(true);
}

void ResultScreenWindow::CloseNoAdPopup() {
    if (_noAdPopup)
        _noAdPopup->setActive(false);
}

// The presenter.

void ResultScreenPresenter::onCreate() {
    if (!_window)
        return;
    _window->OnHomeButtonClicked.add(this, &ResultScreenPresenter::onHome);
    _window->OnDoubleFinishPointsButtonClicked.add(this, &ResultScreenPresenter::onDoubleFinishPoints);
    _window->OnNextButtonClicked.add(this, &ResultScreenPresenter::onNext);
    // Restart shares the handler of next: `Show` offers one or the other, and both lead to
    // `LoadNextScenarioScene`.
    _window->OnRestartButtonClicked.add(this, &ResultScreenPresenter::onNext);
    _window->OnNoAdButtonClicked.add(this, &ResultScreenPresenter::onNoAd);
}

void ResultScreenPresenter::onDestroy() {
    if (!_window)
        return;
    _window->OnHomeButtonClicked.remove(this, &ResultScreenPresenter::onHome);
    _window->OnDoubleFinishPointsButtonClicked.remove(this, &ResultScreenPresenter::onDoubleFinishPoints);
    _window->OnNextButtonClicked.remove(this, &ResultScreenPresenter::onNext);
    _window->OnRestartButtonClicked.remove(this, &ResultScreenPresenter::onNext);
    _window->OnNoAdButtonClicked.remove(this, &ResultScreenPresenter::onNoAd);
}

void ResultScreenPresenter::Show() {
    // Checked before the window is touched, so a missing run throws without leaving the screen
    // half filled.
    const std::shared_ptr<ScenarioArgs>& run = context().SessionData.ScenarioArgs;
    if (!run || !run->ScenarioData)
        throw std::logic_error("The result screen needs a scenario run");
    const ScenarioData& scenario = *run->ScenarioData;

    ResultScreenWindow& window = *_window;
    window.SetLevelInfoText(levelInfo(scenario));
    // The two buttons get opposite values, so one way onward is offered at a time.
    const bool completed = ScenarioUtils::IsScenarioCompleted(scenario);
    window.SetNextButtonAvailable(!completed);
    window.SetRestartButtonAvailable(completed);
    // The reward grants the points still missing for the next level, so the button is offered only
    // while some are missing.
    window.SetRewardedButtonAvailable(levels().GetFinishPointsToNextLevel() > 0);
    window.Open();

    // With rewards shown up to level 3 and a current level of 4, the optional steps play; with
    // both at 4, they are skipped.
    const bool includeOptional = levels().LastAnimatedRewardLevelIndex < levels().GetCurrentLevel();
    if (_introPlayer)
        _introPlayer->Play(
            [list = _rewardListPresenter] {
                if (list)
                    list->Show();
            },
            includeOptional);
}

void ResultScreenPresenter::Close() {
    // Done even if the bar was still filling, so a player who leaves early does not see the same
    // points fill again next time.
    levels().MarkLevelViewAnimated();
    if (_window)
        _window->Close();
}

void ResultScreenPresenter::onHome() {
    GameAnalytics::SendResultScreenUiClickEvent(Click::home);
    Close();
    // The screen runs with game time stopped; without this the main menu would load with time
    // still at a standstill.
    TimeManager::SetTimeScale(1);
    context().GameAdManager->ShowInterstitial(InterstitialSource::result_screen);
    context().SceneLoaderService->LoadSceneAsync("MainMenu");
}

void ResultScreenPresenter::onNext() {
    // Set before the load starts, so that it already holds while the scene changes.
    GameAnalytics::IsChangingSceneFromResultScreen = true;
    GameAnalytics::SendResultScreenUiClickEvent(Click::next);
    Close();
    ScenarioUtils::LoadNextScenarioScene();
}

void ResultScreenPresenter::onDoubleFinishPoints() {
    context().GameAdManager->ShowRewarded({this, &ResultScreenPresenter::onDoubleFinishPointsGranted},
                                          {this, &ResultScreenPresenter::onDoubleFinishPointsFailed});
    GameAnalytics::SendRewardedCallEvent(GameAnalytics::RewardedCallSource::result_screen);
    GameAnalytics::SendResultScreenUiClickEvent(Click::x2);
}

void ResultScreenPresenter::onDoubleFinishPointsGranted() {
    // Adds what is missing for the next level, whatever the race itself gave: with 30 points to
    // go, 30 are added. The saving and the level event happen inside `AddFinishPoints`, so the new
    // level can be read right after it.
    const bool levelRose = levels().AddFinishPoints(levels().GetFinishPointsToNextLevel());
    // Hidden before the early return, so the reward is withdrawn after a grant whether or not the
    // level rose.
    if (_window)
        _window->SetRewardedButtonAvailable(false);
    if (!levelRose)
        return;
    if (_introPlayer)
        _introPlayer->PlayOptional();
    GameAnalytics::SendLevelChangeEvent(GameAnalytics::LevelChangeSource::X2, levels().GetCurrentLevel());
}

void ResultScreenPresenter::onDoubleFinishPointsFailed() {
    // The rewarded button is left as it is, so the player can try again after closing the popup.
    if (_window)
        _window->ShowNoAdPopup();
    GameAnalytics::SendOpenErrorPopupEvent();
}

void ResultScreenPresenter::onNoAd() {
    if (_window)
        _window->CloseNoAdPopup();
    GameAnalytics::SendCloseErrorPopupEvent();
}

} // namespace game
