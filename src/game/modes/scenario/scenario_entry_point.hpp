#pragma once

#include "engine/core/component.hpp"

#include <memory>
#include <vector>

namespace game {

class AccelerationDetector;
class CrazyDriverLevelsOrderChanger;
class CutsceneScenarioCamera;
class MaxSpeedDetector;
class RespawnHelper;
class ScenarioArgs;
class ScenarioContentDisabler;
class ScenarioContentSwitcher;
class ScenarioProgressController;
struct ScenarioData;

/// Starts the level of a scenario scene in its first frame: the title, the level's content and its intro flight.
class ScenarioEntryPoint : public engine::Component {
public:
    engine::Ref<ScenarioContentDisabler> _scenarioContentDisabler; ///< May be missing.
    engine::Ref<ScenarioContentSwitcher> _scenarioContentSwitcher;
    engine::Ref<ScenarioProgressController> _scenarioProgressController;
    engine::Ref<RespawnHelper> _respawnHelper;
    std::vector<engine::Ref<CutsceneScenarioCamera>> _cutsceneScenarioCameras;
    std::vector<std::shared_ptr<const ScenarioData>> _scenarioDatas; ///< The scenarios that the flights belong to.
    engine::Ref<CutsceneScenarioCamera> _activeCutsceneScenarioCamera;

    /// The last flight of the run's level, if the run is one of this scene's scenarios. The others are switched off.
    engine::Ref<CutsceneScenarioCamera> GetCutsceneScenarioCamera(const ScenarioArgs& scenarioArgs);
    /// Lists every flight of the scene, inactive ones too.
    void FindCutsceneScenarioCameras();

protected:
    /// What the level does when its scene starts.
    virtual void startLevel();
    /// Shows the level's content and hides what it does not have, as part of the start.
    virtual void switchContent(const ScenarioArgs& args);

private:
    void onStart() override { startLevel(); }
    void startFlight();
    engine::Routine releaseWaitersAtEndOfFrame();
};

/// The speed camera's: it also starts the clocks of the level's car.
class SpeedScenarioEntryPoint : public ScenarioEntryPoint {
public:
    engine::Ref<MaxSpeedDetector> _maxSpeedDetector;
    engine::Ref<AccelerationDetector> _accelerationDetector;

protected:
    void startLevel() override;
};

/// The accident scenario's: an event's run first picks the event's level and passes over the flights.
class AccidentScenarioEntryPoint : public ScenarioEntryPoint {
public:
    engine::Ref<CrazyDriverLevelsOrderChanger> _crazyDriverLevelsOrderChanger;

protected:
    void startLevel() override;
};

} // namespace game
