#pragma once

#include "engine/core/component.hpp"

#include <memory>
#include <vector>

namespace game {

class ScenarioAICarBehaviour;

class DollyPointTracker;
class VirtualCamera;
struct ScenarioData;

/// A camera flight over a level before it begins: a cart on a path carries the camera, while the HUD is hidden and the
/// player's camera is off. Waiting things start when `OnCompletePathStatic` is raised.
class CutsceneCamera : public engine::Component {
public:
    /// Where along its way the camera turns to look at something else.
    struct LookAtObjectViaTime {
        int WaypointIndex = 0;
        engine::Ref<engine::Transform> LookAyTarget;
    };

    /// A flight has ended, or was passed over.
    static inline engine::StaticEvent<> OnCompletePathStatic;

    float _delayAfterCompletePath = 1; ///< Seconds between the path's end and the end of the flight.
    engine::Ref<DollyPointTracker> _dollyPointTracker;
    engine::Ref<VirtualCamera> _virtualCamera;
    engine::Ref<engine::Transform> _targetTransform; ///< What the camera looks at.
    engine::Ref<engine::Object> _root;               ///< The rig, inactive but in flight.
    bool _useLookAtTarget = true;
    bool _smoothTransition = true;
    float _smoothTransitionTime = 1; ///< Seconds for the look to move to its next target.
    std::vector<LookAtObjectViaTime> _lookAtObjectViaTimes;
    bool _smoothStartFlag = false;
    float _smoothStartSec = 2;       ///< Seconds at the slow pace.
    float _smoothStartSpeed = 0.09f; ///< Path units a second, at first.
    float _smoothFinihSpeed = 0.12f; ///< And then.
    engine::Ref<engine::Object> cam; ///< The player's camera, which the flight stands in for.
    bool _skip = false;

    /// Starts the flight.
    engine::Routine Initialize();
    /// For the flight's skip button: the end of the path is reached at once.
    void Skip();
    virtual void CompletePath();
    static void InvokeCompletePathEvent() { OnCompletePathStatic.raise(); }

protected:
    /// Up to, and not including, putting the player's camera away.
    void startFlight();

private:
    void onEnable() override;
    void onDisable() override;
    void onWaypoint(int index);
    void onPathEnd();
    engine::Routine smoothStart();
    engine::Routine completeAfterDelay();
};

/// A flight of one level of some scenarios, which may play only the first time, and is noted in the save record.
class CutsceneScenarioCamera : public CutsceneCamera {
public:
    static constexpr const char* ShowCutsceneKey = "ShowCutscene";

    bool _show = true; ///< What "ShowCutscene" said when the flight was asked for.
    bool _skipCutScene = false;
    bool _showOnce = false;
    int _levelNumber = 0;
    std::vector<std::shared_ptr<const ScenarioData>> _scenarioDatas;

    int LevelNumber() const { return _levelNumber; }
    /// Starts the flight if it belongs to the run's level, or else passes over it. To be run on another component: it
    /// deactivates its own object.
    engine::Routine Initialize();
    void OverrideParameters(int levelNumber, bool skipCutScene);
    void CompletePath() override;

private:
    bool isForRun() const;
    bool wasShown() const;
};

/// Switches an object on when the flight ends.
class EnableOnCompletePath : public engine::Component {
public:
    engine::Ref<engine::Object> _objToEnable;

private:
    void onEnable() override;
    void onDisable() override;
    void enable();
};

/// Holds a scenario bot's brain until the flight is over.
class ScenarioCutsceneCar : public engine::Component {
public:
    static constexpr const char* ShowCutsceneKey = "ShowCutscene";

    engine::Ref<ScenarioAICarBehaviour> _carBehaviour;

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void release();
};

} // namespace game
