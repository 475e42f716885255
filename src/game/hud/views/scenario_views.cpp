#include "game/hud/views/scenario_views.hpp"

#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/services/levels_analytics.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/session_data_manager.hpp"

namespace game {

using namespace engine;

namespace {
constexpr float titleSlideTime = 1; // Seconds.
constexpr float titleStayTime = 3;  // Seconds between arriving and leaving.
} // namespace

void ScenarioLevelTextView::Show(std::string_view text) {
    if (_showed)
        return;
    _text->setText(text);
    _textRoot->setActive(true);
}

void ScenarioLevelTextView::onEnable() {
    if (std::exchange(_showed, true))
        return sequence.play();

    // In the parent's space, which holds while the canvas is still being fitted to the screen.
    Transform& title = _textRoot->transform();
    const Vec3 _startPos = title.localPosition();
    sequence = Sequence::create()
                   .append(Tween::moveLocal(title, title.parent()->pointToLocal(_target->position()), titleSlideTime))
                   .appendInterval(titleStayTime)
                   .append(Tween::moveLocal(title, _startPos, titleSlideTime));
    sequence.target(*this).onComplete({this, &ScenarioLevelTextView::Hide});
}

void ScenarioView::Show(std::shared_ptr<const ScenarioData> scenarioData) {
    _scenarioData = std::move(scenarioData);
    _scenarioName->setText(qtx::LocalizationManager::GetString(_scenarioData->ScenarioNameUIKey));
    _scenarioImage->setSprite(_scenarioData->ScenarioIcon);
    // A scenario without a picture shows its name alone, not an empty frame.
    _scenarioImage->object().setActive(_scenarioData->ScenarioIcon != nullptr);
    // A marker on a map would start its scenario at any level, a way round the lock of the menu's tile: the card takes
    // that lock, shows the level that the scenario waits for, and does not start it until then.
    if (_locker)
        _locker->ApplyMapLock(_scenarioData->ScenarioName);
    object().setActive(true);
}

bool ScenarioView::IsLocked() const {
    return _locker && _locker->Lock();
}

void ScenarioView::beginRun() {
    if (IsLocked())
        return;
    ScenarioUtils::StartScenario(ScenarioArgs::Builder().WithScenarioData(_scenarioData).Build(), false, true);
}

void ScenarioView::StartScenario() {
    if (IsLocked())
        return;
    SessionDataManager::SetBool(ShowCutsceneKey, true);
    if (const auto& run = GameContext::Instance->SessionData.ScenarioArgs)
        LevelsAnalytics::SendLevelEvent("scenarios", _scenarioData->LocationAnalyticsName,
                                        std::to_string(run->LevelIndex + 1));
}

void ScenarioView::onEnable() {
    resetButton::OnResetCar.add(this, &ScenarioView::Hide);
}

void ScenarioView::onStart() {
    _startButton->clicked.add(this, &ScenarioView::StartScenario);
}

void ScenarioView::onDisable() {
    resetButton::OnResetCar.remove(this, &ScenarioView::Hide);
}

} // namespace game
