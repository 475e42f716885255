#pragma once

#include "engine/core/component.hpp"
#include "engine/math/rotation.hpp"

#include <string>

namespace engine {
class Rigidbody;
class Slider;
class Text;
} // namespace engine

namespace game {

class mirkRecorder;

/// How the replay panels show a time: minutes within the hour, seconds and milliseconds, so 65.25 s reads "01:05:250".
std::string replayClockText(float seconds);

/// The record box: the player records a take, and then watches it from the free camera with play, pause and replay.
/// Before each viewing the car is put back where the take began.
class playerMirkRecorder : public engine::Component {
public:
    static inline engine::Ref<playerMirkRecorder> instance;

    engine::Ref<mirkRecorder> recorder;
    engine::Ref<engine::Text> secundomer;  ///< The record box's clock.
    engine::Ref<engine::Text> secundomer2; ///< The replay screen's.
    float recordTime = 0;                  ///< Seconds on the clock.
    float recordTimeMax = 0;               ///< Of the last take.
    engine::Ref<engine::Object> startRecordBtn, stopRecordBtn, playRecordBtn, pauseRecordBtn;
    bool nowRecording = false;
    bool nowPlayingRecord = false;
    bool nowPause = false;
    engine::Vec3 initRecordPos{0}; ///< The car's pose in the world when the take began.
    engine::Quat initRecordRot;
    engine::Ref<engine::Transform> car;
    engine::Ref<engine::Rigidbody> rigid;

    void openRecorderWindow();
    void startRecord();
    /// Ends the take and shows it from the free camera, with the car back at its start and time stopped.
    void stopRecord();
    void playRecord();
    void pauseRecord();
    /// Back to the start of the take, paused.
    void replayRecord();
    /// Leaves the viewing; the front calls it when it goes back to the driving camera.
    void abortRecord();
    /// Ends whatever runs, and hands the car and the respawn button back to the player.
    void closeRecordWindow();
    /// The front has been given a recording that no take of this box made: its length and start become the box's,
    /// so that play shows it whole from where it began.
    void takeRecording();

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onUpdate() override;

    void findCar();
    void showClock();
    void setKinematic(bool kinematic) const;
    /// Puts the car back on its starting pose, and then stops time if told to.
    engine::Routine resetPose(bool stopTime);
    bool isAtStart() const;
};

/// One button of the record box flow; each flag that is set adds its action to the click, in the order listed. The
/// button that opens the record box hides itself in a scene without the replay tools.
class recorderBtn : public engine::Component {
public:
    static inline engine::Ref<playerMirkRecorder> playerRecorder;

    bool firstRecordBtn = false; ///< Opens the record box.
    bool startRecordBtn = false;
    bool stopRecordBtn = false;
    bool closeRecordBtn = false;
    bool playRecordBtn = false;
    bool pauseRecordBtn = false;
    bool replayRecordBtn = false;

    void click();

private:
    void onStart() override;
};

/// The replay's speed: it holds the time scale at its value while the record box flow is not paused.
class sliderTimeScale : public engine::Component {
public:
    float scale = 1;
    engine::Ref<engine::Slider> slider;
    engine::Ref<playerMirkRecorder> playerRecorder;

    void gotScale();

private:
    void onStart() override { playerRecorder = playerMirkRecorder::instance; }
    void onUpdate() override;
};

} // namespace game
