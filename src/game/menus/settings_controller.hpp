#pragma once

#include "engine/core/component.hpp"
#include "game/menus/menu_panel_type.hpp"

#include <vector>

namespace engine {
class Button;
}

namespace game {

class SettingsManager;

/// Opens the settings screen from the main menu.
class MainMenuSettingsButton : public engine::Component {
public:
    static inline engine::StaticEvent<> OnClick;

    engine::Ref<engine::Button> _settingsButton;

    void Click() { OnClick.raise(); }

private:
    void onEnable() override;
    void onDisable() override;
};

/// The settings screen: four panels, of which one is shown, each with what showing it does to time and the HUD. Closing
/// it applies the settings and goes straight back to the drive or the menu.
class SettingsController : public engine::Component {
public:
    static inline engine::StaticEvent<> OnOpen;
    static inline engine::StaticEvent<MenuPanelType> OnChangeMenuPanel;

    engine::Ref<SettingsManager> _settings;
    std::vector<engine::Ref<engine::Button>> _audioButtons, _graphicsButtons, _interfaceButtons, _cameraButtons,
        _backButtons;
    engine::Ref<engine::Object> _audioSettings, _graphicsSettings, _interfaceSettings, _cameraSettings;
    engine::Ref<engine::Object> _mainMenuCanvas; ///< Hidden while the settings are open.
    engine::Ref<engine::Object> _root;
    bool _mainMenu = false;

    MenuPanelType selectedPanelType() const { return _selectedPanelType; }

    void MainMenuSettingsButton_OnClick();
    void OpenAudioSettings();
    void OpenGraphicsSettings();
    void OpenInterfaceSettings();
    void OpenCameraSettings();
    void SwitchSettings(MenuPanelType type);
    void ClosePanel(MenuPanelType type);
    void CloseRoot();
    void ShowSettings(const engine::Ref<engine::Object>& panel);
    void HideAllSettings();
    void SetMainMenuObject(engine::Object& menu) { _mainMenuCanvas = menu; }

private:
    void onEnable() override;
    void onDisable() override;
    void bindButtons(bool bind);

    MenuPanelType _selectedPanelType = MenuPanelType::GraphicsSettings;
};

} // namespace game
