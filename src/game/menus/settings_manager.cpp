/*
 * Carries settings between the save record, the widgets and the running game. At start the saved
 * values are pushed into sliders and dropdowns, whose handlers write them to the camera, the
 * render quality, the audio bus and the HUD; the same handlers then serve the player. A graphics
 * handler that runs outside a preset load stores the widgets as the player's own preset. Two flags
 * steer this: externalChange lets the graphics handlers work while the screen is hidden, and
 * changeByPresetClick holds back that storing.
 */
#include "game/menus/settings_manager.hpp"

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/quality.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/text/text.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/sound/bus.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/driving_settings.hpp"

#include <array>

namespace game {

using namespace engine;

namespace {

constexpr float nearestFarClip = 200; // Metres, at the lowest render distance.
constexpr float farClipReach = 4800;  // Metres more at the highest.
constexpr float shadowReach = 200;    // Metres of shadow at the highest shadow distance.
constexpr float silentVolume = -80;   // Decibels at the bottom of the volume slider.
constexpr int pixelLightsWithShadows = 5;
// Indexed by the dropdown's value, so the order must match its options: entry 2 gives 4 samples.
constexpr std::array aliasingSamples{0, 2, 4, 8};
constexpr std::array controlSchemes{QVL_Settings::MobileController::TouchScreen,
                                    QVL_Settings::MobileController::SteeringWheel,
                                    QVL_Settings::MobileController::Slider, QVL_Settings::MobileController::Gyro};

/// Code sets a widget as a player would, so that its handler runs.
void push(const Ref<Slider>& slider, float value) {
    if (slider)
        slider->setValue(value);
}

void push(const Ref<Dropdown>& dropdown, int value) {
    if (dropdown)
        dropdown->setValue(value);
}

float valueOf(const Ref<Slider>& slider, float fallback) {
    return slider ? slider->value() : fallback;
}

int valueOf(const Ref<Dropdown>& dropdown, int fallback) {
    return dropdown ? dropdown->value() : fallback;
}

void label(const Ref<Text>& text, std::string_view prefix, float value, std::string_view pattern) {
    if (text)
        text->setText(std::string(prefix) + toText(value, pattern));
}

} // namespace

// The record is looked up once and its address kept, so GameContext must exist by the first call
// and the record must stay where it is while this component lives.
SettingsData& SettingsManager::settings() {
    if (!_settings)
        _settings = &GameContext::Instance->PlayerProgress().SettingsData;
    return *_settings;
}

void SettingsManager::tint(const std::vector<Ref<Graphic>>& images, Color color) {
    for (const Ref<Graphic>& image : images)
        if (image)
            image->setColor(color);
}

void SettingsManager::onCreate() {
    // The toggle's handler may run at once, before the first frame takes the settings.
    if (performanceExperementToggle)
        performanceExperementToggle->setOn(settings().EPM.valueOr(0) == 1);
}

void SettingsManager::onEnable() {
    MenuPanelsBase::OnClick.add(this, &SettingsManager::onMenuPanel);
}

void SettingsManager::onDisable() {
    MenuPanelsBase::OnClick.remove(this, &SettingsManager::onMenuPanel);
}

// The HUD width is set again whenever the interface panel is chosen, which also covers a HUD that
// was not there at start.
void SettingsManager::onMenuPanel(MenuPanelType type) {
    if (type == MenuPanelType::InterfaceSettings)
        changeInterfaceSize();
}

// The camera and the bus are found before loadSettings(), because the handlers it sets off write
// to them.
void SettingsManager::onStart() {
    settings();
    if (const gameplayManager* hub = gameplayManager::instance.get()) {
        cam = hub->camMain;
        qvlCam = hub->cam;
        if (qvlCam) {
            // While this is set, the two field-of-view handlers do not switch to the player's own
            // camera preset.
            cameraChangeExternal = true;
            push(minFovSlider, qvlCam->TPSMinimumFOV);
            push(maxFovSlider, qvlCam->TPSMaximumFOV);
            push(cameraDistanceSlider, 0.f);
            push(cameraHeightSlider, 0.f);
            cameraChangeExternal = false;
        }
    }
    if (Bus::instance)
        bus = Bus::instance;
    // The screen may be hidden at this point, and without the flag mayApply() would turn the
    // graphics handlers away. applyAllSettings() clears it once the values are in place.
    externalChange = true;
    loadSettings();
    // The saved shake and the labels are shown from the start, not only once a slider is moved.
    if (shakeIntensitySlider)
        shakeIntensitySlider->setValueSilently(settings().shakingValue);
    showCameraValues();
    tintCameraPreset(qvlCam && qvlCam->isCustomCameraPreset);
}

// A missing slider shows as 0, or as 1 for shake and G-force. F0 drops the decimals, so 60.2 reads
// "Min Fov: 60".
void SettingsManager::showCameraValues() {
    label(minFovText, "Min Fov: ", valueOf(minFovSlider, 0), "F0");
    label(maxFovText, "Max Fov: ", valueOf(maxFovSlider, 0), "F0");
    label(cameraDistanceText, "Camera Distance: ", valueOf(cameraDistanceSlider, 0), "0.0");
    label(cameraHeightText, "Camera Height: ", valueOf(cameraHeightSlider, 0), "0.0");
    label(cameraShakeText, "Shake intensity: ", valueOf(shakeIntensitySlider, 1), "0.0");
    label(cameraGForceText, "G-Forces Affect: ", valueOf(gForceAffectSlider, 1), "0.0");
}

void SettingsManager::tintCameraPreset(bool custom) {
    if (defaultCamBtnImg)
        defaultCamBtnImg->setColor(custom ? offColor : onColor);
    if (modifiedCamBtnImg)
        modifiedCamBtnImg->setColor(custom ? onColor : offColor);
}

// Volume and HUD size go before the graphics, because both graphics paths end in
// applyAllSettings(), which reads those two sliders back into the record. The other way round, the
// sliders' initial values would replace the saved ones.
void SettingsManager::loadSettings() {
    SettingsData& data = settings();
    setControlType(data.controlsType);
    if (data.globalVolume < 1)
        push(globalVolumeSlider, data.globalVolume);
    push(interfaceSizeSlider, data.interfaceScale);
    if (data.customPreset.valueOr(0) != 0)
        loadCustomPresetGraphics();
    else
        clickGraphicsPreset(data.graphicPreset.valueOr(DefaultGraphicsPreset));
}

// Calls the graphics handlers directly, then copies the widgets to the record. changeByPresetClick
// is set here as well, so that applying does not mark the values as the player's own preset.
void SettingsManager::applyAllSettings() {
    changeByPresetClick = true;
    changeRenderDistance();
    changeShadowsDistance();
    changeShadows();
    changeAnisotropic();
    changeAntiAliasing();
    saveSettings();
    if (gameplayManager::instance && cam)
        gameplayManager::instance->saveFarClipPlane = cam->farClip;
    externalChange = false;
    changeByPresetClick = false;
}

void SettingsManager::saveSettings() {
    SettingsData& data = settings();
    data.graphicPreset = curPresetGraphics;
    if (interfaceSizeSlider)
        data.interfaceScale = interfaceSizeSlider->value();
    if (globalVolumeSlider)
        data.globalVolume = globalVolumeSlider->value();
}

void SettingsManager::clickGraphicsPreset(int n) {
    // Out of range, the nearest preset is taken.
    if (presestGraphics.empty())
        return;
    // With four presets, 7 becomes 3 and -1 becomes 0.
    n = std::clamp(n, 0, static_cast<int>(presestGraphics.size()) - 1);
    // Raised before the first push, since a push can run a handler that would otherwise save
    // half-filled widgets as the player's own preset.
    changeByPresetClick = true;
    tint(graphicLevelsImage, offColor);
    if (n < std::ssize(graphicLevelsImage) && graphicLevelsImage[n])
        graphicLevelsImage[n]->setColor(onColor);
    const settingsPreset& preset = presestGraphics[n];
    push(renderDistanceSlider, preset.renderDistVal);
    push(shadowsDropdown, preset.shadwsType);
    push(shadowsDistanceSlider, preset.shadowsDist);
    push(anisotropicDropdown, preset.anisotropicType);
    push(antiAliasDropdown, preset.aliasingType);
    // Set before applyAllSettings(), whose saveSettings() writes it to the record.
    curPresetGraphics = n;
    applyAllSettings();
    changeByPresetClick = false;
    // Makes the next load take the built-in preset; the player's own values stay in the record.
    settings().customPreset = 0;
}

void SettingsManager::loadCustomPresetGraphics() {
    changeByPresetClick = true;
    const SettingsData& data = settings();
    customPresetGraphics = {.renderDistVal = data.customRenderDist,
                            .shadwsType = data.cutomShadowsType,
                            .shadowsDist = data.customShadowsDist,
                            .aliasingType = data.customAliasing,
                            .anisotropicType = data.customAnisotropic};
    push(renderDistanceSlider, customPresetGraphics.renderDistVal);
    push(shadowsDropdown, customPresetGraphics.shadwsType);
    push(shadowsDistanceSlider, customPresetGraphics.shadowsDist);
    push(anisotropicDropdown, customPresetGraphics.anisotropicType);
    push(antiAliasDropdown, customPresetGraphics.aliasingType);
    applyAllSettings();
    tint(graphicLevelsImage, offColor);
    changeByPresetClick = false;
}

// Reads all five graphics widgets, not just the one that moved, so the player's own preset starts
// as a copy of what was shown. A missing widget keeps its stored value.
void SettingsManager::saveCustomPresetGraphics() {
    SettingsData& data = settings();
    customPresetGraphics = {.renderDistVal = valueOf(renderDistanceSlider, data.customRenderDist),
                            .shadwsType = valueOf(shadowsDropdown, data.cutomShadowsType),
                            .shadowsDist = valueOf(shadowsDistanceSlider, data.customShadowsDist),
                            .aliasingType = valueOf(antiAliasDropdown, data.customAliasing),
                            .anisotropicType = valueOf(anisotropicDropdown, data.customAnisotropic)};
    data.customRenderDist = customPresetGraphics.renderDistVal;
    data.cutomShadowsType = customPresetGraphics.shadwsType;
    data.customShadowsDist = customPresetGraphics.shadowsDist;
    data.customAnisotropic = customPresetGraphics.anisotropicType;
    data.customAliasing = customPresetGraphics.aliasingType;
    // From now on loadSettings() takes these values instead of a built-in preset.
    data.customPreset = 1;
    tint(graphicLevelsImage, offColor);
}

bool SettingsManager::mayApply() const {
    return externalChange || object().isActiveInHierarchy();
}

// Ends each graphics handler: a change made outside a preset load turns the widgets into the
// player's own preset.
void SettingsManager::afterGraphicsChange() {
    if (!changeByPresetClick)
        saveCustomPresetGraphics();
}

void SettingsManager::changeRenderDistance() {
    if (!mayApply())
        return;
    // A slider at 0.5 gives 200 + 4800 * 0.5 = 2600 metres; the ends give 200 and 5000.
    if (cam && renderDistanceSlider)
        cam->farClip = nearestFarClip + farClipReach * renderDistanceSlider->value();
    afterGraphicsChange();
}

void SettingsManager::changeShadowsDistance() {
    if (!mayApply())
        return;
    if (shadowsDistanceSlider)
        Quality::current().shadowDistance = shadowReach * shadowsDistanceSlider->value();
    afterGraphicsChange();
}

void SettingsManager::changeShadows() {
    if (!mayApply())
        return;
    Quality& quality = Quality::current();
    // The fallback -1 matches no case, so without a dropdown the quality stays as it is.
    switch (valueOf(shadowsDropdown, -1)) {
    case 0:
        quality.pixelLights = 0;
        quality.shadows = Quality::Shadows::Off;
        break;
    case 1:
        quality.pixelLights = pixelLightsWithShadows;
        quality.shadows = Quality::Shadows::Hard;
        break;
    case 2:
        quality.pixelLights = pixelLightsWithShadows;
        quality.shadows = Quality::Shadows::Soft;
        break;
    default:
        break;
    }
    afterGraphicsChange();
}

void SettingsManager::changeAnisotropic() {
    if (!mayApply())
        return;
    // The range check guards the cast: the dropdown's index is used directly as the enum's value,
    // so both must keep the same order.
    if (const int value = valueOf(anisotropicDropdown, -1); value >= 0 && value <= 2)
        Quality::current().anisotropy = static_cast<Quality::Anisotropy>(value);
    afterGraphicsChange();
}

void SettingsManager::changeAntiAliasing() {
    if (!mayApply())
        return;
    if (const int value = valueOf(antiAliasDropdown, -1); value >= 0 && value < std::ssize(aliasingSamples))
        Quality::current().samples = aliasingSamples[value];
    afterGraphicsChange();
}

void SettingsManager::changeGlobalVolume() {
    if (Bus::instance)
        bus = Bus::instance;
    const float value = valueOf(globalVolumeSlider, 1);
    // Linear in decibels: 1 gives 0 dB, 0.5 gives 80 * 0.5 - 80 = -40 dB, and 0 gives -80 dB.
    if (bus)
        bus->volumeSaved = -silentVolume * value + silentVolume;
    settings().globalVolume = value;
}

void SettingsManager::changeInterfaceSize() {
    const GameplayUiHolder* hud = GameplayUiHolder::Instance.get();
    if (!hud || !hud->CanvasScaler)
        return;
    CanvasScaler& scaler = *hud->CanvasScaler;
    // Read once, before the write below replaces it; reading it again would take an already scaled
    // width for the default.
    if (!_defaultWidthGameplayUI)
        _defaultWidthGameplayUI = scaler.referenceSize.x;
    const float value = valueOf(interfaceSizeSlider, 1);
    // At 1 the width is the default, at 0 it is _maxWidthGameplayUI. With a default of 1920, 0.5
    // gives 3560 - 1640 * 0.5 = 2740.
    scaler.referenceSize.x = _maxWidthGameplayUI + (*_defaultWidthGameplayUI - _maxWidthGameplayUI) * clamp01(value);
    settings().interfaceScale = value;
}

// All images are greyed first, so an index out of range leaves none lit, and neither the scheme
// nor the record changes.
void SettingsManager::setControlType(int n) {
    tint(controlsTypeImage, offColor);
    // A negative index is as far out of range as one past the images.
    if (n < 0 || n >= std::ssize(controlsTypeImage))
        return;
    if (controlsTypeImage[n])
        controlsTypeImage[n]->setColor(onColor);
    // An index with an image but no scheme is still saved, and leaves the scheme as it was.
    if (n < std::ssize(controlSchemes))
        QVL_Settings::Instance()->mobileController = controlSchemes[n];
    settings().controlsType = n;
}

void SettingsManager::changeFovMinCam() {
    const float value = valueOf(minFovSlider, 0);
    if (qvlCam)
        qvlCam->customCameraPresetMinFov = value;
    showCameraValues();
    if (!cameraChangeExternal)
        clickModifiedCam();
}

void SettingsManager::changeFowMaxCam() {
    const float value = valueOf(maxFovSlider, 0);
    if (qvlCam)
        qvlCam->customCameraPresetMaxFov = value;
    showCameraValues();
    if (!cameraChangeExternal)
        clickModifiedCam();
}

// Does nothing while the screen is hidden, so a slider set by code then neither changes the camera
// nor selects the custom preset.
void SettingsManager::changeDistCam() {
    if (!object().isActiveInHierarchy())
        return;
    const float value = valueOf(cameraDistanceSlider, 0);
    if (qvlCam)
        qvlCam->customCameraPresetDistance = value;
    showCameraValues();
    clickModifiedCam();
}

void SettingsManager::changeHeightCam() {
    if (!object().isActiveInHierarchy())
        return;
    const float value = valueOf(cameraHeightSlider, 0);
    if (qvlCam)
        qvlCam->customCameraPresetHeight = value;
    showCameraValues();
    clickModifiedCam();
}

// The shake goes to the save record, not to qvlCam, so it is kept even without a camera.
void SettingsManager::changeShakingCam() {
    const float value = valueOf(shakeIntensitySlider, 1);
    settings().shakingValue = value;
    showCameraValues();
    clickModifiedCam();
}

void SettingsManager::changeGforceCam() {
    const float value = valueOf(gForceAffectSlider, 1);
    showCameraValues();
    if (qvlCam)
        qvlCam->customCameraPresetGforceAffect = value;
    clickModifiedCam();
}

// Reached from the camera sliders too: moving one switches from the default view to the player's
// own.
void SettingsManager::clickModifiedCam() {
    if (qvlCam)
        qvlCam->isCustomCameraPreset = true;
    tintCameraPreset(true);
}

void SettingsManager::clickDefaultCam() {
    if (qvlCam)
        qvlCam->isCustomCameraPreset = false;
    tintCameraPreset(false);
}

// A missing toggle counts as off. EPM is stored before applyPerformanceStep(), which is handed the
// record.
void SettingsManager::changeExperementMode() {
    const bool on = performanceExperementToggle && performanceExperementToggle->isOn();
    if (CollisionManager::instance)
        CollisionManager::instance->dynamicTickRate = on;
    settings().EPM = on ? 1 : 0;
    applyPerformanceStep(settings());
}

} // namespace game
