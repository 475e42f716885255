#pragma once

#include "engine/core/component.hpp"

#include <memory>
#include <vector>

namespace game {

struct ScenarioData;

/// How the content of levels adds up.
enum class SwitchScenarioMode {
    Cumulative, ///< What belongs to every level up to the current one is on.
    Sequential  ///< Only what belongs to the current level is on.
};

/// The objects that belong to one level.
struct ScenarioContent {
    int _level = 0;
    std::vector<engine::Ref<engine::Object>> _content;

    int Level() const { return _level; }
    const std::vector<engine::Ref<engine::Object>>& Content() const { return _content; }
    /// Whether it belongs to the level that is played.
    bool isShownAt(int levelIndex, SwitchScenarioMode mode) const;
};

/// Where a level starts and ends.
struct SpawnPoints {
    int _level = 0;
    engine::Ref<engine::Object> _spawnPoint;
    engine::Ref<engine::Object> _finishPoint;

    int Level() const { return _level; }
    const engine::Ref<engine::Object>& SpawnPoint() const { return _spawnPoint; }
    const engine::Ref<engine::Object>& FinishPoint() const { return _finishPoint; }
};

/// Makes one scene serve several levels: it switches each level's objects on or off and moves the start and the
/// finish to the level's places.
class ScenarioContentSwitcher : public engine::Component {
public:
    engine::Event<> OnInitializationCompleted;

    std::vector<ScenarioContent> _scenarioContents;
    std::vector<SpawnPoints> _spawnPointPositions;
    std::shared_ptr<const ScenarioData> _scenarioData;
    engine::Ref<engine::Transform> _spawnPoint;
    engine::Ref<engine::Transform> _finishPoint; ///< May be missing.
    bool _alowRotation = false;
    bool _alowScale = false;
    SwitchScenarioMode _displayMode = SwitchScenarioMode::Cumulative;
    int _levelIndex = 0;

    /// Logs an error and changes nothing for a level that has no places.
    void Initialize(int levelIndex);

private:
    void moveTo(engine::Transform& point, const engine::Transform& place) const;
};

/// Switches off what belongs to the levels up to the current one, or to it alone; it never switches anything on.
class ScenarioContentDisabler : public engine::Component {
public:
    engine::Event<> OnInitializationCompleted;

    std::vector<ScenarioContent> _scenarioContents;
    SwitchScenarioMode _displayMode = SwitchScenarioMode::Cumulative;
    int _levelIndex = 0;

    void Initialize(int levelIndex);
};

/// Which object belongs to which scenario.
struct ScenarioDataContentHolder {
    std::shared_ptr<const ScenarioData> scanarioData;
    engine::Ref<engine::Object> content;
};

/// Switches on what belongs to the scenario that is played.
class ScenarioInit : public engine::Component {
public:
    std::vector<ScenarioDataContentHolder> scenarioDataContentHolders;

private:
    void onStart() override;
};

} // namespace game
