#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rotation.hpp"
#include "game/cameras/camera_state.hpp"

#include <array>

namespace engine {
class Camera;
class CanvasGroup;
class Graphic;
class Rigidbody;
class ReverbZone;
class SpriteImage;
class Text;
class Texture;
} // namespace engine

namespace game {

class CameraShake;
class carsData;
class copyPostCam;
class deformationTest;
class forceTime;
class FreelookCamera;
class QVL_Camera;
class QVL_CarControllerV3;
class QVL_UIController;
class resetButton;
class reverbZoneTrigger;
class sirenButton;
class speedMarker;
class SettingsController;
class SettingsManager;
class SpawnPointsHolder;
struct CarData;
struct ScenarioData;
struct SpawnPointsHolderSO;
struct TextureHolderSO;

/// Where a car is put.
struct SpawnPose {
    engine::Vec3 position;
    engine::Vec3 euler; ///< Degrees.
};

/// The hub of a gameplay scene: it loads the player's car, and the rest of the game reaches that car through it. It
/// also takes the player out of the drive and back: for a pause, another car, a speed camera's photo or the drone.
class gameplayManager : public engine::Component {
public:
    /// Where the loose wheels wait until they are needed.
    static constexpr engine::Vec3 looseWheelParking{0, -5000, 0};

    static inline engine::Ref<gameplayManager> instance;

    static inline engine::StaticEvent<QVL_CarControllerV3&>
        OnCarLoaded; ///< At the scene's start and in every car change.
    static inline engine::StaticEvent<QVL_CarControllerV3&> OnChangeCar; ///< After `OnCarLoaded`, for a change.
    static inline engine::StaticEvent<> OnShowCarSelection;
    static inline engine::StaticEvent<> OnHideCarSelection;   ///< With or without a new car.
    static inline engine::StaticEvent<> OnCrossSpeedMarker;   ///< One of the level that is being played.
    static inline engine::StaticEvent<bool> OnCheckYourSpeed; ///< A speed check starts (true) or finishes.
    static inline engine::StaticEvent<bool> OnEnableDron;     ///< The drone view opens (true) or closes.
    static inline engine::StaticEvent<> OnCastomizationOpen;

    engine::Ref<engine::Object> loadedcar; ///< The root of the player's car.
    engine::Ref<QVL_CarControllerV3> car;
    engine::Ref<deformationTest> deform;
    std::array<engine::Ref<engine::Rigidbody>, 4> WheelPhys; ///< Stand in for torn-off wheels, by wheel number.
    bool loadedNewCar = false;                               ///< A repair leaves the car where it is.

    engine::Ref<QVL_Camera> cam; ///< The chase camera's rig.
    engine::Ref<engine::Camera> camMain;
    engine::Ref<engine::Transform> cloudsCamera;
    engine::Ref<copyPostCam> mainPostCam;
    engine::Ref<engine::Object> freeCam;     ///< Inactive but for the speed camera's photo and the drone.
    engine::Ref<FreelookCamera> freeCamMain; ///< On that object.
    engine::Ref<CameraShake> brownianMotion; ///< On the main camera's parent; found at the start.
    float saveFarClipPlane = 5000;           ///< Metres that the main camera sees once a menu has closed.
    CameraState _cameraState = CameraState::CloseCamera;

    // A scene may go without any of these.
    engine::Ref<engine::Object> pauseCanvas; ///< Made with the hub.
    engine::Ref<SettingsManager> settings;   ///< Loads the player's settings at the start, if the scene has one.
    engine::Ref<SettingsController> _settingsController; ///< The settings screen, made at the start.
    engine::Ref<engine::Object> gameplayCanvas;          ///< The HUD's root, from the start on.
    engine::Ref<resetButton> resetBtn;                   ///< Likewise.
    engine::Ref<engine::Object> nitroBTN;
    engine::Ref<sirenButton> sirenBtn;
    engine::Ref<engine::Graphic> blurUI;   ///< Behind the pause menu.
    engine::Ref<engine::Object> loadCarUI; ///< Shown during a car change.
    engine::Ref<engine::Object> loadingUI; ///< Shown on the way to the garage.
    engine::Ref<engine::SpriteImage> brandCarImage;
    engine::Ref<engine::Object> SceneLight;   ///< Off while the garage is open.
    engine::Ref<engine::Object> lightFast;    ///< The scene's lighting at the lower quality.
    engine::Ref<engine::Object> lightHD;      ///< And at the higher.
    engine::Ref<engine::Object> reflectProbe; ///< Switched on by the drone.

    engine::Ref<QVL_UIController> gasSimple;  ///< The pedal that is either down or up.
    engine::Ref<QVL_UIController> gasGradual; ///< The one that follows the finger.

    // For a scene with speed markers.
    engine::Ref<engine::Object> speedCamCanvas;
    engine::Ref<engine::Text> speedCamSpeedText;
    engine::Ref<engine::Text> rewardCamSpeedText;
    engine::Ref<engine::Object> speedMarkerObject; ///< The one passed last, which must not be in the photo.

    // For the drone.
    engine::Ref<engine::Object> droneCanvas;
    engine::Ref<engine::CanvasGroup> droneGroup; ///< Its controls.
    engine::Ref<engine::Object> gameTitle;       ///< Shown while they are hidden.

    engine::Ref<engine::ReverbZone> reverb;
    engine::Ref<reverbZoneTrigger> curReverbZone; ///< The trigger that switched it on last.
    engine::Ref<forceTime> tForce;
    engine::Color glassDefColor;                   ///< Of the car's windows.
    float glassReflection = 0.75f;                 ///< How much they mirror, 0..1.
    std::shared_ptr<engine::Texture> glassCubemap; ///< What they mirror; null for the sky.
    float curGray = 1;                             ///< How bright tyre smoke is in this scene's light, 0..1.
    int dirtN = 0;                                 ///< Which kind of dirt the scene's ground throws on the car.
    std::shared_ptr<const TextureHolderSO> textureHolderSO;

    std::shared_ptr<const game::SpawnPointsHolderSO> _spawnPointsHolderSO; ///< Loaded with the hub.
    engine::Ref<game::SpawnPointsHolder> _spawnPointsHolder; ///< None in a scene that has only its table entry.
    bool _useCustomSpawnPoint = false;                       ///< Start and respawn at one place of the scene's own.
    engine::Ref<engine::Transform> _customSpawnPoint;        ///< That place, as the scene is built.
    engine::Ref<engine::Transform> CustomSpawnPoint;         ///< That place now.

    std::shared_ptr<const ScenarioData> DefaultScenarioData; ///< For a scene that is entered without a run.
    bool IsPaused = false;

    game::carsData& carsData() const;
    int ScenarioLevelIndex() const;

    /// Makes the session's car. Throws if there is no such car.
    void LoadCar(engine::Vec3 position, engine::Vec3 euler);
    /// Puts the session's car in the place of the present one.
    void ChangeCar();
    /// Closes the car selection with that car chosen.
    void loadNewCar(int carId);
    void UpdateCameraCar();

    /// Where a respawn puts the car.
    SpawnPose GetPlayerSpawnPoint() const;
    void SetCustomSpawnPoint(engine::Transform& point);

    void clickOpenSelectCar() { OpenCarSelection(); }
    void OpenCarSelection();
    /// Leaves time stopped.
    void clickCloseSelectCar();
    void PrependOpenGarage();
    void CloseGarageHandle();
    void clickGarage();
    void OpenCustomizationHadle() { OnCastomizationOpen.raise(); }

    void clickPause();
    void SetPause(bool flag);
    void clickResume() { SetPause(false); }

    /// The car has reached a marker that asks for more than `speed` km/h.
    void checkSpeedMarker(int speed, engine::Object& marker, int reward, speedMarker& speedmarker);
    void ShowSpeedPanelResult(float speed, float reward);
    void openSpeedCam();
    void clickCloseSpeedCam();

    void openDrone();
    void closeDrone();
    /// Hides the drone's controls, or shows them again.
    void alphaDroneChange();

    // For the buttons of a settings screen.
    void setKMH() { setAutomaticGearbox(true); }
    void setMPH() { setAutomaticGearbox(false); }
    void setArrowsControl();
    void setSteeringWheelControl();
    void setAcceleratorControl();
    void setGradualGas() { chooseGasPedal(true); }
    void setDefaultGas() { chooseGasPedal(false); }
    void setHdMod();
    void setFastMod();

    void reverbZoneOn();
    void reverbZoneOff();
    /// Gives the gamepad a jolt.
    void playSuspensionSfx(int wheel);

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void readPauseKey();
    void onDisable() override;

    /// Does nothing for a thing that the scene lacks.
    static void show(const engine::Ref<engine::Object>& thing, bool shown);

    CarData& currentRecord() const;
    SpawnPose startPose();
    SpawnPose tablePose() const;
    void onCameraViewChanged(CameraState view);
    void showPitchGauge() const;
    void reloadEngineSound() const;
    void setAutomaticGearbox(bool automatic);
    void chooseGasPedal(bool gradual);

    /// Parks the main camera where it draws nothing, behind a menu that covers the screen.
    void parkCamera();
    void restoreCamera();
    /// `offset` is along the car's right, the world's up and the car's forward; `pitch` in degrees.
    void openFreeCamera(const engine::Ref<engine::Object>& canvas, engine::Vec3 offset, float pitch);
    void closeFreeCamera(const engine::Ref<engine::Object>& canvas);
};

} // namespace game
