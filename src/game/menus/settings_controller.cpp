/*
 * Runs a settings screen that can open from the main menu or during a drive. The static event of
 * the settings button shows the root, hides the main menu's canvas and returns to the page last
 * selected. Each change of page first undoes the old page's effects, then sets time scale, HUD and
 * graphics settings for the new one. CloseRoot applies the settings and lets the game run on.
 */
#include "game/menus/settings_controller.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/menus/settings_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"

namespace game {

using namespace engine;

namespace {

void enableHudGroup(bool enabled) {
    if (GameplayUiHolder::Instance && GameplayUiHolder::Instance->CanvasGroup)
        GameplayUiHolder::Instance->CanvasGroup->setEnabled(enabled);
}

void setActive(const Ref<Object>& object, bool active) {
    if (object)
        object->setActive(active);
}

// Adds or removes one handler on all buttons of a list, passing over empty entries. The lists must
// not change between the two calls, or a dropped button would keep its handler.
template <class Target>
void bindAll(const std::vector<Ref<Button>>& buttons, Target* target, void (Target::*handler)(), bool bind) {
    for (const Ref<Button>& button : buttons)
        if (button)
            bind ? button->clicked.add(target, handler) : button->clicked.remove(target, handler);
}

} // namespace

void MainMenuSettingsButton::onEnable() {
    _settingsButton->clicked.add(this, &MainMenuSettingsButton::Click);
}

void MainMenuSettingsButton::onDisable() {
    _settingsButton->clicked.remove(this, &MainMenuSettingsButton::Click);
}

void SettingsController::onEnable() {
    bindButtons(true);
}

void SettingsController::onDisable() {
    bindButtons(false);
}

// Shared by onEnable and onDisable, so that each subscription has its removal. This matters most
// for the static event, which outlives the controller.
void SettingsController::bindButtons(bool bind) {
    bindAll(_audioButtons, this, &SettingsController::OpenAudioSettings, bind);
    bindAll(_graphicsButtons, this, &SettingsController::OpenGraphicsSettings, bind);
    bindAll(_interfaceButtons, this, &SettingsController::OpenInterfaceSettings, bind);
    bindAll(_cameraButtons, this, &SettingsController::OpenCameraSettings, bind);
    bindAll(_backButtons, this, &SettingsController::CloseRoot, bind);
    if (bind)
        MainMenuSettingsButton::OnClick.add(this, &SettingsController::MainMenuSettingsButton_OnClick);
    else
        MainMenuSettingsButton::OnClick.remove(this, &SettingsController::MainMenuSettingsButton_OnClick);
}

void SettingsController::MainMenuSettingsButton_OnClick() {
    setActive(_root, true);
    setActive(_mainMenuCanvas, false);
    // Closes and reopens the same type, which sets its time scale and HUD afresh. The page objects
    // are not touched, so the one last shown is still the active one.
    SwitchSettings(_selectedPanelType);
    OnOpen.raise();
}

// ShowSettings changes only which page is visible, and SwitchSettings carries the effects. The
// next three methods pair them likewise.
void SettingsController::OpenAudioSettings() {
    ShowSettings(_audioSettings);
    SwitchSettings(MenuPanelType::AudioSettings);
}

void SettingsController::OpenGraphicsSettings() {
    ShowSettings(_graphicsSettings);
    SwitchSettings(MenuPanelType::GraphicsSettings);
}

void SettingsController::OpenInterfaceSettings() {
    ShowSettings(_interfaceSettings);
    SwitchSettings(MenuPanelType::InterfaceSettings);
}

void SettingsController::OpenCameraSettings() {
    ShowSettings(_cameraSettings);
    SwitchSettings(MenuPanelType::CameraSettings);
}

void SettingsController::SwitchSettings(MenuPanelType type) {
    // Must run before the new page's effects. Going from audio to camera, it sets the time scale
    // to 0 and the switch below then sets 1; in the other order the camera page would stay frozen.
    ClosePanel(_selectedPanelType);
    _selectedPanelType = type;
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.get()) {
        // The one page that keeps the HUD on show. It returns early, past the Hide below, and so
        // raises the event itself. Without a HUD the type goes through the switch, which just
        // stops time.
        if (type == MenuPanelType::InterfaceSettings) {
            hud->Show();
            TimeManager::SetTimeScale(0);
            enableHudGroup(true);
            OnChangeMenuPanel.raise(type);
            return;
        }
        hud->Hide();
    }
    switch (type) {
    case MenuPanelType::GraphicsSettings:
        TimeManager::SetTimeScale(0);
        if (_settings) {
            // Set ahead of the load, so the flag is already up while loadSettings runs.
            _settings->externalChange = true;
            _settings->loadSettings();
        }
        break;
    case MenuPanelType::AudioSettings:
    case MenuPanelType::InterfaceSettings:
        TimeManager::SetTimeScale(0);
        break;
    case MenuPanelType::CameraSettings:
        // So that the camera can be watched as it moves.
        TimeManager::SetTimeScale(1);
        break;
    // Other types leave the time scale alone, yet the event is still raised.
    default:
        break;
    }
    OnChangeMenuPanel.raise(type);
}

// Each settings page leaves time stopped, including the camera page, which had it running. The
// page object stays visible until ShowSettings or CloseRoot hides it.
void SettingsController::ClosePanel(MenuPanelType type) {
    switch (type) {
    case MenuPanelType::GraphicsSettings:
        TimeManager::SetTimeScale(0);
        if (_settings)
            _settings->applyAllSettings();
        break;
    case MenuPanelType::AudioSettings:
        TimeManager::SetTimeScale(0);
        break;
    case MenuPanelType::InterfaceSettings:
    case MenuPanelType::CameraSettings:
        TimeManager::SetTimeScale(0);
        enableHudGroup(false);
        break;
    default:
        break;
    }
}

void SettingsController::CloseRoot() {
    // Applied whichever page is open. _selectedPanelType is not reset, so the next opening returns
    // to the same page.
    if (_settings)
        _settings->applyAllSettings();
    setActive(_root, false);
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.get()) {
        enableHudGroup(false);
        hud->Show();
    }
    // In a drive the resuming is left to the gameplay manager. Without one, time is restarted
    // here, because the pages may have left the scale at 0.
    if (gameplayManager::instance)
        gameplayManager::instance->clickResume();
    else
        TimeManager::SetTimeScale(1);
    if (_mainMenu)
        setActive(_mainMenuCanvas, true);
}

void SettingsController::ShowSettings(const Ref<Object>& panel) {
    // Checked before anything is hidden, so a page that is not set leaves the current one in view
    // instead of an empty screen.
    if (!panel)
        return;
    HideAllSettings();
    panel->setActive(true);
}

void SettingsController::HideAllSettings() {
    // Lists pointers, so no reference is copied just to walk the four pages.
    for (const Ref<Object>* panel : {&_audioSettings, &_graphicsSettings, &_interfaceSettings, &_cameraSettings})
        setActive(*panel, false);
}

} // namespace game
