#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace game {

class CutsceneScenarioCamera;
class ScenarioArgs;
class ScenarioContentDisabler;
class ScenarioContentSwitcher;

/// In a scene that an event plays: the event's own order of the scene's levels, from the save record's table.
class TimeLimitedEventsLevelsOrderChangerBase : public engine::Component {
public:
    engine::Ref<ScenarioContentSwitcher> _scenarioContentSwitcher; ///< May be missing.
    engine::Ref<ScenarioContentDisabler> _scenarioContentDisabler; ///< May be missing.

    /// The level that the event plays at this place of its run; the same index if it has no order or the order is too
    /// short.
    int GetRemoteLevelIndex(int levelIndex) const;
    void InitLevelSystems(int newLevelIndex);

protected:
    /// Null if the table has no such event.
    virtual const std::vector<int>* GetRemoteLevelsOrder() const = 0;
    static const std::vector<int>* levelsOrderOf(std::string_view eventName);
};

class CrazyDriverLevelsOrderChanger : public TimeLimitedEventsLevelsOrderChangerBase {
public:
    std::vector<engine::Ref<CutsceneScenarioCamera>> _cutsceneCameras;

    /// Before the accident scenario starts its level; only an event's run is changed.
    void Initialize(const ScenarioArgs& args);

protected:
    const std::vector<int>* GetRemoteLevelsOrder() const override { return levelsOrderOf("CRAZY DRIVER"); }
};

class OffRoadLevelsOrderChanger : public TimeLimitedEventsLevelsOrderChangerBase {
protected:
    const std::vector<int>* GetRemoteLevelsOrder() const override { return levelsOrderOf("OFF-ROAD"); }
};

/// In a scene that hosts an event: on an event's run, switches on the event's content and puts the car at its start.
class TimeLimitedEventsEnvironmentScenarioEntryPoint : public engine::Component {
public:
    engine::Ref<engine::Object> _timeLimetedEventScenarioContainer; ///< Inactive until an event's run.
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<TimeLimitedEventsLevelsOrderChangerBase> _levelsOrderChanger; ///< May be missing.

private:
    void onStart() override;
};

} // namespace game
