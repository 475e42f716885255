/*
 * Keeps track of the cars in a scene and ties the player's car to the camera, the recorders and
 * the shared settings. Cars and cameras announce themselves through static events that onCreate
 * subscribes to and onDisable drops. An arriving car is listed, given a recorder and, by default,
 * made the player's; a leaving one is unlisted and its recorder cleared away after the next
 * physics step. Each frame onUpdate reports a change of car, applies slow motion and publishes the
 * main camera and record mode.
 */
#include "game/vehicles/car/driving_scene_manager.hpp"

#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/replay/recorder.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/input/input_manager.hpp"

namespace game {

using namespace engine;

QVL_SceneManager* QVL_SceneManager::Instance() {
    // An existing manager is looked for before one is made, so one placed in the scene is used and
    // not doubled.
    if (!instance)
        instance = Object::findAny<QVL_SceneManager>();
    if (!instance)
        instance = Object::create("_QVLSceneManager").add<QVL_SceneManager>();
    return instance.get();
}

void QVL_SceneManager::onCreate() {
    const QVL_Settings& settings = *QVL_Settings::Instance();
    if (settings.overrideFPS)
        Runtime::current().targetFrameRate = settings.maxFPS;
    // A new camera simply replaces the one known before. The subscriptions are keyed by this
    // object, which is how onDisable finds them.
    QVL_Camera::OnQZNCameraSpawned.add(this, [this](Object& rig) { activePlayerCamera = rig.get<QVL_Camera>(); });
    QVL_CarControllerV3::OnQVLPlayerSpawned.add(this, &QVL_SceneManager::addVehicle);
    QVL_CarControllerV3::OnQVLPlayerDestroyed.add(this, &QVL_SceneManager::removeVehicle);
    if (settings.lockAndUnlockCursor)
        Input::setCursorLocked(true);
}

void QVL_SceneManager::onStart() {
    // Not at creation: until the hub has set time going, the scale is that of the menu which the last scene was left
    // by.
    if (const float scale = TimeManager::GetTimeScale(); scale != 0)
        orgTimeScale = scale;
}

void QVL_SceneManager::onDisable() {
    QVL_Camera::OnQZNCameraSpawned.removeAll(this);
    QVL_CarControllerV3::OnQVLPlayerSpawned.removeAll(this);
    QVL_CarControllerV3::OnQVLPlayerDestroyed.removeAll(this);
}

void QVL_SceneManager::addVehicle(QVL_CarControllerV3& vehicle) {
    // A car announced twice is listed once, but it still goes through the recorder check and
    // registration below.
    if (std::ranges::find(allVehicles, &vehicle) == allVehicles.end()) {
        allVehicles.push_back(vehicle);
        // Brings the list up to date before the search, so that a recorder already made for this
        // car is found and no second one is added.
        findRecorders();
        if (std::ranges::none_of(allRecorders,
                                 [&](const Ref<QVL_Recorder>& r) { return r->carController == &vehicle; }))
            object().add<QVL_Recorder>().carController = vehicle;
    }
    // Also picks up a recorder just added above, which is not in allRecorders until the routine
    // refreshes the list.
    startRoutine(checkRecorders());
    if (registerFirstVehicleAsPlayer)
        RegisterPlayer(vehicle);
}

void QVL_SceneManager::removeVehicle(QVL_CarControllerV3& vehicle) {
    std::erase(allVehicles, &vehicle);
    startRoutine(checkRecorders());
}

void QVL_SceneManager::findRecorders() {
    allRecorders.clear();
    for (QVL_Recorder* recorder : object().getAll<QVL_Recorder>())
        allRecorders.push_back(*recorder);
}

Routine QVL_SceneManager::checkRecorders() {
    // The wait gives a car that is being removed time to go, so that its recorder's reference
    // reads as empty.
    co_await physicsStep();
    findRecorders();
    // Walks the manager's own list and not the object's components, which destroyNow changes on
    // the way. The list is then rebuilt to drop the destroyed entries.
    for (const Ref<QVL_Recorder>& recorder : allRecorders)
        if (!recorder->carController)
            recorder->destroyNow();
    findRecorders();
}

void QVL_SceneManager::RegisterPlayer(QVL_CarControllerV3& vehicle, std::optional<bool> isControllable,
                                      std::optional<bool> engineState) {
    // Only the choice of car changes here; OnVehicleChanged follows from the next onUpdate.
    activePlayerVehicle = vehicle;
    if (isControllable)
        vehicle.SetCanControl(*isControllable);
    if (engineState)
        vehicle.SetEngine(*engineState);
    if (activePlayerCamera)
        activePlayerCamera->SetTarget(vehicle.object());
}

void QVL_SceneManager::DeRegisterPlayer() {
    if (!activePlayerVehicle)
        return;
    // The field is emptied before control is taken away, so anything that SetCanControl sets off
    // already finds no active car. The engine is left as it was.
    std::exchange(activePlayerVehicle, nullptr)->SetCanControl(false);
    if (activePlayerCamera) {
        // Taken off its parent first, so that the camera no longer moves with the car it was
        // following.
        activePlayerCamera->transform().setParent(nullptr);
        activePlayerCamera->RemoveTarget();
    }
}

void QVL_SceneManager::SetBehavior(int index) {
    QVL_Settings& settings = *QVL_Settings::Instance();
    // Without this flag selectedBehaviorType returns null and the index has no effect. The index
    // is not checked here: one outside behaviorTypes throws at the next lookup.
    settings.overrideBehavior = true;
    settings.behaviorSelectedIndex = index;
    OnBehaviorChanged.raise();
}

void QVL_SceneManager::SetController(int index) {
    using Type = QVL_Settings::ControllerType;
    QVL_Settings& settings = *QVL_Settings::Instance();
    settings.controllerSelectedIndex = index;
    // Only 0 to 5 name a controller type. 3 selects PS4, whereas 9 is stored as the index but
    // leaves the type as it was.
    if (index >= 0 && index <= static_cast<int>(Type::Custom))
        settings.controllerType = static_cast<Type>(index);
    OnControllerChanged.raise();
}

void QVL_SceneManager::ChangeCamera() {
    if (activePlayerCamera)
        activePlayerCamera->ChangeCamera();
}

void QVL_SceneManager::Transport(const Pose& pose) {
    if (activePlayerVehicle)
        activePlayerVehicle->placeAtRest(pose);
}

void QVL_SceneManager::onUpdate() {
    // Compares with the car of the last frame, so several changes in one frame raise a single
    // event, and a change to no car counts too.
    if (std::exchange(lastActivePlayerVehicle, activePlayerVehicle) != activePlayerVehicle)
        OnVehicleChanged.raise();
    deviceInUse_.update();
    holdSlowMotion();
    if (Input::wasButtonPressed("Cancel"))
        Input::setCursorLocked(false);
    activeMainCamera = Camera::main();
    // The list can be empty, or its first entry may have been destroyed; both count as neutral.
    const auto mode =
        allRecorders.empty() || !allRecorders.front() ? QVL_Recorder::Mode::Neutral : allRecorders.front()->mode;
    recordMode = mode == QVL_Recorder::Mode::Neutral ? 0 : static_cast<int>(mode);
}

void QVL_SceneManager::holdSlowMotion() {
    constexpr float slowTimeScale = 0.2f;
    // The key must not set the game going behind a menu that has stopped it.
    if (TimeManager::GetTimeScale() == 0)
        return;
    const bool held = QVL_InputManager::GetKey(QVL_Settings::Instance()->slowMotionKB);
    // The scale is written on each frame the key is held and once more on release. Held, it is
    // 0.2; on the first frame after, the exchange still returns true and orgTimeScale comes back;
    // from then on other code's time scale is left alone.
    if (std::exchange(slowedByKey_, held) || held)
        TimeManager::SetTimeScale(held ? slowTimeScale : orgTimeScale);
}

} // namespace game
