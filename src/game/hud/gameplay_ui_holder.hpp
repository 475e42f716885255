#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Canvas;
class CanvasGroup;
class CanvasScaler;
class RectTransform;
} // namespace engine

class ArenaScenarioProgressBar;

namespace game {

class ArenaScenarioWinView;
class AutoRespawnView;
class BotMarkerView;
class CheckpointMarkerView;
class ChangeCarButton;
class forceTime;
class FeaturesViewButton;
class FlyButton;
class funStaffManager;
class gameplayManager;
class HighSpeedIndicatorView;
class JeepPitchDegreesView;
class MinimapView;
class NeedMoreSpeedView;
class QVL_UIController;
class RaceWithBotScenarioSlidersView;
class RaceWithBotScenatioPanelsView;
class RecorderBox;
class RespawnButtonAnimation;
class ReverseMovementDetectorView;
class ScenarioLevelTextView;
class ScenarioView;
class StraightRaceProgressBar;
class SurvivalChanceView;
class TimeChanger;
class TimeTrackScenarioView;
class TurretShotButtton;
class UnderwaterView;

/// The root of the HUD, through which the rest of the game reaches its views.
class GameplayUiHolder : public engine::Component {
public:
    static inline engine::Ref<GameplayUiHolder> Instance; ///< The newest; empty outside gameplay scenes.

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Canvas> MainCanvas;
    engine::Ref<engine::CanvasScaler> CanvasScaler;
    engine::Ref<engine::CanvasGroup> CanvasGroup; ///< Enabling it locks every control.

    engine::Ref<game::ChangeCarButton> ChangeCarButton;
    engine::Ref<FeaturesViewButton> _featuresViewButton;
    engine::Ref<game::MinimapView> MinimapView;
    engine::Ref<game::RespawnButtonAnimation> RespawnButtonAnimation;
    engine::Ref<game::TimeChanger> TimeChanger;
    engine::Ref<game::RecorderBox> RecorderBox;
    engine::Ref<engine::Transform> TweenStepButtons; ///< Holds the buttons of a car's moving parts.
    engine::Ref<game::TurretShotButtton> TurretShotButtton;
    engine::Ref<game::FlyButton> FlyButton;

    engine::Ref<game::JeepPitchDegreesView> JeepPitchDegreesView;
    engine::Ref<game::SurvivalChanceView> SurvivalChanceView;
    engine::Ref<game::UnderwaterView> UnderwaterView;

    engine::Ref<game::AutoRespawnView> AutoRespawnView;
    engine::Ref<game::HighSpeedIndicatorView> HighSpeedIndicatorView;
    engine::Ref<game::NeedMoreSpeedView> NeedMoreSpeedView;
    engine::Ref<game::ReverseMovementDetectorView> ReverseMovementDetectorView;
    engine::Ref<engine::Transform> MsgParent;                   ///< Passing messages are made under it.
    engine::Ref<engine::Transform> MsgMissionPos, MsgIngamePos; ///< Places for them.

    engine::Ref<game::ScenarioLevelTextView> ScenarioLevelTextView;
    engine::Ref<game::ScenarioView> ScenarioView;
    engine::Ref<game::TimeTrackScenarioView> TimeTrackScenarioView;
    /// On a canvas of its own, which still draws while `MainCanvas` is off.
    engine::Ref<game::RaceWithBotScenatioPanelsView> RaceWithBotScenatioPanelsView;
    engine::Ref<game::RaceWithBotScenarioSlidersView> RaceWithBotScenarioSlidersView; ///< The duel's budgets of time.
    engine::Ref<game::BotMarkerView> BotMarkerView;                     ///< Points at the leading bot of a race.
    engine::Ref<game::CheckpointMarkerView> CheckpointMarkerView;       ///< Points the way to a checkpoint.
    engine::Ref<engine::Object> InfinityIcon;                           ///< Shown on the endless road.
    engine::Ref<game::StraightRaceProgressBar> StraightRaceProgressBar; ///< Shown on a straight run with a finish.
    engine::Ref<::ArenaScenarioProgressBar> ArenaScenarioProgressBar;
    /// On a canvas of its own, which still draws while `MainCanvas` is off.
    engine::Ref<game::ArenaScenarioWinView> ArenaScenarioWinView;

    // What the hub is given.
    engine::Ref<QVL_UIController> gasSimple, gasGradual;
    engine::Ref<forceTime> tForce;

    /// Binds the HUD and the scene's hub to each other; for use once.
    void Initialize(funStaffManager& features, gameplayManager& hub);
    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }

private:
    void onCreate() override;
};

} // namespace game
