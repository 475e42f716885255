/*
 * Switches the panels of a menu and applies what each of them needs. A click on a panel button
 * raises one static event, and every enabled controller answers it by hiding its panels, undoing
 * the effects of the type it leaves and applying those of the type it opens. Time scale, HUD and
 * graphics settings therefore hang on the panel type, and the undoing has to come before the
 * opening. Runs start here too: the shared session data is filled first and the scene is loaded
 * after it.
 */
#include "game/menus/menu_controller.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/menus/settings_manager.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/services/analytics_senders.hpp"
#include "game/services/car_analytics.hpp"
#include "game/services/game_analytics.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/services/rate_us_service.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/ui_spawn_point.hpp"
#include "game/state/scene_loader_service.hpp"
#include "game/state/time_manager.hpp"

namespace game {

using namespace engine;

namespace {

GameContext& context() {
    return *GameContext::Instance;
}

// Does nothing while no HUD holder exists, so callers need not ask which menu they run in.
void showHud(bool shown) {
    if (GameplayUiHolder::Instance)
        shown ? GameplayUiHolder::Instance->Show() : GameplayUiHolder::Instance->Hide();
}

void enableHudGroup(bool enabled) {
    if (GameplayUiHolder::Instance && GameplayUiHolder::Instance->CanvasGroup)
        GameplayUiHolder::Instance->CanvasGroup->setEnabled(enabled);
}

} // namespace

void applyPerformanceStep(const SettingsData& settings) {
    // A scale of 0.5, say, returns here and keeps the current step, while a paused game (0) still
    // takes the new one.
    const float scale = TimeManager::GetTimeScale();
    if (scale != 1 && scale != 0)
        return;
    // An unset EPM counts as 0 and gives 0.02 s. Only the value 1 gives 0.002 s, which means ten
    // times as many physics steps for the same stretch of game time.
    Time::setStepLength(settings.EPM.valueOr(0) == 1 ? menuController::EXPERIMENTAL_FIXED_DELTA_TIME
                                                     : menuController::DEFAULT_FIXED_DELTA_TIME);
}

void menuController::onCreate() {
    if (ingameMenu)
        GameAnalytics::SendFirstSessionEvent("MainMenuOpen");
    // Called directly and not through the click handler, so _selectedPanelType stays None. The
    // first switch then closes None, which has no effects to undo, and neither has Menu.
    OpenPanel(MenuPanelType::Menu);
}

void menuController::onEnable() {
    MenuPanelsBase::OnClick.add(this, &menuController::MenuPanelsBase_OnClick);
    // What follows belongs to the pause menu alone and runs each time it is shown.
    if (ingameMenu || !GameContext::Instance)
        return;
    const Ref<SevenDayRewardService>& sevenDays = context().SevenDayRewardService;
    // When the reward popup opens, the rating prompt is skipped, so that one pause does not bring
    // up both.
    if (sevenDays && sevenDays->TryShowAutoPopup("pause"))
        return;
    if (context().RateUsService)
        context().RateUsService->ShowInGameRateUs();
}

void menuController::onDisable() {
    MenuPanelsBase::OnClick.remove(this, &menuController::MenuPanelsBase_OnClick);
}

void menuController::onStart() {
    CarAnalytics::ClearData();
    // Points into the player's progress instead of copying it, so changeExperementMode writes
    // straight to the player's own settings.
    _settingsData = &context().PlayerProgress().SettingsData;
    // The main menu shows the player's own car, and a run started from it is driven in that car: not in the car an
    // event, a reward or the arena lent for the last run.
    if (ingameMenu && context().CarsData->findCarData(context().PlayerProgress().SelectedCar))
        context().SessionData.CurCar = context().PlayerProgress().SelectedCar;
    if (!ingameMenu && performanceExperementToggle)
        performanceExperementToggle->setOn(_settingsData->EPM.valueOr(0) == 1);
    LoadingScreen::ShowLoadScreen(false);
}

// Hides every panel and not just the selected one, because the panel opened in onCreate was never
// recorded as selected.
void menuController::MenuPanelsBase_OnClick(MenuPanelType type) {
    for (const MenuPanelsContainer& container : _menuPanelsContainers)
        if (container._panel)
            container._panel->setActive(false);
    // Closing must come first. If CameraSettings is chosen while already selected, closing sets
    // the time scale to 0 and opening sets it back to 1; the other way round the camera panel
    // would stand frozen.
    ClosePanel(_selectedPanelType);
    OpenPanel(type);
    _selectedPanelType = type;
}

// Applies a panel's effects as well as showing it. Hiding the previous panel and undoing its
// effects is left to the caller.
void menuController::OpenPanel(MenuPanelType type) {
    const auto container = std::ranges::find(_menuPanelsContainers, type, &MenuPanelsContainer::panelType);
    // A type this menu has no panel for changes neither HUD nor time, and raises no event.
    if (container == _menuPanelsContainers.end())
        return;
    if (container->_panel)
        container->_panel->setActive(true);
    // Every type but InterfaceSettings hides the HUD, so no matching call is needed in ClosePanel.
    showHud(type == MenuPanelType::InterfaceSettings);
    if (type == MenuPanelType::CameraSettings)
        TimeManager::SetTimeScale(1);
    else if (type == MenuPanelType::InterfaceSettings)
        enableHudGroup(true);
    else if (type == MenuPanelType::GraphicsSettings && settings)
        settings->loadSettings();
    // Raised last, so listeners find the panel active and its effects in place. During a click
    // selectedPanelType() still gives the previous panel at this point, as the handler stores the
    // new one afterwards.
    OnChangeMenuPanel.raise(type);
}

// Undoes effects only and leaves the panel object visible. Graphics settings are applied here, on
// leaving their panel.
void menuController::ClosePanel(MenuPanelType type) {
    if (type == MenuPanelType::CameraSettings)
        TimeManager::SetTimeScale(0);
    else if (type == MenuPanelType::InterfaceSettings)
        enableHudGroup(false);
    else if (type == MenuPanelType::GraphicsSettings && settings)
        settings->applyAllSettings();
}

// Only hides. Time, HUD and graphics settings stay as they are, and _selectedPanelType is kept, so
// the next switch still undoes the last panel's effects.
void menuController::CloseAllPanels() {
    for (const MenuPanelsContainer& container : _menuPanelsContainers)
        if (container._panel)
            container._panel->setActive(false);
}

void menuController::clickLoadSlot(std::shared_ptr<const FreeroamData> freeroamData) {
    if (loadingUI)
        loadingUI->setActive(true);
    LoadLevel(freeroamData);
}

// The map's data must not be null, as it is read unchecked.
void menuController::LoadLevel(const std::shared_ptr<const FreeroamData>& freeroamData) {
    SessionData& session = context().SessionData;
    // From the main menu the car is the one unifiedSpawnCar gives or, when it gives none, the
    // map's default. From the pause menu CurCar is untouched, so the player stays in the same car.
    if (ingameMenu)
        session.CurCar = unifiedSpawnCar().value_or(freeroamData->DefaultCarFromMenu);
    GameAnalytics::TapSpawnFromPause = !ingameMenu;
    // Cleared before the load, or a free-roam run begun from within a scenario would still count
    // as one.
    session.IsNowScenarioSession = false;
    context().SceneLoaderService->LoadSceneAsync(freeroamData->SceneName, {});
}

// The index plays no part: the type alone decides what opens. Calling the handler directly
// switches this controller only, since no event is raised.
void menuController::clickOpenLocationPreset(int /*locationIndex*/, MenuPanelType type) {
    MenuPanelsBase_OnClick(type);
}

void menuController::changeExperementMode() {
    // Without a toggle the mode counts as off, and 0 is stored.
    const bool on = performanceExperementToggle && performanceExperementToggle->isOn();
    if (CollisionManager::instance)
        CollisionManager::instance->dynamicTickRate = on;
    // The toggle may change before the first frame, when the settings were not yet taken.
    if (!_settingsData)
        _settingsData = &context().PlayerProgress().SettingsData;
    // Stored before the next call, which reads EPM to choose the step.
    _settingsData->EPM = on ? 1 : 0;
    applyPerformanceStep(*_settingsData);
}

void menuController::StartScenario(std::shared_ptr<const ScenarioData> scenarioData) {
    // The event's name has to be read before the next statement moves the pointer away, which may
    // leave scenarioData empty.
    GameAnalytics::SendFirstSessionEvent(scenarioData->OpenScenarioFirstSessionEventName());
    ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(std::move(scenarioData)).Build(), ingameMenu,
                                 true);
}

// The click is reported before the link opens, since that may take the player out of the game. The
// three methods below keep the same order.
void menuController::openTelegram() {
    GameAnalytics::SendExternalLinkEvent(GameAnalytics::PlatformExternalLink::telegram,
                                         GameAnalytics::ExternalLinkSource::main);
    OpenSocialMedia(telegramURL);
}

void menuController::openDiscord() {
    GameAnalytics::SendExternalLinkEvent(GameAnalytics::PlatformExternalLink::discord,
                                         GameAnalytics::ExternalLinkSource::main);
    OpenSocialMedia(discordURL);
}

void menuController::openYoutube() {
    GameAnalytics::SendExternalLinkEvent(GameAnalytics::PlatformExternalLink::youtube,
                                         GameAnalytics::ExternalLinkSource::main);
    OpenSocialMedia(youtubeURL);
}

void menuController::openINST() {
    GameAnalytics::SendExternalLinkEvent(GameAnalytics::PlatformExternalLink::instagram,
                                         GameAnalytics::ExternalLinkSource::main);
    OpenSocialMedia(instaURL);
}

void menuController::OpenSocialMedia(const std::string& url) {
    Device::openUrl(url);
}

void ResumeButton::onCreate() {
    // The manager is looked up at the click and not at creation, so it may appear later or be gone
    // by then.
    _button->clicked.add(this, [] {
        if (gameplayManager::instance)
            gameplayManager::instance->clickResume();
    });
}

void CommunityBackButton::onCreate() {
    // Overrides whatever type was set on the button, so its click raises GraphicsSettings.
    _menuPanelsBase->Setup(MenuPanelType::GraphicsSettings);
}

void SelectLocationButton::onCreate() {
    _button->clicked.add(this, &SelectLocationButton::OnClick);
    // Read once: a later change of the flag does not reach a button that already exists.
    _isFastStartEnabled = context().PlayerProgress().FastStartEvironmentData.IsFastStartEnabled;
}

void SelectLocationButton::OnClick() {
    // Set before the paths part, so that the location is known to analytics before fast start
    // loads a slot.
    if (_levelsAnalytics)
        _levelsAnalytics->SetLocation(_locationAnalytics);
    if (!_isFastStartEnabled) {
        _menuController->clickOpenLocationPreset(_locationIndex, _menuPanelType);
        return;
    }
    // Runs the listeners of the spawn button as if it had been pressed. The panel stays as it is
    // on this path, and each of the three steps is skipped if its reference is empty.
    if (_fastStartSpawnButton)
        _fastStartSpawnButton->clicked.raise();
    if (_fastStartUISpawnPoint)
        _fastStartUISpawnPoint->LoadSlotClick();
    if (_sendFirstSessionEventOnButtonClick)
        _sendFirstSessionEventOnButtonClick->SendEvent();
}

} // namespace game
