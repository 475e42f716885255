/*
 * Offers a scenario where the car stops on the map, and shows progress on menu cards. When the
 * player's car enters a marker, time slows down and the HUD shows the scenario's card; when it
 * leaves, time returns to normal at once and the card goes a little later. A flag keeps track of
 * whether the car is inside, so that its several colliders count as one visit. Markers and menu
 * cards choose between the usual scenario and its variant by the same rule.
 */
#include "game/modes/scenario/scenario_marker.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/text/format.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/utils/coroutine_extensions.hpp"
#include "framework/utils/reliable_on_trigger_exit.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/views/scenario_views.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/game_context.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float cardLingerSeconds = 2; ///< The card stays that long after the car has left.

bool isPlayersCar(const Collider& other) {
    // The car's controller is looked for on the topmost object, so a collider on a nested part,
    // such as a wheel under the body, still counts as the car.
    const Object* root = &other.object();
    while (root->parent())
        root = root->parent();
    return root->get<QVL_CarControllerV3>() != nullptr;
}

/// The alternative where the saved variant asks for it, or else the usual one.
const std::shared_ptr<const ScenarioData>& chosen(const std::shared_ptr<const ScenarioData>& usual,
                                                  const std::shared_ptr<const ScenarioData>& variantG) {
    // The result refers to one of the two arguments, so it must not be kept longer than they live.
    return ScenarioUtils::IsCanGetScenarioDataVariantG(variantG.get()) ? variantG : usual;
}

} // namespace

void ScenarioMarker::onStart() {
    if (!_scenarioData)
        return;
    if (_scenarioIcon)
        _scenarioIcon->setSprite(_scenarioData->ScenarioIcon);
    if (_scenarioNameText)
        _scenarioNameText->setText(qtx::LocalizationManager::GetString(_scenarioData->ScenarioNameUIKey));
}

void ScenarioMarker::onTriggerEnter(Collider& other) {
    // While the car is inside, further colliders are ignored. If its body enters and then a wheel,
    // only the body opens the card; the first of the car's colliders to leave then ends the visit.
    if (_carInTrigger)
        return;
    // Registered before the car is checked, so that a collider that disappears without a normal
    // exit is reported to onColliderGone.
    qtx::ReliableOnTriggerExit::NotifyTriggerEnter(other, *this, {this, &ScenarioMarker::onColliderGone});
    if (!isPlayersCar(other))
        return;
    _carInTrigger = true;
    TimeManager::SetTimeScale(TimeManager::CAR_IN_MISSION_TRIGGER_TIME_SCALE);
    if (GameplayUiHolder::Instance)
        GameplayUiHolder::Instance->ScenarioView->Show(chosen(_scenarioData, _scenarioDataVariantG));
}

void ScenarioMarker::onTriggerExit(Collider& other) {
    if (!_carInTrigger)
        return;
    qtx::ReliableOnTriggerExit::NotifyTriggerExit(other, *this);
    leave(other);
}

void ScenarioMarker::onColliderGone(Ref<Collider> other) {
    // After a normal exit the flag is already off, so the visit does not end twice. The collider
    // must still exist, because leave climbs its parents to recognise the car.
    if (_carInTrigger && other)
        leave(*other);
}

void ScenarioMarker::leave(const Collider& other) {
    if (!isPlayersCar(other))
        return;
    _carInTrigger = false;
    TimeManager::SetTimeScale(1);
    qtx::CoroutineExtensions::DelayedCall(*this, cardLingerSeconds, [] {
        // The HUD is looked up again when the call runs, since it may have gone during the delay.
        if (GameplayUiHolder::Instance)
            GameplayUiHolder::Instance->ScenarioView->Hide();
    });
}

namespace scenario {

void ScenarioView::onCreate() {
    // Clicks go through the virtual method, so a derived card only has to override ClickButton.
    if (_button)
        _button->clicked.add(this, [this] { ClickButton(); });
}

void ScenarioView::onEnable() {
    // A disabled card does not hear language changes, and progress may have moved on meanwhile, so
    // the text is rebuilt at every enable.
    RefreshText(qtx::LocalizationManager::GetLanguage());
    qtx::LocalizationManager::OnLanguageLoaded.add(this, &ScenarioView::RefreshText);
}

void ScenarioView::onDisable() {
    qtx::LocalizationManager::OnLanguageLoaded.remove(this, &ScenarioView::RefreshText);
}

std::shared_ptr<const ScenarioData> ScenarioView::shownScenario() const {
    return chosen(_scenarioData, _scenarioDataVariantG);
}

// The language is there only to match the event's signature; the strings come from the
// localization manager.
void ScenarioView::RefreshText(qtx::Languages::Language) {
    const std::shared_ptr<const ScenarioData> data = shownScenario();
    if (!data)
        return;
    const int count = static_cast<int>(data->Scenes().size());
    const int progress =
        GameContext::Instance->PlayerProgress().RaceProgressData.GetRaceProgress(data->ScenarioName).Progress;
    // Saved progress is capped at the number of scenes: 12 saved with ten scenes reads 10/10, and
    // 4 reads 4/10.
    const std::string text = formatText("{0} {1}/{2}", qtx::LocalizationManager::GetString(LEVEL_LOCALIZATION_KEY),
                                        std::min(progress, count), count);
    for (const auto& label : {_levelText, _levelTextTMPro})
        if (label)
            label->setText(text);
}

void ScenarioView::ReplaceScenarioData(std::shared_ptr<const ScenarioData> data) {
    // Both fields get the same scenario, so the variant no longer matters. The copy must come
    // before the move, which empties the parameter. The labels keep their old text until
    // RefreshText runs.
    _scenarioData = data;
    _scenarioDataVariantG = std::move(data);
}

} // namespace scenario
} // namespace game
