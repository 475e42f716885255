#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "framework/localization/language.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Graphic;
class Text;
} // namespace engine

namespace game {

struct FreeroamData;
struct ScenarioData;

/// "LEVEL 5 REQUIRED", in the player's language.
std::string levelRequiredText(int level);

/// A map's button in the main menu or on the pause screen.
class MainMenuButtonBase : public engine::Component {
public:
    /// The key by which the level track rewards the map.
    virtual std::string GetLocationName() const = 0;
};

/// Greys a map's button out, with the level it needs, until the player reaches that level.
class MainMenuButtonLocker : public engine::Component {
public:
    engine::Ref<engine::Graphic> _mainImage;
    engine::Ref<engine::Object> _colorizedFrame;
    engine::Ref<engine::Object> _grayscaleFrame;
    engine::Ref<engine::Text> _levelRequiredText;

    bool Lock() const { return _lock; }
    void ApplyMapLock(std::string_view mapKey);
    void SetLocked(bool locked);
    void ApplyVisual();

private:
    bool _lock = false;
};

/// Chooses a free-roam map; the garage then opens for the choice of car.
class MainMenuFreeroamTransition : public MainMenuButtonBase, public engine::ClickHandler {
public:
    static inline engine::StaticEvent<> OnClick;

    std::shared_ptr<const FreeroamData> _freeroamData;
    engine::Ref<MainMenuButtonLocker> _mainMenuButtonLocker;
    bool _mainMenu = false; ///< In the main menu, not on the pause screen.

    std::string GetLocationName() const override;

private:
    // The lock's text is looked up once the languages are loaded, which they are not yet at creation.
    void onStart() override {
        _started = true;
        applyLock();
    }
    void onEnable() override;
    void onDisable() override;
    void onPointerClick(const engine::PointerEvent&) override;
    void applyLock();
    void onLevelChanged(int) { applyLock(); }
    void onLanguage(qtx::Languages::Language) { applyLock(); }

    bool _started = false;
};

/// Chooses a scenario; the garage then opens for the choice of car.
class MainMenuScenarioTransition : public MainMenuButtonBase, public engine::ClickHandler {
public:
    static constexpr const char* ShowCutsceneKey = "ShowCutscene";
    static inline engine::StaticEvent<> OnClick;

    engine::Ref<MainMenuButtonLocker> _mainMenuButtonLocker;
    bool _mainMenu = false;
    std::shared_ptr<const ScenarioData> _scenarioData;

    std::string GetLocationName() const override;
    void Initialize(std::shared_ptr<const ScenarioData> scenarioData);
    /// Readies the run without loading it.
    void StartScenario(const std::shared_ptr<const ScenarioData>& scenarioData);

private:
    friend class MainMenuScenarioButtonInitializer;

    // The lock's text is looked up once the languages are loaded, which they are not yet at creation.
    void onStart() override {
        _started = true;
        applyLock();
    }
    void onEnable() override;
    void onDisable() override;
    void onPointerClick(const engine::PointerEvent&) override;
    void applyLock();
    void onLevelChanged(int) { applyLock(); }
    void onLanguage(qtx::Languages::Language) { applyLock(); }

    bool _started = false;
};

/// "3/5": a scenario's completed levels.
class ScenarioProgressText : public engine::Component {
public:
    engine::Ref<engine::Text> _progressText;
    std::shared_ptr<const ScenarioData> _scenarioData;

    void Initialize(std::shared_ptr<const ScenarioData> scenarioData);
    void RefreshText();
};

class MainMenuScenarioButtonInitializer : public engine::Component {
public:
    std::shared_ptr<const ScenarioData> _scenarioData;
    engine::Ref<MainMenuScenarioTransition> _scenarioTransition;
    engine::Ref<ScenarioProgressText> _progressText;

private:
    void onCreate() override;
};

/// Orders sibling map buttons as the level track rewards their maps.
class MenuButtonSorter : public engine::Component {
public:
    std::vector<engine::Ref<MainMenuButtonBase>> _mainMenuButtons;

    void SortButtonsByLevelProgress();

private:
    void onStart() override { SortButtonsByLevelProgress(); }
};

/// The player's level.
class LevelText : public engine::Component {
public:
    engine::Ref<engine::Text> _levelText;

private:
    void onEnable() override;
    void onDisable() override;
    void show(int level);
};

/// Back to the drive from the pause screen.
class MainMenuBackButton : public engine::Component {
public:
    engine::Ref<engine::Button> _backButton;

    void Back();

private:
    void onEnable() override;
    void onDisable() override;
};

/// Leaves the level for the main menu.
class MainMenuExitButton : public engine::Component {
public:
    static constexpr const char* mainMenuScene = "MainMenu";

    engine::Ref<engine::Button> _button;

    void Exit();

private:
    void onCreate() override;
};

/// The main menu's own: uncovers the screen once the menu is there.
class MainMenuPresenter : public engine::Component {
private:
    void onCreate() override;
};

/// The backdrops behind the menu screens, of which one is shown.
class BackgroundView : public engine::Component {
public:
    enum class BackgroundVariant {
        None,
        MainMenu,
        MainMenuOtherCategories,
        PauseMenuOld,
        PauseMenuNew,
        MainMenuNew,
        Fade
    };
    struct BackgroundData {
        BackgroundVariant Variant = BackgroundVariant::None;
        engine::Ref<engine::Object> Background;
    };

    std::vector<BackgroundData> _backgrounds;

    void SetBackground(BackgroundVariant variant);
};

/// Lets a menu screen choose its backdrop whenever it is shown.
class BackgroundMenuActivatorOnEnable : public engine::Component {
public:
    engine::Ref<BackgroundView> _backgroundView;
    BackgroundView::BackgroundVariant _variant = BackgroundView::BackgroundVariant::None;

private:
    void onEnable() override {
        if (_backgroundView)
            _backgroundView->SetBackground(_variant);
    }
};

/// Hides its object on every device.
class InfoBlockDisabler : public engine::Component {
private:
    void onCreate() override { object().setActive(false); }
};

/// Hides its object on every device.
class PrivacyPolicyButtonDisabler : public engine::Component {
private:
    void onCreate() override { object().setActive(false); }
};

} // namespace game
