/*
 * Runs the flow around a take: clicks start and end it, then play, pause, rewind or leave its
 * viewing, while a clock counts along. Each recorderBtn turns its flags into calls on
 * playerMirkRecorder, which hands the recording to mirkRecorder and the keeping of the car to the
 * QVL_Recorder behind it. The car is held before a viewing moves it and given back when the
 * viewing or the box closes. The time scale is shared with sliderTimeScale, which writes it on
 * every update unless nowPause is set.
 */
#include "game/replay/record_box.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/text/text.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/replay/panel_support.hpp"
#include "game/replay/recorder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

#include <fmt/format.h>

#include <cmath>

namespace game {

using namespace engine;
using replay::recorderBox;
using replay::show;
using replay::showInterstitial;

// An exact float match could fail once the pose has gone through the transform, and resetPose
// would then keep waiting.
constexpr float startTolerance = 0.00001f; // Metres.

std::string replayClockText(float seconds) {
    // Rounding once, before the split, lets the carry reach every field: 59.9996 s becomes 60000
    // ms and reads "01:00:00".
    const long long milliseconds = std::llround(static_cast<double>(seconds) * 1000);
    const long long minutes = milliseconds / 60'000 % 60;
    // Two digits are a minimum, not a limit: 7 ms reads "07", while 250 ms keeps its three digits.
    return fmt::format("{:02}:{:02}:{:02}", minutes, milliseconds / 1000 % 60, milliseconds % 1000);
}

void playerMirkRecorder::onStart() {
    recorder = mirkRecorder::instance;
    if (recorder)
        recorder->playerRecorder = this;
    findCar();
    if (RecorderBox* box = recorderBox()) {
        secundomer = box->secundomer;
        if (box->startRecordBtn)
            startRecordBtn = box->startRecordBtn->object();
        if (box->stopRecordBtn)
            stopRecordBtn = box->stopRecordBtn->object();
    }
}

// Both references come from the same car. Without a hub or a car the old ones stay, and onUpdate
// asks again on each frame in which either is empty.
void playerMirkRecorder::findCar() {
    const Ref<gameplayManager> hub = gameplayManager::instance;
    if (!hub || !hub->car)
        return;
    car = hub->car->transform();
    rigid = hub->car->rigid;
}

void playerMirkRecorder::onUpdate() {
    if (nowRecording) {
        recordTime += Time::delta();
        showClock();
    }
    if (nowPlayingRecord) {
        if (recordTime < recordTimeMax) {
            recordTime += Time::delta();
            showClock();
        } else {
            // The clock may have run past the end by part of a frame. Setting it to exactly
            // recordTimeMax is what lets playRecord compare the two with == and start over.
            recordTime = recordTimeMax;
            nowPlayingRecord = false;
            showClock();
            pauseRecord();
        }
    }
    if (!rigid || !car)
        findCar();
}

void playerMirkRecorder::showClock() {
    const std::string reading = replayClockText(recordTime);
    for (const Ref<Text>& clock : {secundomer, secundomer2})
        if (clock)
            clock->setText(reading);
}

void playerMirkRecorder::setKinematic(bool kinematic) const {
    if (rigid)
        rigid->setKinematic(kinematic);
}

void playerMirkRecorder::openRecorderWindow() {
    if (RecorderBox* box = recorderBox())
        box->Show();
    if (const Ref<gameplayManager> hub = gameplayManager::instance) {
        if (hub->gameplayCanvas)
            hub->gameplayCanvas->setActive(true);
        hub->closeDrone();
    }
}

// Keeps the car's present pose as the start of the take; resetPose and isAtStart both work from
// it.
void playerMirkRecorder::startRecord() {
    recordTime = recordTimeMax = 0;
    nowRecording = true;
    show(startRecordBtn, false);
    show(stopRecordBtn, true);
    if (car) {
        initRecordPos = car->position();
        initRecordRot = car->rotation();
    }
    if (recorder)
        recorder->startRecord();
}

void playerMirkRecorder::stopRecord() {
    // The replay screen opens: whatever it plays, the car comes back as it stands now.
    if (recorder && recorder->recorder)
        recorder->recorder->holdCar();
    // The car must be held first: holdCar notes whether the body is kinematic, and after this line
    // it would note the viewing's state instead of the driving one.
    setKinematic(true);
    // The clock becomes the length of the take before it is set back to zero.
    recordTimeMax = recordTime;
    recordTime = 0;
    show(startRecordBtn, true);
    show(stopRecordBtn, false);
    if (recorder) {
        recorder->startRecord();
        recorder->hideQvlCam();
    }
    showInterstitial();
    if (recorder)
        recorder->nowPlayingRecord = false;
    if (RecorderBox* box = recorderBox())
        box->Hide();
    nowPause = true;
    // The flag is still set here if a take was running, and only then does the reset stop time;
    // clearing it must come after this call.
    startRoutine(resetPose(nowRecording));
    nowRecording = false;
}

void playerMirkRecorder::playRecord() {
    // A recording loaded while driving opens no take: the car comes back as it stood before its first viewing.
    if (recorder && recorder->recorder)
        recorder->recorder->holdCar();
    // A clock at its end means that the viewing is over, so it rewinds first. This has to precede
    // the lines below, because replayRecord makes the body kinematic and sets the pause that they
    // undo.
    if (recordTime == recordTimeMax)
        replayRecord();
    setKinematic(false);
    nowPause = false;
    show(pauseRecordBtn, true);
    show(playRecordBtn, false);
    TimeManager::SetTimeScale(1);
    // pauseRecord leaves the recorder's flag alone, so resuming a paused viewing only lets time
    // run again instead of starting the playback anew.
    if (recorder && !recorder->nowPlayingRecord) {
        recorder->playRecord();
        nowPlayingRecord = true;
    }
}

void playerMirkRecorder::pauseRecord() {
    // Without this flag sliderTimeScale would put its own scale back on its next update, and the
    // pause would not last.
    nowPause = true;
    show(playRecordBtn, true);
    show(pauseRecordBtn, false);
    TimeManager::SetTimeScale(0);
}

void playerMirkRecorder::replayRecord() {
    nowPlayingRecord = false;
    recordTime = 0;
    nowPause = true;
    showInterstitial();
    setKinematic(true);
    if (recorder)
        recorder->stopRecord();
    show(playRecordBtn, true);
    show(pauseRecordBtn, false);
    if (!isAtStart()) {
        // A pause may have left time at 0. It runs during the reset, and resetPose stops it again
        // once the car is at its start.
        TimeManager::SetTimeScale(1);
        startRoutine(resetPose(true));
    }
}

void playerMirkRecorder::abortRecord() {
    nowPlayingRecord = false;
    recordTime = 0;
    if (recorder)
        recorder->stopRecord();
    show(playRecordBtn, true);
    show(pauseRecordBtn, false);
    setKinematic(false);
    // Comes after setKinematic, so that the kinematic state and the speeds from before the viewing
    // have the last word.
    if (recorder && recorder->recorder)
        recorder->recorder->giveCarBack();
}

void playerMirkRecorder::closeRecordWindow() {
    setKinematic(false);
    show(startRecordBtn, true);
    show(stopRecordBtn, false);
    if (RecorderBox* box = recorderBox())
        box->Hide();
    if (recorder) {
        const QVL_Recorder* take = recorder->recorder.get();
        // The recorder gets the same call that began the take, but only while one runs. After
        // stopRecord the mode is no longer Record, and the call is left out.
        if (take && take->mode == QVL_Recorder::Mode::Record)
            recorder->startRecord();
        if (recorder->nowPlayingRecord)
            recorder->stopRecord();
        recorder->nowPlayingRecord = recorder->nowRecord = false;
        // If the box closes in the middle of a take, nothing has been held yet and the car stays
        // where it was driven.
        if (recorder->recorder)
            recorder->recorder->giveCarBack();
    }
    nowRecording = false;
    // Ending the take through the front leaves the respawn button resting, and nothing else would wake it.
    if (resetButton::instance)
        resetButton::instance->SetInteractive(true);
    TimeManager::SetTimeScale(1);
}

void playerMirkRecorder::takeRecording() {
    const QVL_Recorder* take = recorder ? recorder->recorder.get() : nullptr;
    if (!take || !take->recorded || take->recorded->inputs.empty() || take->recorded->transforms.empty())
        return;
    const QVL_Recorder::Recorded& recording = *take->recorded;
    // Input times count from the start of the take, so the last one is its length: a last record
    // at 12.5 s gives a clock that stops at 12.5.
    recordTimeMax = recording.inputs.back().time;
    recordTime = 0;
    initRecordPos = recording.transforms.front().position;
    initRecordRot = recording.transforms.front().rotation;
    showClock();
}

// False without a car, which is why resetPose tests for a missing car on its own.
bool playerMirkRecorder::isAtStart() const {
    return car && distance(car->position(), initRecordPos) <= startTolerance;
}

Routine playerMirkRecorder::resetPose(bool stopTime) {
    if (rigid) {
        // Speed left over from the drive would carry the car off its start pose again.
        rigid->setVelocity(Vec3(0));
        rigid->setAngularVelocity(Vec3(0));
    }
    if (car)
        car->setPose({initRecordPos, initRecordRot});
    // Frame 0 holds the shape from before any dent of the take.
    if (recorder && recorder->recorder)
        recorder->recorder->applyShape(0);
    // The car may disappear during the wait; the first test then ends it, since isAtStart could
    // not become true.
    co_await until([this] { return !car || isAtStart(); });
    if (stopTime)
        TimeManager::SetTimeScale(0);
}

void recorderBtn::onStart() {
    // The HUD is the same in every gameplay scene, and not all of them have the replay tools.
    if (firstRecordBtn && !mirkRecorder::instance) {
        object().setActive(false);
        return;
    }
    playerRecorder = playerMirkRecorder::instance;
    if (!playerRecorder)
        return;
    // Buttons register their own objects with the flow, which then shows and hides them as its
    // state changes.
    if (playRecordBtn)
        playerRecorder->playRecordBtn = object();
    if (pauseRecordBtn) {
        playerRecorder->pauseRecordBtn = object();
        // No viewing runs at the start, so the pause button waits hidden until playRecord shows
        // it.
        object().setActive(false);
    }
    if (startRecordBtn)
        playerRecorder->startRecordBtn = object();
    if (stopRecordBtn)
        playerRecorder->stopRecordBtn = object();
}

void recorderBtn::click() {
    if (!playerRecorder)
        return;
    playerMirkRecorder& flow = *playerRecorder;
    if (firstRecordBtn)
        flow.openRecorderWindow();
    if (startRecordBtn)
        flow.startRecord();
    if (stopRecordBtn)
        flow.stopRecord();
    if (closeRecordBtn)
        flow.closeRecordWindow();
    if (playRecordBtn)
        flow.playRecord();
    if (pauseRecordBtn)
        flow.pauseRecord();
    if (replayRecordBtn)
        flow.replayRecord();
}

void sliderTimeScale::gotScale() {
    if (slider)
        scale = slider->value();
}

void sliderTimeScale::onUpdate() {
    // This overwrites any scale set elsewhere while the flow is not paused, including the 1 that
    // playRecord sets.
    if (!playerRecorder || !playerRecorder->nowPause)
        TimeManager::SetTimeScale(scale);
}

} // namespace game
