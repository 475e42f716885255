/*
 * Takes the player from the drive to a free camera and back, for a speed marker's photo or for the
 * drone. Both views share openFreeCamera and closeFreeCamera, which swap the HUD and the main
 * camera for the view's own canvas and the free camera. checkSpeedMarker judges a marker and may
 * lead through ShowSpeedPanelResult to openSpeedCam. Stopped time is shared state held by tForce:
 * the photo flips it on opening, the drone does so under a condition, and closing flips it back.
 */
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/camera.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/cameras/free/drone_camera.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/environment/speed_marker.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/modes/scenario/scenario_speed_win_lose.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/sound/bus.hpp"
#include "game/state/force_time.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr Vec3 photoOffset{-2.5f, 0.5f, 3.5f};
constexpr float photoPitch = 12; // Degrees.
constexpr Vec3 droneOffset{0, 2.5f, -8.5f};
constexpr float standstillSpeed = 2;    // km/h.
constexpr float unseenAlpha = 0.00001f; // Not 0, so that the controls still take touches.

/// It plays past the buses, which are muted for the photo, so it takes the player's volume itself.
void playShutter() {
    if (!fmodAudioController::instance || !Bus::instance)
        return;
    SoundInstance shutter(Resources::load<SoundEvent>(fmodAudioController::instance->PhotoEventReference()));
    shutter.setVolume(Bus::decitbelToLinear(Bus::instance->volumeSaved));
    shutter.start();
}

} // namespace

void gameplayManager::openFreeCamera(const Ref<Object>& canvas, Vec3 offset, float pitch) {
    canvas->setActive(true);
    show(gameplayCanvas, false);
    camMain->setEnabled(false);

    const Transform& body = car->transform();
    Transform& eye = freeCam->transform();
    // Height goes along the world's up, so a car that leans or lies on its roof does not turn the
    // offset's height with it. With photoOffset the eye is 2.5 to the car's left, 0.5 above its
    // position and 3.5 ahead.
    eye.setPosition(body.position() + offset.x * body.right() + offset.y * Axis::up + offset.z * body.forward());
    eye.lookAt(body.position());
    // Of the lookAt result just the heading is kept; the pitch is the caller's and the roll is
    // zero, so the horizon stays level.
    eye.setEuler({pitch, eye.euler().y, 0});
    freeCamMain->updValues();
    freeCam->setActive(true);
}

void gameplayManager::closeFreeCamera(const Ref<Object>& canvas) {
    mainPostCam->refresh();
    // stopTime() is a toggle. The drone may have been opened with time running, and an
    // unconditional call would then stop time on the way back to the drive.
    if (tForce->stopedTime)
        tForce->stopTime();
    canvas->setActive(false);
    show(gameplayCanvas, true);
    camMain->setEnabled(true);
    freeCam->setActive(false);
}

void gameplayManager::checkSpeedMarker(int speed, Object& marker, int reward, speedMarker& speedmarker) {
    auto& verdict = marker.require<ScenarioSpeedWinLose>();
    // Strictly faster: a marker of 80 is not satisfied at exactly 80 km/h.
    const bool isFastEnough = car->speed > speed;
    const bool isOfThisLevel = verdict._index == ScenarioLevelIndex();

    // A marker of another level, or one that begins a speed check, gives no verdict here: it can
    // light its glass, and the check is announced just for the level being played.
    if (!isOfThisLevel || speedmarker.startCheckYourSpeed) {
        if (isFastEnough)
            speedmarker.EnableGalssEffect(true);
        if (isOfThisLevel)
            OnCheckYourSpeed.raise(true);
    } else if (speedmarker.finishCheckYourSpeed) {
        // Stored before the result is shown, because openSpeedCam hides this object to keep it out
        // of the photo.
        speedMarkerObject = marker;
        ShowSpeedPanelResult(car->speed, reward);
        verdict.ReachSpeed();
        OnCheckYourSpeed.raise(false);
        OnCrossSpeedMarker.raise();
        speedmarker.EnableGalssEffect(false);
    } else if (isFastEnough) {
        speedMarkerObject = marker;
        // The photo depends on _cam, but the verdict does not: without it the drive goes on
        // uninterrupted and the speed still counts as reached.
        if (verdict._cam) {
            ShowSpeedPanelResult(car->speed, reward);
            Log::info("CAM True");
        }
        verdict.ReachSpeed();
        speedmarker.EnableGalssEffect(false);
        OnCrossSpeedMarker.raise();
    } else {
        if (GameplayUiHolder::Instance)
            GameplayUiHolder::Instance->NeedMoreSpeedView->Show();
        verdict.NotReachSpeed();
        OnCrossSpeedMarker.raise();
    }
}

void gameplayManager::ShowSpeedPanelResult(float speed, float reward) {
    playShutter();
    openSpeedCam();
    speedCamSpeedText->setText(toText(speed, "0") + " " + qtx::LocalizationManager::GetString("SpeedUnitKmh"));
    rewardCamSpeedText->setText(toText(reward));
}

void gameplayManager::openSpeedCam() {
    show(speedMarkerObject, false);
    tForce->stopTime();
    if (Bus::instance)
        Bus::instance->SetBusVolume01(0);
    openFreeCamera(speedCamCanvas, photoOffset, photoPitch);
}

void gameplayManager::clickCloseSpeedCam() {
    closeFreeCamera(speedCamCanvas);
    Bus::setSceneMuted(false);
}

void gameplayManager::openDrone() {
    show(reflectProbe, true);
    // A car at 1 km/h that is not deforming leaves the world running under the drone; at 2 km/h or
    // more, or in the middle of a deformation, time is stopped so that the car stays as it was.
    if (car->speed >= standstillSpeed || deform->deformNow)
        tForce->stopTime();
    openFreeCamera(droneCanvas, droneOffset, 0);
    OnEnableDron.raise(true);
}

void gameplayManager::closeDrone() {
    closeFreeCamera(droneCanvas);
    OnEnableDron.raise(false);
}

void gameplayManager::alphaDroneChange() {
    // The exact comparison works because this method sets the alpha to either 1 or unseenAlpha.
    // From 1 it hides the controls and shows the title; from any other value it goes back to 1.
    const bool hides = droneGroup->alpha() == 1;
    droneGroup->setAlpha(hides ? unseenAlpha : 1);
    gameTitle->setActive(hides);
}

} // namespace game
