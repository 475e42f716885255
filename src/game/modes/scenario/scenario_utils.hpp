#pragma once

#include "engine/core/event.hpp"

#include <string>

namespace game {

class ScenarioArgs;
struct ScenarioData;

/// The steps of a scenario run. The run itself is kept in `SessionData::ScenarioArgs`.
class ScenarioUtils {
public:
    static inline engine::StaticEvent<> OnCompleteLevel;

    /// Begins a run at the saved progress. `ingameMenu` is true for the main menu and false for the pause menu. Without
    /// `sceneTransisiton` the caller loads the scene.
    static void StartScenario(std::shared_ptr<ScenarioArgs> scenarioArgs, bool ingameMenu, bool sceneTransisiton);
    /// Counts the running level as completed. That reaches the disk with the next save.
    static void CompleteLevel();
    /// At the run's last level, loads that again.
    static void LoadNextScenarioScene();
    /// Moves the run on, unless `scenarioProgress` is at the last level, and gives the scene to load.
    static std::string HandleNextScenarioScene(int scenarioProgress, const ScenarioData& scenarioData);
    /// Goes back to the run or the free-roam map that the player left, if any.
    static void LoadSavedScenario();

    static bool IsScenarioCompleted(const ScenarioData& scenarioData);
    /// Whether a marker or a panel should start this alternative scenario, which may be null, in place of its usual
    /// one.
    static bool IsCanGetScenarioDataVariantG(const ScenarioData* scenarioDataVariantG);
};

} // namespace game
