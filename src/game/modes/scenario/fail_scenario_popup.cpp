/*
 * Shows the outcome panels of a failed scenario and completes the level in exchange for a watched
 * rewarded ad.
 */
#include "game/modes/scenario/fail_scenario_popup.hpp"

#include "engine/core/object.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

using namespace engine;

void FailScenarioPopUp::onEnable() {
    object().setActive(false);
}

void FailScenarioPopUp::SetActivePanel(FailScenarioPopUpCategory category) {
    using enum FailScenarioPopUpCategory;
    // This category changes nothing: panels already open stay as they are.
    if (category == FailPopUp)
        return;
    _root->setActive(true);
    _failPopUp->setActive(false);
    // At most one of the two shows; another category leaves just the bare root.
    _skipText->setActive(category == SkipComplete);
    _adNotReadyPopUp->setActive(category == AdNotReady);
}

void FailScenarioPopUp::ClosePanel() {
    closeRoot();
}

void FailScenarioPopUp::closeRoot() {
    if (_root)
        _root->setActive(false);
}

void FailScenarioPopUp::ChangeCar() {
    if (gameplayManager::instance)
        gameplayManager::instance->OpenCarSelection();
    ClosePanel();
}

void FailScenarioPopUp::Skip() {
    GameAdManager& ads = *GameContext::Instance->GameAdManager;
    // The level is completed from the ad's callback, not here; without a ready ad the click has no
    // effect.
    if (ads.IsRewardedReady())
        ads.ShowRewarded({this, &FailScenarioPopUp::SkipSucssessed}, {});
}

// OnClickSkip is raised last, so its listeners run after CompleteLevel has been called.
void FailScenarioPopUp::SkipSucssessed() {
    SetActivePanel(FailScenarioPopUpCategory::SkipComplete);
    ScenarioUtils::CompleteLevel();
    OnClickSkip.raise();
}

} // namespace game
