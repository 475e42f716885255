#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/menus/menu_panel_type.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Toggle;
} // namespace engine

namespace game {

class LevelsAnalytics;
class SendFirstSessionEventOnButtonClick;
class SettingsManager;
class UISpawnPoint;
struct FreeroamData;
struct ScenarioData;
struct SettingsData;

/// The addresses of the game's pages on other sites: a project setting, the resource "CommunityLinks", from which the
/// menus take their links.
struct CommunityLinks {
    static constexpr const char* resourcePath = "CommunityLinks";

    std::string telegram, discord, youtube, instagram;
    std::string crew; ///< Where the credits of a finished course lead: to meet the people who made it.
};

/// One panel of a menu and the type that opens it.
struct MenuPanelsContainer {
    engine::Ref<engine::Object> _panel;
    MenuPanelType _panelType = MenuPanelType::None;

    engine::Object* panel() const { return _panel.get(); }
    MenuPanelType panelType() const { return _panelType; }
};

/// A button that opens a panel. It knows no menu: whichever menu is listening switches.
class MenuPanelsBase : public engine::Component, public engine::ClickHandler {
public:
    static inline engine::StaticEvent<MenuPanelType> OnClick;

    MenuPanelType _panelType = MenuPanelType::None;

    MenuPanelType panelType() const { return _panelType; }
    void Setup(MenuPanelType panelType) { _panelType = panelType; }

private:
    void onPointerClick(const engine::PointerEvent&) override { OnClick.raise(_panelType); }
};

/// Runs the main menu (`ingameMenu` set) or the pause menu of a gameplay scene (clear): which panel is shown, and what
/// showing it does to time, the HUD and the graphics settings.
class menuController : public engine::Component {
public:
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;       ///< Seconds of physics step.
    static constexpr float EXPERIMENTAL_FIXED_DELTA_TIME = 0.002f; ///< Likewise, with the performance setting on.

    /// After a panel that the menu has opens.
    static inline engine::StaticEvent<MenuPanelType> OnChangeMenuPanel;

    std::vector<MenuPanelsContainer> _menuPanelsContainers;
    engine::Ref<engine::Object> loadingUI; ///< Shown while a map loads.
    engine::Ref<engine::Toggle> performanceExperementToggle;
    engine::Ref<SettingsManager> settings;
    std::string instaURL, discordURL, youtubeURL, telegramURL;
    bool ingameMenu = false; ///< Set in the main menu.

    MenuPanelType selectedPanelType() const { return _selectedPanelType; }

    void MenuPanelsBase_OnClick(MenuPanelType type);
    void OpenPanel(MenuPanelType type);
    void ClosePanel(MenuPanelType type);
    void CloseAllPanels();

    void clickLoadSlot(std::shared_ptr<const FreeroamData> freeroamData);
    void LoadLevel(const std::shared_ptr<const FreeroamData>& freeroamData);
    void clickOpenLocationPreset(int locationIndex, MenuPanelType type);
    void clickCloseAllLocationsPresets() { MenuPanelsBase_OnClick(MenuPanelType::Freeroam); }
    void changeExperementMode();
    void StartScenario(std::shared_ptr<const ScenarioData> scenarioData);

    void openTelegram();
    void openDiscord();
    void openYoutube();
    void openINST();
    static void OpenSocialMedia(const std::string& url);

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    MenuPanelType _selectedPanelType = MenuPanelType::None;
    SettingsData* _settingsData = nullptr;
};

/// Sets the physics step that the performance setting asks for, unless slow motion runs.
void applyPerformanceStep(const SettingsData& settings);

/// Goes back to the drive.
class ResumeButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

private:
    void onCreate() override;
};

/// Leads from the community panel back to the graphics settings.
class CommunityBackButton : public engine::Component {
public:
    engine::Ref<MenuPanelsBase> _menuPanelsBase;

private:
    void onCreate() override;
};

/// Opens a map's spawn points, or with fast start goes straight to one of them.
class SelectLocationButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<LevelsAnalytics> _levelsAnalytics;
    engine::Ref<menuController> _menuController;
    std::string _locationAnalytics;
    int _locationIndex = 0;
    MenuPanelType _menuPanelType = MenuPanelType::None;
    engine::Ref<engine::Button> _fastStartSpawnButton;
    engine::Ref<UISpawnPoint> _fastStartUISpawnPoint;
    engine::Ref<SendFirstSessionEventOnButtonClick> _sendFirstSessionEventOnButtonClick;

    void OnClick();

private:
    void onCreate() override;

    bool _isFastStartEnabled = false;
};

} // namespace game
