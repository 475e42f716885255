#pragma once

#include "engine/animation/tween.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Button;
class SpriteImage;
class Text;
} // namespace engine

namespace game {

class MainMenuButtonLocker;
struct ScenarioData;

/// A level's title, which slides in, stays a while and leaves, once. It sits on `_textRoot`, which starts inactive.
class ScenarioLevelTextView : public engine::Component {
public:
    engine::Ref<engine::Object> _textRoot;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Transform> _target; ///< Where it stays.

    /// Does nothing once a title has been shown.
    void Show(std::string_view text);
    void Hide() { _textRoot->setActive(false); }

private:
    void onEnable() override;
    void onDisable() override { sequence.pause(); }

    engine::Sequence sequence;
    bool _showed = false;
};

/// The card that offers a scenario when the car is at its marker on a map.
class ScenarioView : public engine::Component {
public:
    static constexpr std::string_view ShowCutsceneKey = "ShowCutscene";

    engine::Ref<engine::Button> _startButton;
    engine::Ref<engine::Text> _scenarioName;
    engine::Ref<engine::SpriteImage> _scenarioImage;
    /// Shows the level that a scenario waits for, as the menu's tiles do. A scenario that it locks does not start.
    engine::Ref<MainMenuButtonLocker> _locker;

    bool IsActive() const { return object().isActive(); }
    void Show(std::shared_ptr<const ScenarioData> scenarioData);
    void Hide() { object().setActive(false); }
    /// Starts a run of the scenario on the card and loads its level, unless the player's level has not opened it.
    void beginRun();
    /// After `beginRun`: asks for the level's opening cutscene, and reports the start.
    void StartScenario();
    bool IsLocked() const;

private:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;

    std::shared_ptr<const ScenarioData> _scenarioData;
};

} // namespace game
