/*
 * Switches a running level to a menu and back. Car selection and the garage park the camera, mute
 * the scene and stop time, and closing either brings back the camera and the sound. Pausing leaves
 * the camera where it is: it swaps the gameplay canvas for the pause canvas and stops time through
 * SetPause, which also undoes it.
 */
#include "engine/audio/audio.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "game/cameras/camera_shake.hpp"
#include "game/hud/features/slow_motion_turn.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/sound/bus.hpp"
#include "game/state/force_time.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/time_manager.hpp"

namespace game {

using namespace engine;

namespace {

constexpr Vec3 cameraParking{0, 9000, 0};
constexpr float parkedFarClip = 1; // Metres.

} // namespace

void gameplayManager::parkCamera() {
    // The old far clip is not saved here. restoreCamera reads it from saveFarClipPlane, which must
    // already hold the normal distance.
    camMain->farClip = parkedFarClip;
    // The motion stops before its transform is moved, and restoreCamera starts it again only after
    // the transform is back at its local origin.
    brownianMotion->setEnabled(false);
    brownianMotion->transform().setLocalPosition(cameraParking);
}

void gameplayManager::restoreCamera() {
    brownianMotion->transform().setLocalPosition({});
    brownianMotion->setEnabled(true);
    camMain->farClip = saveFarClipPlane;
}

void gameplayManager::OpenCarSelection() {
    // While a replay is being recorded the request is dropped before anything is changed.
    if (mirkRecorder::instance && mirkRecorder::instance->nowRecord)
        return;
    parkCamera();
    Bus::setSceneMuted(true);
    TimeManager::SetTimeScale(0);
    GameContext::Instance->SessionData.SessionFlow = SessionFlow::MidLevelReturn;
    OnShowCarSelection.raise();
}

void gameplayManager::clickCloseSelectCar() {
    restoreCamera();
    Bus::setSceneMuted(false);
    OnHideCarSelection.raise();
}

void gameplayManager::loadNewCar(int carId) {
    restoreCamera();
    // ChangeCar takes no argument, so the new id must be in the session before it runs.
    GameContext::Instance->SessionData.CurCar = carId;
    if (brandCarImage)
        brandCarImage->setSprite(nullptr);
    OnHideCarSelection.raise();
    show(gameplayCanvas, false);
    show(loadCarUI, true);
    ChangeCar();
}

void gameplayManager::PrependOpenGarage() {
    parkCamera();
    Bus::setSceneMuted(true);
    Time::setScale(0);
    show(SceneLight, false);
}

void gameplayManager::CloseGarageHandle() {
    restoreCamera();
    Bus::setSceneMuted(false);
    Time::setScale(1);
    show(SceneLight, true);
}

void gameplayManager::clickGarage() {
    show(loadingUI, true);
    TimeManager::SetTimeScale(1);
}

void gameplayManager::clickPause() {
    // Slow motion is left only when it is on: toggled whenever the time scale is not exactly 1, as in any other slowed
    // moment (a crash's, a replay's), a pause would turn it on.
    if (slowMotionTurn::instance && slowMotionTurn::instance->on)
        slowMotionTurn::instance->toggleSlowmotion();
    // SetPause sets the listener's volume to 1 on leaving but does not silence it on entering, so
    // that is done here.
    Audio::setListenerVolume(0);
    SetPause(true);
}

void gameplayManager::SetPause(bool flag) {
    IsPaused = flag;
    Bus::setSceneMuted(flag);
    if (!flag)
        Audio::setListenerVolume(1);
    if (blurUI)
        blurUI->setEnabled(flag);
    show(gameplayCanvas, !flag);
    TimeManager::SetTimeScale(flag ? 0 : 1);
    show(pauseCanvas, flag);
}

} // namespace game
