#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "game/menus/menu_panel_type.hpp"

#include <optional>
#include <vector>

namespace engine {
class Camera;
class Dropdown;
class Graphic;
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace game {

class Bus;
class QVL_Camera;
struct SettingsData;

/// One built-in graphics preset, as the values of its widgets.
struct settingsPreset {
    float renderDistVal = 1;
    int shadwsType = 0; ///< 0 off, 1 hard, 2 soft.
    float shadowsDist = 0.2f;
    int aliasingType = 0;    ///< 0 none, then 2, 4 and 8 samples.
    int anisotropicType = 0; ///< 0 off, 1 on, 2 forced.
};

/// Turns the settings widgets into engine and game settings, and keeps them in the save record. The graphics are either
/// one of the built-in presets or the player's own.
class SettingsManager : public engine::Component {
public:
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;
    static constexpr float EXPERIMENTAL_FIXED_DELTA_TIME = 0.002f;
    static constexpr int DefaultGraphicsPreset = 1;

    engine::Ref<engine::Toggle> performanceExperementToggle;
    std::vector<engine::Ref<engine::Graphic>> controlsTypeImage;  ///< One per way of steering.
    std::vector<engine::Ref<engine::Graphic>> graphicLevelsImage; ///< One per built-in preset.
    engine::Ref<engine::Dropdown> shadowsDropdown;
    engine::Ref<engine::Slider> shadowsDistanceSlider;
    engine::Ref<engine::Slider> renderDistanceSlider;
    engine::Ref<engine::Dropdown> antiAliasDropdown;
    engine::Ref<engine::Dropdown> anisotropicDropdown;
    engine::Ref<engine::Slider> globalVolumeSlider;
    engine::Ref<engine::Slider> interfaceSizeSlider;
    engine::Ref<engine::Slider> minFovSlider, maxFovSlider, cameraDistanceSlider, cameraHeightSlider,
        shakeIntensitySlider, gForceAffectSlider;
    engine::Ref<engine::Text> minFovText, maxFovText, cameraDistanceText, cameraHeightText, cameraShakeText,
        cameraGForceText;
    engine::Ref<engine::Graphic> defaultCamBtnImg, modifiedCamBtnImg;

    engine::Color onColor = engine::Color::white;
    engine::Color offColor = engine::Color::hex(0x808080);

    std::vector<settingsPreset> presestGraphics;
    settingsPreset customPresetGraphics;
    int curPresetGraphics = 1;

    engine::Ref<Bus> bus;
    engine::Ref<engine::Camera> cam;
    engine::Ref<QVL_Camera> qvlCam;

    bool externalChange = false;      ///< Lets the graphics handlers apply while the screen is hidden.
    bool changeByPresetClick = false; ///< Code is filling the widgets: the player's own preset stays as it is.
    bool cameraChangeExternal = false;

    void loadSettings();
    void applyAllSettings();
    void saveSettings();
    void clickGraphicsPreset(int n);
    void loadCustomPresetGraphics();
    void saveCustomPresetGraphics();

    void changeRenderDistance();
    void changeShadowsDistance();
    void changeShadows();
    void changeAnisotropic();
    void changeAntiAliasing();
    void changeGlobalVolume();
    void changeInterfaceSize();
    void setControlType(int n);

    void changeFovMinCam();
    void changeFowMaxCam();
    void changeDistCam();
    void changeHeightCam();
    void changeShakingCam();
    void changeGforceCam();
    void clickModifiedCam();
    void clickDefaultCam();

    void changeExperementMode();

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;

    SettingsData& settings();
    bool mayApply() const;
    void afterGraphicsChange();
    void onMenuPanel(MenuPanelType type);
    /// Writes every camera slider's value into its label.
    void showCameraValues();
    void tintCameraPreset(bool custom);
    static void tint(const std::vector<engine::Ref<engine::Graphic>>& images, engine::Color color);

    float _maxWidthGameplayUI = 3560;
    std::optional<float> _defaultWidthGameplayUI;
    SettingsData* _settings = nullptr;
};

} // namespace game
