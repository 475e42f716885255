/*
 * Runs the recording timeline as a state machine that goes from non through record, stop, play and
 * pause, and back to non on closing. The button handlers switch the state and swap the visible
 * buttons, while mirkRecorder and its QVL_Recorder capture and replay the drive. Between presses,
 * onUpdate advances timeVal and derives the progress slider from it; scrubbing goes the other way,
 * from slider frame to time. Both conversions depend on timeMax and maxFrames, which
 * clickStopRecord sets before it starts playback.
 */
#include "game/replay/gameplay_recorder.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/text/text.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/replay/panel_support.hpp"
#include "game/replay/record_box.hpp"
#include "game/replay/recorder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/time_manager.hpp"

namespace game {

using namespace engine;
using replay::recorderBox;
using replay::show;

void gameplayRecorder::onStart() {
    resetBtn = resetButton::instance;
    recorder = mirkRecorder::instance;
    bindRecordBox();
}

/// The record box belongs to the HUD, which every gameplay scene shares, so its buttons are bound here.
void gameplayRecorder::bindRecordBox() {
    RecorderBox* box = recorderBox();
    if (!box)
        return;
    const auto bind = [this](const Ref<Button>& button, void (gameplayRecorder::*action)()) {
        if (button)
            button->clicked.add(this, action);
    };
    bind(box->openRecordBtn, &gameplayRecorder::openRecordWindow);
    bind(box->startRecordBtn, &gameplayRecorder::clickStartRecord);
    bind(box->stopRecordBtn, &gameplayRecorder::clickStopRecord);
    bind(box->closeRecordBtn, &gameplayRecorder::closeRecordWindow);
    // Objects that are already assigned are kept; the box only fills in missing ones.
    if (!startRecordBtn && box->startRecordBtn)
        startRecordBtn = box->startRecordBtn->object();
    if (!stopRecordBtn && box->stopRecordBtn)
        stopRecordBtn = box->stopRecordBtn->object();
    if (!textTime)
        textTime = box->secundomer;
}

void gameplayRecorder::onUpdate() {
    const RecorderBox* box = recorderBox();
    // The clock stands still while the box is hidden, even during a take.
    if (!box || !box->IsActive())
        return;
    if (recordState == stateRecord::record) {
        timeVal += Time::delta();
    } else if (recordState == stateRecord::play) {
        // Once past the end, the clock is set back to timeMax and stays there, with the state
        // still at play.
        timeVal = timeVal < timeMax ? timeVal + Time::delta() : timeMax;
    } else {
        return;
    }
    showTime();
    if (sliderFake)
        sliderFake->setValue(static_cast<float>(frameAtTime()));
}

int gameplayRecorder::frameAtTime() const {
    // For example, 2.5 s into a 10 s take of 500 frames gives frame 125; fractions are cut off.
    // The zero test avoids a division by zero before a take has ended.
    return timeMax == 0 ? 0 : static_cast<int>(timeVal / timeMax * static_cast<float>(maxFrames));
}

void gameplayRecorder::showTime() {
    if (textTime)
        textTime->setText(replayClockText(timeVal));
}

void gameplayRecorder::setTimeScales(float scale) {
    Time::setScale(scale);
    TimeManager::GlobalTimeScale = scale;
}

void gameplayRecorder::openRecordWindow() {
    if (RecorderBox* box = recorderBox())
        box->Show();
    if (gameplayManager::instance)
        gameplayManager::instance->closeDrone();
}

// The clock counts on from timeVal, which is zero at first and is zeroed again by
// closeRecordWindow, where the start button reappears.
void gameplayRecorder::clickStartRecord() {
    show(startRecordBtn, false);
    show(stopRecordBtn, true);
    recordState = stateRecord::record;
    if (recorder)
        recorder->startRecord();
}

void gameplayRecorder::clickStopRecord() {
    show(stopRecordBtn, false);
    show(playRecordBtn, true);
    show(sliderWindow, true);
    recordState = stateRecord::stop;
    // startRecord works as a toggle, so this second call ends the take and keeps it.
    if (recorder)
        recorder->startRecord();
    // The replay begins: whatever it plays, the car comes back as it stands now.
    if (recorder && recorder->recorder)
        recorder->recorder->holdCar();
    // The clock's reading becomes the take's length, so it must be copied before timeVal is
    // cleared.
    timeMax = timeVal;
    frameVal = 0;
    timeVal = 0;
    maxFrames = recorder && recorder->recorder ? static_cast<int>(recorder->recorder->Inputs.size()) : 0;
    for (const Ref<Slider>& each : {slider, sliderFake})
        if (each)
            each->setRange(0, static_cast<float>(maxFrames));
    clickPlayRecord();
}

void gameplayRecorder::clickPlayRecord() {
    if (recordState == stateRecord::pause) {
        if (slider)
            slider->setValue(static_cast<float>(pauseFrame));
        show(playRecordBtn, false);
        show(pauseRecordBtn, true);
        // The state must be play before onSliderChange runs, or the call would count as scrubbing
        // during a pause and leave the state there. It reads the frame back from the slider and
        // restarts the replay from it.
        recordState = stateRecord::play;
        setTimeScales(1);
        onSliderChange(0);
        return;
    }
    if (resetBtn)
        resetBtn->reset(InterstitialSource::none, false);
    show(playRecordBtn, false);
    show(pauseRecordBtn, true);
    recordState = stateRecord::play;
    if (recorder)
        recorder->playRecord();
}

void gameplayRecorder::clickPauseRecord() {
    show(pauseRecordBtn, false);
    show(playRecordBtn, true);
    recordState = stateRecord::pause;
    setTimeScales(0);
    // Resuming therefore starts at frame 1 or later, as it does after scrubbing during a pause.
    pauseFrame = std::max(sliderFake ? static_cast<int>(sliderFake->value()) : 0, 1);
}

void gameplayRecorder::onSliderChange(int /*val*/) {
    frameVal = slider ? static_cast<int>(slider->value()) : 0;
    if (sliderFake)
        sliderFake->setValue(static_cast<float>(frameVal));
    // Inverse of frameAtTime: frame 125 of 500 in a 10 s take puts the clock at 2.5 s.
    timeVal = maxFrames == 0 ? 0 : timeMax * static_cast<float>(frameVal) / static_cast<float>(maxFrames);
    showTime();
    if (recordState == stateRecord::pause) {
        pauseFrame = std::max(frameVal, 1);
    } else {
        show(playRecordBtn, false);
        show(pauseRecordBtn, true);
        recordState = stateRecord::play;
    }
    if (recorder && recorder->recorder) {
        recorder->recorder->stopPlaying();
        recorder->recorder->Play(frameVal);
    }
}

void gameplayRecorder::clickReturnRecord() {
    if (recorder)
        recorder->stopRecord();
    timeVal = 0;
    frameVal = 0;
    TimeManager::GlobalTimeScale = 1;
}

void gameplayRecorder::closeRecordWindow() {
    clickReturnRecord();
    show(startRecordBtn, true);
    for (const Ref<Object>& button : {stopRecordBtn, playRecordBtn, pauseRecordBtn})
        show(button, false);
    if (RecorderBox* box = recorderBox())
        box->Hide();
    show(sliderWindow, false);
    recordState = stateRecord::non;
    // Makes frameAtTime return 0 until another take has ended.
    timeMax = 0;
    setTimeScales(1);
    if (recorder && recorder->recorder) {
        recorder->recorder->curFrame = 0;
        // Counterpart of the holdCar call in clickStopRecord.
        recorder->recorder->giveCarBack();
    }
    if (textTime)
        textTime->setText("00:00:00");
}

} // namespace game
