#pragma once

#include "engine/core/component.hpp"
#include "framework/localization/language.hpp"

#include <memory>

namespace engine {
class Button;
class SpriteImage;
class Text;
} // namespace engine

namespace game {

class menuController;
struct ScenarioData;

/// A place on a free-roam map that offers a scenario while the car stands in it.
class ScenarioMarker : public engine::Component {
public:
    std::shared_ptr<const ScenarioData> _scenarioData;
    std::shared_ptr<const ScenarioData> _scenarioDataVariantG; ///< Offered instead, in the variant that has it.
    engine::Ref<engine::SpriteImage> _scenarioIcon;
    engine::Ref<engine::Text> _scenarioNameText;

private:
    void onStart() override;
    void onDisable() override { _carInTrigger = false; }
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onColliderGone(engine::Ref<engine::Collider> other);
    void leave(const engine::Collider& other);

    bool _carInTrigger = false;
};

namespace scenario {

/// The base of a menu's card for one scenario, which shows how far the player has come in it.
class ScenarioView : public engine::Component {
public:
    static constexpr const char* LEVEL_LOCALIZATION_KEY = "Level";

    std::shared_ptr<const ScenarioData> _scenarioData;
    std::shared_ptr<const ScenarioData> _scenarioDataVariantG;
    engine::Ref<menuController> _menuController;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _levelTextTMPro;

    void RefreshText(qtx::Languages::Language language);
    void ReplaceScenarioData(std::shared_ptr<const ScenarioData> data);
    /// What a click on the card does; nothing, here.
    virtual void ClickButton() {}

protected:
    /// The variant's scenario where it has one, or else the card's own.
    std::shared_ptr<const ScenarioData> shownScenario() const;

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace scenario
} // namespace game
