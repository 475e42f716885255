#pragma once

#include "engine/core/object.hpp"

// The HUD's plain views. Whoever drives one decides when it is shown.

namespace engine {
class Button;
class Slider;
class Text;
} // namespace engine

namespace game {

class BounceAttention;

/// A panel that is shown and hidden as a whole.
class HudView : public engine::Component {
public:
    /// By its own switch, even while the HUD is hidden.
    bool IsActive() const { return object().isActive(); }
    void SetActive(bool flag) { object().setActive(flag); }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
};

/// One with a line of text.
class HudTextView : public HudView {
public:
    engine::Ref<engine::Text> _text;

    void SetText(std::string_view content);
};

/// Counts down to an automatic respawn.
class AutoRespawnView : public HudTextView {};
/// Warns of too much speed.
class HighSpeedIndicatorView : public HudTextView {};
/// Warns of driving the wrong way.
class ReverseMovementDetectorView : public HudTextView {};

/// Holds the survival figure.
class SurvivalChanceView : public HudView {};
/// Holds the pitch gauge of an off-road car.
class JeepPitchDegreesView : public HudView {};
/// Tells the player that a speed check was passed too slowly. Nobody takes it away, so it leaves by itself.
class NeedMoreSpeedView : public HudView {
public:
    float duration = 3; ///< Seconds on the screen.

private:
    void onEnable() override { shownFor_ = 0; }
    void onUpdate() override;

    float shownFor_ = 0;
};
/// Tints the screen while the camera is under water.
class UnderwaterView : public HudView {};

/// Starts and stops the recording of a replay.
class RecorderBox : public HudView {
public:
    engine::Ref<engine::Text> secundomer; ///< The stopwatch.
    engine::Ref<engine::Button> startRecordBtn, stopRecordBtn;
    engine::Ref<engine::Button> openRecordBtn;  ///< Outside the box: it opens it.
    engine::Ref<engine::Button> closeRecordBtn; ///< Ends whatever the replay tools are doing.
};

/// The end of a run that waits for the player.
class FinishViewNoTimer : public HudView {
public:
    engine::Ref<engine::Button> _finishButton;
    engine::Ref<engine::Text> FinishTimerText, CreditsText;
};

/// Chooses how slow the slow motion is.
class TimeChanger : public engine::Component {
public:
    engine::Ref<engine::Slider> Slider;
};

/// The countdown of a race against the clock.
class TimeTrackScenarioView : public engine::Component {
public:
    engine::Ref<engine::Object> HurryUpPanel, TimeRoot;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<BounceAttention> TimerBounceAttention;
};

} // namespace game
