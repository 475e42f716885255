/*
 * Makes the car drivable again. A click, or a call from elsewhere, goes through reset, which may
 * refuse, reports to a running event, asks for an interstitial and then calls Repair. Repair is
 * static and goes straight to the repair, without those checks, reports or ads.
 */
#include "game/state/gameplay/reset_button.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/environment/river_flow.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

using namespace engine;

namespace {

/// To the reports of a time-limited event, a reset ends one attempt and starts the next.
void reportNewAttempt(const ScenarioArgs& run, InterstitialSource source) {
    using enum GameAnalytics::TleFinishResult;
    // The finish goes out before the start, so that the old attempt is closed first. A source of
    // auto_respawn, for instance, sends a finish with restart and then a start.
    if (source == InterstitialSource::respawn_click || source == InterstitialSource::auto_respawn)
        GameAnalytics::SendTleFinishEvent(run, restart);
    else if (source == InterstitialSource::car_selection)
        GameAnalytics::SendTleFinishEvent(run, change_car);
    else if (source == InterstitialSource::fail)
        GameAnalytics::SendTleFinishEvent(run, fail);
    GameAnalytics::SendTleStartEvent(run);
}

} // namespace

void resetButton::onCreate() {
    instance = this;
    if (auto* button = object().get<Button>())
        button->clicked.add(this, [this] { reset(InterstitialSource::respawn_click, false); });
}

void resetButton::reset(InterstitialSource interstitialSource, bool fromCollisionManager) {
    const SessionData& session = GameContext::Instance->SessionData;
    // This comes before any side effect, so a refused reset reports no attempt and asks for no ad.
    if (session.IsScenarioLevelCompleted || !_isInteractive)
        return;
    if (session.IsNowScenarioSession && session.ScenarioArgs && session.ScenarioArgs->TimeLimitedEvent)
        reportNewAttempt(*session.ScenarioArgs, interstitialSource);
    GameContext::Instance->GameAdManager->ShowInterstitial(interstitialSource);
    Repair(nullptr);
    // A reset from the collision manager raises no OnResetCar, but its Repair still raises
    // OnResetCarDelayEvent.
    if (!fromCollisionManager)
        OnResetCar.raise();
}

void resetButton::Repair(Transform* respawn) {
    // The soft body and the river may be absent. The deformationTest and the gameplayManager are
    // used unchecked, so both must exist before a repair.
    const Ref<CollisionManager> softBody = CollisionManager::instance;
    if (softBody)
        softBody->canPlaySfx = false;
    deformationTest::instance->repair(respawn);
    gameplayManager::instance->reverbZoneOff();
    if (riverFlow::instance)
        riverFlow::instance->res();
    if (softBody) {
        softBody->repairAll();
        deformationTest::instance->glasRestore();
    }
    OnResetCarDelayEvent.raise();
}

} // namespace game
