/*
 * Keeps a path as two parallel lists, which recording grows and playing reads back by frameN. The
 * start and stop calls only set flags and the lamp's colour; the physics step does the work.
 */
#include "game/cameras/helpers/camera_recorder.hpp"

#include "engine/core/transform.hpp"

namespace game {

void cameraRecorder::startRecord() {
    nowRecording = !nowRecording;
    mod = nowRecording ? recordingColor : stoppedColor;
}

void cameraRecorder::playRecord() {
    nowPlaying = true;
    mod = playingColor;
}

void cameraRecorder::stopPlaying() {
    // frameN is left alone, so a path stopped at pose 40 plays on from there.
    nowRecording = nowPlaying = syncModeRecord = false;
    mod = stoppedColor;
}

void cameraRecorder::onPhysicsStep() {
    recording();
    playing();
}

void cameraRecorder::recording() {
    if (!nowRecording)
        return;
    pos.push_back(transform().position());
    rot.push_back(transform().euler());
}

void cameraRecorder::playing() {
    if (!nowPlaying)
        return;
    if (frameN < std::ssize(pos)) {
        transform().setPose({pos.at(frameN), engine::fromEuler(rot.at(frameN))});
        ++frameN;
    } else {
        frameN = 0;
        nowPlaying = false;
    }
}

} // namespace game
