/*
 * Sets up a gameplay scene around the player's car and keeps the car, camera, HUD and settings in
 * step. onCreate prepares the session and time, chooses a start pose and loads the car; onStart
 * then connects the HUD, sound and settings screen. While time runs at normal speed, onUpdate
 * passes the car's state to the chase camera. ChangeCar replaces the car where it stands. The
 * session's CurCar selects both the catalogue record and the prefab, so it must be set before
 * either load.
 */
#include "game/state/gameplay/gameplay_manager.hpp"

#include "game/garage/car_selection_view.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/settings_controller.hpp"
#include "game/menus/settings_manager.hpp"

#include "engine/audio/audio.hpp"
#include "engine/audio/listener.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/quality.hpp"
#include "game/cameras/camera_shake.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/cameras/reflection_probe_activator.hpp"
#include "game/cameras/view_switcher.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/hud/features/fun_staff_manager.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/rumble_manager.hpp"
#include "game/hud/siren_button.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/services/car_analytics.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/sound/bus.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/gameplay/spawn_points.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/input/mobile_buttons.hpp"
#include "game/vehicles/input/ui_controller.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

constexpr float startLift = 0.1f; // Metres, so that no wheel starts inside the ground.
constexpr int frameRate = 60;
constexpr float airborneSpeed = 1; // km/h, above which a car off the ground is flying.
constexpr int fastQualityLevel = 1;
constexpr int hdQualityLevel = 2;

SessionData& session() {
    return GameContext::Instance->SessionData;
}

/// The garage may have left a change of car to be reported once the car is driven.
void reportCarChange() {
    // The price type is settled before the event can be sent, so a change for which none was
    // filled in is reported as free.
    if (!CarAnalytics::IsPriceFilled())
        CarAnalytics::SetPriceType(CarAnalytics::FREE_PRICE);
    if (CarAnalytics::IsReadyToSend())
        CarAnalytics::SendAnalyticsEvent(false);
}

SpawnPose poseOf(const Transform& transform) {
    return {transform.position(), transform.euler()};
}

} // namespace

carsData& gameplayManager::carsData() const {
    return *GameContext::Instance->CarsData;
}

int gameplayManager::ScenarioLevelIndex() const {
    return session().ScenarioArgs->LevelIndex;
}

// Follows the session, not the loaded object: once CurCar has changed and until ChangeCar has run,
// this is the record of the coming car. The result is a reference, so a write through it is not
// made to a private copy.
CarData& gameplayManager::currentRecord() const {
    return carsData().GetCarData(session().CurCar);
}

void gameplayManager::show(const Ref<Object>& thing, bool shown) {
    if (thing)
        thing->setActive(shown);
}

void gameplayManager::onCreate() {
    // Set before the car is loaded, because LoadCar raises OnCarLoaded and its listeners may reach
    // for the hub.
    instance = this;
    if (const Prefab pauseMenu = Resources::prefab("MainMenuCanvas"))
        pauseCanvas = pauseMenu.instantiate();

    session().IsScenarioLevelCompleted = false;
    // A scene entered without a run gets its own default scenario, since ScenarioLevelIndex()
    // dereferences these arguments without a check of its own.
    if (!session().ScenarioArgs)
        session().ScenarioArgs = ScenarioArgs::Builder().WithScenarioData(DefaultScenarioData).Build();
    // The last scene may have been left from its pause menu.
    TimeManager::SetTimeScale(1);
    Audio::setListenerVolume(1);

    const SpawnPose start = startPose();
    LoadCar(start.position, start.euler);
    if (currentRecord().electric)
        show(nitroBTN, false);
    // Until a car with a siren shows it.
    if (sirenBtn)
        sirenBtn->hide();
    showPitchGauge();
    reportCarChange();
}

void gameplayManager::onEnable() {
    // The event belongs to the class, not to this scene, so onDisable has to take the handler off
    // again; otherwise the event would keep calling a hub that is no longer in use.
    CameraChangeViewController::OnChangeCameraView.add(this, &gameplayManager::onCameraViewChanged);
}

void gameplayManager::onDisable() {
    CameraChangeViewController::OnChangeCameraView.remove(this, &gameplayManager::onCameraViewChanged);
}

void gameplayManager::onStart() {
    resetBtn = resetButton::instance;
    if (!sirenBtn)
        sirenBtn = sirenButton::instance;
    if (GameplayUiHolder::Instance)
        gameplayCanvas = GameplayUiHolder::Instance->object();
    // What this sets is the automatic gearbox, not a unit of speed. With an electric car the
    // setting stays as it was.
    setKMH();
    reloadEngineSound();
    Runtime::current().targetFrameRate = frameRate;
    if (camMain)
        brownianMotion = camMain->object().getInParents<CameraShake>();
    if (settings) {
        settings->externalChange = true;
        settings->loadSettings();
    }
    if (const Prefab settingsScreen = Resources::prefab("SettingsCanvas")) {
        _settingsController = settingsScreen.instantiate().require<SettingsController>();
        // The pause menu was made in onCreate. If its prefab was missing, the settings screen is
        // still made, but is given no menu.
        if (pauseCanvas)
            _settingsController->SetMainMenuObject(*pauseCanvas);
    }
}

void gameplayManager::onUpdate() {
    // Read before the early return below, which would otherwise swallow Escape whenever time is
    // stopped.
    readPauseKey();
    // Any scale but 1 ends the update here, so in slow motion too the camera rig keeps the flags
    // it last received.
    if (TimeManager::GetTimeScale() != 1 || !cam || !car)
        return;
    cam->nowGearChange = car->changingGear;
    cam->nowNitro = false;
    cam->nowAddition = !car->isGrounded && car->speed > airborneSpeed;
    cam->nowBrake = car->brakeInput != 0 || car->handbrakeInput != 0;
    cam->nowGas = car->throttleInput > 0;
}

/// On a keyboard, Escape does what the pause button does, and in the pause menu what its resume button does. The
/// settings hide the pause menu while they are open, and keep the pause. The garage that a map of the pause menu opens
/// lies over it, and the arena's window takes its place: Escape shuts either first, as its close button does.
void gameplayManager::readPauseKey() {
    if (!Input::wasPressed(Key::Escape))
        return;
    // One press undoes one layer: an open garage first, then a panel of the pause menu, and last
    // the pause itself. While the settings hide the pause menu, IsPaused is still true, so neither
    // outer branch runs. Pausing also needs a time scale other than 0, so Escape cannot open the
    // menu over a view that has stopped time.
    if (IsPaused && pauseCanvas && pauseCanvas->isActiveInHierarchy()) {
        if (auto* garage = Object::findAny<CarSelectionView>(); garage && garage->_isOpen())
            garage->Close();
        else if (auto* menu = pauseCanvas->get<menuController>(); menu &&
                                                                  menu->selectedPanelType() != MenuPanelType::None &&
                                                                  menu->selectedPanelType() != MenuPanelType::Menu)
            menu->MenuPanelsBase_OnClick(MenuPanelType::Menu);
        else
            clickResume();
    } else if (!IsPaused && gameplayCanvas && gameplayCanvas->isActiveInHierarchy() && TimeManager::GetTimeScale() != 0)
        clickPause();
}

void gameplayManager::onCameraViewChanged(CameraState view) {
    // Remembered before the checks, so the view is known even when there is no car yet or the car
    // has no reflection activator.
    _cameraState = view;
    auto* reflections = loadedcar ? loadedcar->get<MeshesReflectionProbeActivator>() : nullptr;
    if (!reflections)
        return;
    if (view == CameraState::DriverCamera)
        reflections->SetDisabled();
    else
        reflections->SetDefaults();
}

void gameplayManager::LoadCar(Vec3 position, Vec3 euler) {
    const CarData& record = currentRecord();
    // For CurCar 12 this is "gameplay/car12". A missing prefab throws before loadedcar, car or
    // deform is touched.
    const std::string path = fmt::format("gameplay/car{}", session().CurCar);
    const Prefab prefab = Resources::prefab(path);
    if (!prefab)
        throw std::runtime_error(fmt::format("There is no resource \"{}\"", path));

    loadedcar = prefab.instantiate({position, fromEuler(euler)});
    car = loadedcar->require<QVL_CarControllerV3>();
    car->loadData(record);
    deform = loadedcar->get<deformationTest>();
    // Raised last, when the three references point to the new car and its record has been loaded
    // into it, so listeners can use the hub as well as the argument.
    OnCarLoaded.raise(*car);
}

void gameplayManager::ChangeCar() {
    // A police car that comes next shows it again.
    if (sirenBtn)
        sirenBtn->hide();
    // The pose is copied first because the transform goes away with the old car. The collision
    // manager is then prepared in two steps, initAwake before the new car exists and initStart
    // after it, with loadedNewCar set in between so that the second step can see it.
    const SpawnPose place = poseOf(loadedcar->transform());
    loadedcar->destroy();
    CollisionManager::instance->initAwake();
    LoadCar(place.position, place.euler);
    loadedNewCar = true; // Its first placement leaves it there.
    CollisionManager::instance->initStart(true);
    reloadEngineSound();
    if (const auto features = CollisionManager::instance->funStaff; features && features->openablesShow)
        features->clickCloseOpenableParts();
    // Done once the old car has been given up and the new one made, so that what the new car uses
    // is already held and need not be loaded again.
    Resources::releaseUnused();

    // Closing the car selection leaves time stopped, so the drive is set going here, and the sound
    // and HUD are brought back with it.
    TimeManager::SetTimeScale(1);
    Bus::setSceneMuted(false);
    show(loadCarUI, false);
    show(gameplayCanvas, true);
    showPitchGauge();
    // The second event of a change: LoadCar has already raised OnCarLoaded, while these listeners
    // also find the sound reloaded and the HUD shown.
    OnChangeCar.raise(*car);
}

void gameplayManager::reloadEngineSound() const {
    if (fmodAudioController::instance)
        fmodAudioController::instance->ReloadEngineSound(currentRecord());
}

void gameplayManager::showPitchGauge() const {
    if (GameplayUiHolder::Instance)
        GameplayUiHolder::Instance->JeepPitchDegreesView->SetActive(currentRecord().isOffroad);
}

void gameplayManager::UpdateCameraCar() {
    cam->GetTarget();
}

SpawnPose gameplayManager::startPose() {
    // Loaded ahead of the choice below because tablePose() reads it, both for the start and for
    // later respawns.
    _spawnPointsHolderSO = Resources::load<game::SpawnPointsHolderSO>(SpawnPointsHolderSO::resourcePath);
    if (_useCustomSpawnPoint) {
        CustomSpawnPoint = _customSpawnPoint;
        // A custom point is used exactly as placed. A pose from the table is raised by startLift
        // instead, so a height of 2 becomes 2.1.
        return poseOf(*CustomSpawnPoint);
    }
    SpawnPose pose = tablePose();
    pose.position.y += startLift;
    return pose;
}

SpawnPose gameplayManager::tablePose() const {
    // A map can be entered without being chosen in the menu; the choice is then still that of another map.
    const qtx::Scenes chosen = session().SelectedScene;
    // With no active map, value_or gives the chosen one back and the choice stands. If map A was
    // chosen but B is active, the two differ and the table is asked for None, not for a place on
    // A.
    const bool isStale = SpawnPointsHolderSO::activeMap().value_or(chosen) != chosen;
    const qtx::Scenes map = isStale ? qtx::Scenes::None : chosen;
    return {_spawnPointsHolderSO->GetSpawnPosition(map, session().SpawnPoint),
            _spawnPointsHolderSO->GetSpawnRotation(map, session().SpawnPoint)};
}

// The order of preference is the custom point, then the scene's spawn point nearest to the car,
// then the table. A holder that finds no nearest point falls through to the table like a missing
// holder.
SpawnPose gameplayManager::GetPlayerSpawnPoint() const {
    if (_useCustomSpawnPoint)
        return poseOf(*CustomSpawnPoint);
    const Transform* nearest =
        _spawnPointsHolder ? _spawnPointsHolder->nearestTo(car->transform().position()) : nullptr;
    return nearest ? poseOf(*nearest) : tablePose();
}

void gameplayManager::SetCustomSpawnPoint(Transform& point) {
    _useCustomSpawnPoint = true;
    // The point is kept, not its pose: GetPlayerSpawnPoint reads it at each call, so a point that
    // moves takes the respawn place with it.
    CustomSpawnPoint = point;
}

void gameplayManager::setAutomaticGearbox(bool automatic) {
    // The choice of gearbox is ignored while the current car is electric, leaving the shared
    // setting for the next car with gears.
    if (!currentRecord().electric)
        QVL_Settings::Instance()->useAutomaticGear = automatic;
}

void gameplayManager::setArrowsControl() {
    QVL_Settings::Instance()->mobileController = QVL_Settings::MobileController::TouchScreen;
}

void gameplayManager::setSteeringWheelControl() {
    QVL_Settings::Instance()->mobileController = QVL_Settings::MobileController::SteeringWheel;
}

void gameplayManager::setAcceleratorControl() {
    QVL_Settings::Instance()->mobileController = QVL_Settings::MobileController::Slider;
}

void gameplayManager::chooseGasPedal(bool gradual) {
    QVL_MobileButtons& panel = *Ref(QVL_MobileButtons::Instance());
    // Exactly one pedal is handed to the panel and the other reference is cleared, in step with
    // which object is active. With gradual true, gasButton is null and gradualGasButton is
    // gasGradual. Both pedals must exist in the scene, as both are dereferenced either way.
    panel.gasButton = gradual ? nullptr : gasSimple;
    panel.gradualGasButton = gradual ? gasGradual : nullptr;
    gasSimple->object().setActive(!gradual);
    gasGradual->object().setActive(gradual);
}

void gameplayManager::setHdMod() {
    Quality::setLevel(hdQualityLevel);
    // The other lighting goes off first, so the two sets are not active together. A scene that
    // lacks either one still changes its quality level.
    show(lightFast, false);
    show(lightHD, true);
}

void gameplayManager::setFastMod() {
    Quality::setLevel(fastQualityLevel);
    show(lightHD, false);
    show(lightFast, true);
}

void gameplayManager::reverbZoneOn() {
    reverb->setEnabled(true);
}

void gameplayManager::reverbZoneOff() {
    reverb->setEnabled(false);
}

void gameplayManager::playSuspensionSfx(int /*wheel*/) {
    if (!rumbleManager::instance)
        return;
    // Strength is drawn anew for each jolt, from half to full, and the wheel number makes no
    // difference.
    const float strength = Random::global().range(0.5f, 1.f);
    rumbleManager::instance->pulse(0, strength, Random::global().range(0.1f, 0.2f));
}

} // namespace game
