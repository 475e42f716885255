#pragma once

#include "engine/core/component.hpp"

#include <string>

namespace engine {
class Camera;
class CanvasGroup;
} // namespace engine

namespace game {

class cameraRecorder;
class copyField;
class playerMirkRecorder;
class QVL_Camera;
class QVL_CarControllerV3;
class QVL_Recorder;
class QVL_UIJoystick;

/// The front of a gameplay scene's replay tools: it gives the player's car a recorder, starts, ends and plays its
/// takes for the panels, and swaps the driving camera for the replay's free camera and back. It also holds what steers
/// that free camera.
class mirkRecorder : public engine::Component {
public:
    static inline engine::Ref<mirkRecorder> instance;

    std::string nameRecord;                    ///< Of the shipped recording that `loadRecord` takes.
    engine::Ref<QVL_CarControllerV3> car;      ///< The car that carries `recorder`.
    engine::Ref<QVL_Recorder> recorder;        ///< Made for that car.
    engine::Ref<QVL_Camera> qvlCam;            ///< The driving camera's rig.
    engine::Ref<engine::Camera> rigCamComp;    ///< The free camera; its holder's parent is its rig's root.
    engine::Ref<engine::Transform> rigCam;     ///< Its transform.
    engine::Ref<engine::Transform> saveParent; ///< Where the driving camera hung before the swap.
    engine::Ref<copyField> cloudsCam;          ///< The cameras that take the field of view of whichever is in use.
    engine::Ref<copyField> xRayCam;
    engine::Ref<engine::Object> canvas;       ///< The HUD's root, taken on the first frame.
    engine::Ref<cameraRecorder> rCam;         ///< The scene's camera recorder, if it has one.
    engine::Ref<engine::Object> mobileCanvas; ///< The free camera's on-screen controls.

    bool nowRecord = false;                         ///< A take has begun and `stopRecord` has not been called since.
    bool nowPlayingRecord = false;                  ///< A playback has begun.
    bool recorded = false;                          ///< A take has begun at least once.
    bool useMobileButton = false;                   ///< The free camera takes the on-screen controls.
    bool useGamepad = false;                        ///< Failing that, the gamepad; failing both, the mouse and keys.
    engine::Ref<QVL_UIJoystick> joyLeft;            ///< Moves it.
    engine::Ref<QVL_UIJoystick> joyRight;           ///< Turns it.
    float upMovement = 0;                           ///< 1 climbs, -1 sinks.
    float fieldMovement = 0;                        ///< 1 zooms out, -1 in.
    engine::Ref<playerMirkRecorder> playerRecorder; ///< The record box, once it has started.

    /// Gives the hub's car a recorder of its own.
    void assignCar();
    /// Starts a take, or ends and keeps the one under way; the respawn button rests meanwhile.
    void startRecord();
    /// Ends a take or a playback, and wakes the respawn button.
    void stopRecord();
    void playRecord();
    void saveRecord() {}
    /// Takes the shipped recording named by `nameRecord`.
    void loadRecord();
    /// Swaps the driving camera for the free camera; does nothing while the free camera is on.
    void hideQvlCam();
    /// Swaps back; does nothing while the driving camera is on.
    void showQVLCam();
    /// Puts the free camera behind and above the car.
    void freeLookCamToCar();

    bool isFreeCameraOn() const { return freeCameraOn_; }

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;

    void readKeys();
    void followWith(engine::Camera& camera) const;
    bool skyIsDrawnUnder(const engine::Camera& camera) const;

    bool freeCameraOn_ = false;
};

/// The replay's free camera flies by the gamepad, or, with `whilePlaying`, a replay drives the car: either way the
/// gamepad is not the car's.
inline bool replayTakesGamepad(bool whilePlaying) {
    const engine::Ref<mirkRecorder>& replay = mirkRecorder::instance;
    return replay && (replay->useGamepad || (whilePlaying && replay->nowPlayingRecord));
}

/// Shows and hides the replay screen's controls, and leaves it.
class canvasReplay : public engine::Component {
public:
    engine::Ref<engine::Object> uiHolder, title;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<mirkRecorder> recorder;

    /// Back to the driving camera, at normal speed.
    void close();
    void show();
    void hide();

private:
    void onStart() override { recorder = mirkRecorder::instance; }
};

/// Turns a press-and-hold button of the free camera into a movement value of the front.
class valueTransitor : public engine::Component {
public:
    float val = 0;
    engine::Ref<mirkRecorder> recorder;
    bool isField = false; ///< It zooms.
    bool isUp = false;    ///< It climbs or sinks.

    void plus() {
        val = 1;
        setVal();
    }
    void minus() {
        val = -1;
        setVal();
    }
    void off() {
        val = 0;
        setVal();
    }
    void setVal();

private:
    void onStart() override;
    void onDisable() override { off(); }
};

} // namespace game
