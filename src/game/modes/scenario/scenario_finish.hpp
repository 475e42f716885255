#pragma once

#include "engine/core/component.hpp"

#include <memory>
#include <vector>

namespace engine {
class Button;
}

namespace game {

class ScenarioArgs;
struct ScenarioData;

/// The finish of a level: the first time the player's car enters it, the level is completed.
class ScenarioCheckpoint : public engine::Component {
public:
    static inline engine::StaticEvent<ScenarioCheckpoint&> OnEnterCheckpoint; ///< After the level was completed here.

    std::vector<engine::Ref<engine::Object>> _confettiParticles; ///< Switched on at the finish.

    virtual void CompleteLevel();

private:
    void onTriggerEnter(engine::Collider& other) override;

    bool _isCarEnteredOnce = false;
};

/// Opens a level, with its title, and closes it, with the result screen.
class ScenarioProgressController : public engine::Component {
public:
    int _scenarioProgress = 0; ///< The run's level.
    std::shared_ptr<const ScenarioData> _scenarioData;

    /// In the level's first frame: takes the loading cover away and shows the title.
    void Initialize(const ScenarioArgs& args);
    /// Stops time and the sound, counts the finish points and opens the result screen.
    void HandleScenarioFinished();

private:
    void onEnable() override;
    void onDisable() override;
};

/// Plays the finish, and tells the progress controller when it has been heard out.
class ScenarioUIController : public engine::Component {
public:
    static constexpr const char* ShowCutsceneKey = "ShowCutscene";
    static constexpr float finishSoundSeconds = 3; ///< Of game time, from the finish to the result screen.

    static inline engine::StaticEvent<> OnCrossFinish;
    static inline engine::StaticEvent<> OnCompleteSound;

    /// Plays the finish sound and raises `OnCompleteSound` when it has played. A level finishes once: a second call,
    /// such as a skip that also completes the level, does nothing.
    void FinishLevel();

private:
    void onEnable() override;
    void onDisable() override;
    void onLevelCompleted();
    engine::Routine waitForSound();

    bool _finishing = false;
};

/// Lets the player try again once a timed level has run out.
class TryAgainButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Object> _timesUpPanel;

    void Respawn();

private:
    void onCreate() override;
};

/// Hides a level's finish until something reveals it.
class FinishDisabler : public engine::Component {
public:
    engine::Ref<engine::Object> _finish;

private:
    void onStart() override;
};

/// A shortcut to the finish that is switched off as soon as it exists.
class FastFinishScenario : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

private:
    void onCreate() override;
};

} // namespace game
