#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace game {

class mirkRecorder;
class resetButton;

/// The timeline: the player records a take and plays it back along the car's path, with a slider to scrub through it,
/// one that shows the progress, and a running clock. It works the HUD's record box.
class gameplayRecorder : public engine::Component {
public:
    enum class stateRecord { non, record, stop, play, pause };

    engine::Ref<mirkRecorder> recorder;
    engine::Ref<resetButton> resetBtn;
    engine::Ref<engine::Object> sliderWindow;
    engine::Ref<engine::Slider> slider;     ///< Scrubs.
    engine::Ref<engine::Slider> sliderFake; ///< Shows the progress.
    engine::Ref<engine::Text> textTime;
    engine::Ref<engine::Object> startRecordBtn, stopRecordBtn, playRecordBtn, pauseRecordBtn;

    float timeVal = 0; ///< Seconds on the clock.
    float timeMax = 0; ///< Of the take.
    int frameVal = 0;
    int maxFrames = 0;
    int pauseFrame = 0;
    stateRecord recordState = stateRecord::non;

    void openRecordWindow();
    void clickStartRecord();
    /// Ends the take, and plays it at once.
    void clickStopRecord();
    void clickPlayRecord();
    void clickPauseRecord();
    /// Jumps to the scrubbed frame; the argument is not used.
    void onSliderChange(int val);
    void clickReturnRecord();
    void closeRecordWindow();

private:
    void onStart() override;
    void onUpdate() override;

    void bindRecordBox();
    void showTime();
    /// The progress slider's frame at `timeVal`; 0 while the take's length is unknown.
    int frameAtTime() const;
    static void setTimeScales(float scale);
};

} // namespace game
