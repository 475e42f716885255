/*
 * Connects the replay panels and tester keys to the QVL_Recorder on the player's car, and swaps
 * the driving camera with a free one. Takes pass through startRecord, stopRecord and playRecord,
 * which also set the flags that other code reads, such as replayTakesGamepad. The camera swap is a
 * pair: hideQvlCam saves the driving camera's parent and sets freeCameraOn_, and showQVLCam undoes
 * the swap only while that flag is set. The small components at the end work the replay screen and
 * feed button presses into the movement values.
 */
#include "game/replay/mirk_recorder.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/hidden/test_helper.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/cameras/helpers/camera_recorder.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/replay/panel_support.hpp"
#include "game/replay/record_box.hpp"
#include "game/replay/recorder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;
using replay::showInterstitial;

namespace {

constexpr Vec3 freeCameraFromCar{0, 5, -7}; // Metres up along the world, and forward along the car.

void setRespawnInteractive(bool interactive) {
    if (resetButton::instance)
        resetButton::instance->SetInteractive(interactive);
}

/// Hangs the transform under `parent`, or at the root, exactly on it.
void hangOn(Transform& transform, Transform* parent) {
    // The parent comes first because the pose is local: an identity pose set earlier would refer
    // to the old parent. With a null parent the transform ends up at the world origin.
    transform.setParent(parent);
    transform.setLocalPose({});
}

} // namespace

void mirkRecorder::onStart() {
    if (GameplayUiHolder::Instance)
        canvas = GameplayUiHolder::Instance->object();
    assignCar();
    rCam = cameraRecorder::instance;
}

void mirkRecorder::onUpdate() {
    // The hub may have no car yet when onStart runs, so this tries again each frame until there is
    // one.
    if (!car)
        assignCar();
    readKeys();
}

/// These keys share letters with the driving keys (L ends a take, N leaves the free camera), so they only answer
/// while the tester overlay is on.
void mirkRecorder::readKeys() {
    if (!qtx::HiddenInformation::TestHelper::Instance())
        return;
    if (Input::wasPressed(Key::O))
        startRecord();
    if (Input::wasPressed(Key::L))
        stopRecord();
    if (Input::wasPressed(Key::J))
        loadRecord();
    if (Input::wasPressed(Key::H))
        hideQvlCam();
    if (Input::wasPressed(Key::N))
        showQVLCam();
    if (Input::wasPressed(Key::B))
        useGamepad = !useGamepad;
    if (Input::wasPressed(Key::R) && resetButton::instance)
        resetButton::instance->reset(InterstitialSource::none, false);
}

void mirkRecorder::assignCar() {
    if (!gameplayManager::instance || !gameplayManager::instance->car)
        return;
    car = gameplayManager::instance->car;
    // Runs on each call that finds a car, so onUpdate calls this only while car is null.
    recorder = car->object().add<QVL_Recorder>();
}

void mirkRecorder::startRecord() {
    setRespawnInteractive(false);
    // Stays true when a second call ends the take; stopRecord and showQVLCam clear it.
    nowRecord = true;
    if (recorder)
        recorder->Record();
    recorded = true;
}

void mirkRecorder::stopRecord() {
    nowRecord = false;
    if (recorder)
        recorder->Stop();
    nowPlayingRecord = false;
    setRespawnInteractive(true);
    // In sync mode the camera recorder stops together with the car's.
    if (rCam && rCam->syncMode) {
        rCam->nowRecording = rCam->nowPlaying = rCam->syncModeRecord = false;
        rCam->mod = cameraRecorder::stoppedColor;
    }
}

void mirkRecorder::playRecord() {
    showInterstitial();
    if (recorder)
        recorder->Play(0);
    // From here until stopRecord, replayTakesGamepad(true) keeps the gamepad from the car.
    nowPlayingRecord = true;
    if (!rCam || !rCam->syncMode)
        return;
    // With syncModeRecord set, each playback toggles the camera recording, so one call starts it
    // and the next ends it. Otherwise the recorded camera movement plays along with the car.
    if (rCam->syncModeRecord) {
        rCam->nowRecording = !rCam->nowRecording;
        rCam->mod = rCam->nowRecording ? cameraRecorder::recordingColor : cameraRecorder::stoppedColor;
    } else {
        rCam->nowPlaying = true;
        rCam->mod = cameraRecorder::playingColor;
    }
}

void mirkRecorder::loadRecord() {
    // A nameRecord of "demo" loads "Records/record demo"; if there is no such prefab, the current
    // take stays as it is.
    const Prefab shipped = Resources::prefab("Records/record " + nameRecord);
    if (!shipped || !recorder)
        return;
    Object& loaded = shipped.instantiate();
    loaded.setActive(false);
    // Inactive objects must be included, since the instance has just been switched off. The source
    // belongs to that instance, so its data has to be taken over before the destroy below.
    if (const QVL_Recorder* source = loaded.getInChildren<QVL_Recorder>(Inactive::Include)) {
        recorder->Inputs = source->Inputs;
        recorder->Transforms = source->Transforms;
        recorder->Rigidbodies = source->Rigidbodies;
        recorder->Dents = source->Dents;
        recorder->recorded = source->recorded;
        // Else the record box would keep the length of its own last take, and stop this one there.
        if (playerRecorder)
            playerRecorder->takeRecording();
    }
    loaded.destroy();
}

void mirkRecorder::followWith(Camera& camera) const {
    for (const Ref<copyField>& follower : {cloudsCam, xRayCam})
        if (follower)
            follower->targetCam = camera;
}

bool mirkRecorder::skyIsDrawnUnder(const Camera& camera) const {
    // All the conditions must hold, and the depth test is strict: clouds at depth -2 lie under a
    // camera at -1, but clouds at an equal depth do not count.
    const Camera* clouds = cloudsCam ? cloudsCam->cam.get() : nullptr;
    return clouds && clouds->isEnabled() && clouds->object().isActiveInHierarchy() &&
           clouds->clear == Camera::Clear::Sky && clouds->depth < camera.depth;
}

void mirkRecorder::hideQvlCam() {
    // Since the flag is set only after these checks, showQVLCam can use qvlCam, its camera and
    // rigCamComp without testing them again.
    if (freeCameraOn_ || !qvlCam || !qvlCam->thisCam || !rigCamComp)
        return;
    freeCameraOn_ = true;
    Camera& driving = *qvlCam->thisCam;
    rigCam = rigCamComp->transform();
    // Must be read before hangOn changes the parent; it is null if the camera hung at the root,
    // and showQVLCam then puts it back there.
    saveParent = driving.transform().parent();

    hangOn(driving.transform(), rigCam.get());
    qvlCam->setEnabled(false);
    driving.setEnabled(false);
    hangOn(qvlCam->transform(), rigCam.get());
    if (canvas)
        canvas->setActive(false);
    followWith(*rigCamComp);
    // Over the clouds camera where that draws the sky beneath it; else it draws the sky itself, or the sky stays black.
    rigCamComp->clear = skyIsDrawnUnder(*rigCamComp) ? Camera::Clear::DepthOnly : Camera::Clear::Sky;
    // Makes the free camera draw the same layers as the driving camera.
    rigCamComp->cullingMask = driving.cullingMask;
    rigCamComp->setEnabled(true);
    if (useMobileButton && mobileCanvas)
        mobileCanvas->setActive(true);
}

void mirkRecorder::showQVLCam() {
    if (!freeCameraOn_)
        return;
    freeCameraOn_ = false;
    nowRecord = false;
    Camera& driving = *qvlCam->thisCam;
    hangOn(driving.transform(), saveParent.get());
    qvlCam->setEnabled(true);
    driving.setEnabled(true);
    // The rig goes to the scene root with an identity pose, not to a saved parent.
    hangOn(qvlCam->transform(), nullptr);
    if (canvas)
        canvas->setActive(true);
    followWith(driving);
    rigCamComp->setEnabled(false);
    if (useMobileButton && mobileCanvas)
        mobileCanvas->setActive(false);
    if (playerRecorder)
        playerRecorder->abortRecord();
}

void mirkRecorder::freeLookCamToCar() {
    if (!car || !rigCamComp)
        return;
    // Moves the rig's root, two levels above the camera, so the local poses of the holder and the
    // camera are kept and add to the new position. The rotation is left alone.
    Transform* holder = rigCamComp->transform().parent();
    Transform* root = holder ? holder->parent() : nullptr;
    if (!root)
        return;
    const Transform& body = car->transform();
    // A level car at (10, 0, 20) facing along +z puts the root at (10, 5, 13). The height follows
    // the world's up axis, while the distance follows the car's own forward, pitch included.
    root->setPosition(body.position() + Axis::up * freeCameraFromCar.y + body.forward() * freeCameraFromCar.z);
}

void canvasReplay::close() {
    if (recorder)
        recorder->showQVLCam();
    // Runs even if the free camera was already off, so leaving the screen also ends a pause or
    // slow motion.
    TimeManager::SetTimeScale(1);
}

void canvasReplay::show() {
    if (group)
        group->setAlpha(1);
    if (uiHolder)
        uiHolder->setActive(true);
    // The title is the counterpart of the controls: it is hidden while they show, and hide brings
    // it back.
    if (title)
        title->setActive(false);
}

void canvasReplay::hide() {
    if (group)
        group->setAlpha(0);
    if (uiHolder)
        uiHolder->setActive(false);
    if (title)
        title->setActive(true);
}

void valueTransitor::onStart() {
    // A recorder that is already assigned survives if there is no instance.
    if (mirkRecorder::instance)
        recorder = mirkRecorder::instance;
}

void valueTransitor::setVal() {
    if (!recorder)
        return;
    // The sign is flipped because a positive fieldMovement zooms out: plus() gives -1 and zooms
    // in. Releasing or disabling the button sends 0 through here, which stops the movement.
    if (isField)
        recorder->fieldMovement = -val;
    if (isUp)
        recorder->upMovement = val;
}

} // namespace game
