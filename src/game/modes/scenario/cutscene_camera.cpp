/*
 * Runs a camera flight before a level and hands control back to the player afterwards. startFlight
 * prepares the rig, the HUD and the car; the path tracker's events then steer the look and lead
 * through onPathEnd to CompletePath. CutsceneScenarioCamera decides whether the flight belongs to
 * the current run and records the ones that were completed. The components at the end wait for
 * OnCompletePathStatic, a static event that does not tell which camera raised it. The
 * "ShowCutscene" session flag links the two sides: the camera and the waiting bots both read it.
 */
#include "game/modes/scenario/cutscene_camera.hpp"

#include "engine/animation/tween.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/cameras/cutscene/dolly.hpp"
#include "game/cameras/cutscene/dolly_point_tracker.hpp"
#include "game/cameras/driving_camera.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/session_data_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_scene_manager.hpp"
#include "game/vehicles/input/mobile_buttons.hpp"

namespace game {

using namespace engine;

namespace {

// Needs a live GameContext with scenario arguments set; neither is checked here.
const ScenarioArgs& currentRun() {
    return *GameContext::Instance->SessionData.ScenarioArgs;
}

// Does nothing in a scene without a gameplay HUD.
void setVisibleHud(bool visible) {
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.get())
        visible ? hud->Show() : hud->Hide();
}

} // namespace

void CutsceneCamera::onEnable() {
    if (!_dollyPointTracker)
        return;
    _dollyPointTracker->OnChangeWaypoint.add(this, &CutsceneCamera::onWaypoint);
    _dollyPointTracker->OnCompletePath.add(this, &CutsceneCamera::onPathEnd);
}

void CutsceneCamera::onDisable() {
    if (!_dollyPointTracker)
        return;
    _dollyPointTracker->OnChangeWaypoint.remove(this, &CutsceneCamera::onWaypoint);
    _dollyPointTracker->OnCompletePath.remove(this, &CutsceneCamera::onPathEnd);
}

Routine CutsceneCamera::Initialize() {
    startFlight();
    co_await endOfFrame();
    // The player's camera goes off only after the frame in which the rig was switched on has
    // ended.
    if (cam)
        cam->setActive(false);
}

void CutsceneCamera::startFlight() {
    _root->setActive(true);
    // If the scene has no active player camera, cam keeps the value it already had.
    if (const QVL_SceneManager* scene = QVL_SceneManager::Instance(); scene && scene->activePlayerCamera)
        cam = scene->activePlayerCamera->object();
    if (_useLookAtTarget && _virtualCamera)
        _virtualCamera->lookAt = _targetTransform;
    if (_smoothStartFlag)
        startRoutine(smoothStart());
    if (QVL_MobileButtons* controls = QVL_MobileButtons::Instance())
        controls->ResetInput();
    setVisibleHud(false);
    // Takes away the speed the car has at this moment; it is not held in place during the flight.
    if (gameplayManager::instance && gameplayManager::instance->car && gameplayManager::instance->car->rigid)
        gameplayManager::instance->car->rigid->setVelocity(Vec3(0));
}

Routine CutsceneCamera::smoothStart() {
    DollyCart& cart = *_dollyPointTracker->dollyCart;
    cart.speed = _smoothStartSpeed;
    co_await seconds(_smoothStartSec);
    cart.speed = _smoothFinihSpeed;
}

// Moves the target the virtual camera looks at, rather than giving the camera a new one. Waypoints
// without an entry leave the look alone, and the first entry wins if two share an index.
void CutsceneCamera::onWaypoint(int index) {
    if (!_useLookAtTarget || !_targetTransform)
        return;
    const auto look = std::ranges::find(_lookAtObjectViaTimes, index, &LookAtObjectViaTime::WaypointIndex);
    if (look == _lookAtObjectViaTimes.end() || !look->LookAyTarget)
        return;
    const Vec3 target = look->LookAyTarget->position();
    if (_smoothTransition)
        Tween::move(*_targetTransform, target, _smoothTransitionTime);
    else
        _targetTransform->setPosition(target);
}

// A skipped flight ends without the closing delay.
void CutsceneCamera::onPathEnd() {
    if (_skip)
        CompletePath();
    else
        startRoutine(completeAfterDelay());
}

Routine CutsceneCamera::completeAfterDelay() {
    co_await seconds(_delayAfterCompletePath);
    CompletePath();
}

void CutsceneCamera::Skip() {
    // Set before the cart is moved, so that onPathEnd finds it when the tracker reports the end of
    // the path.
    _skip = true;
    if (_dollyPointTracker && _dollyPointTracker->dollyCart)
        _dollyPointTracker->dollyCart->position = 1;
}

// The event comes last, so its listeners find the player's camera and the HUD back. Deactivating
// the object also runs onDisable, which drops the tracker's handlers.
void CutsceneCamera::CompletePath() {
    if (cam)
        cam->setActive(true);
    object().setActive(false);
    setVisibleHud(true);
    InvokeCompletePathEvent();
}

// Compares scenario names, not pointers. Needs the run's ScenarioData, which Initialize tests
// first.
bool CutsceneScenarioCamera::isForRun() const {
    const std::string& name = currentRun().ScenarioData->ScenarioName;
    return std::ranges::any_of(_scenarioDatas, [&](const auto& data) { return data && data->ScenarioName == name; });
}

bool CutsceneScenarioCamera::wasShown() const {
    const std::string& name = currentRun().ScenarioData->ScenarioName;
    const auto& shown = GameContext::Instance->PlayerProgress().ScenarioCutsceneShowedDatas;
    return std::ranges::any_of(
        shown, [&](const auto& record) { return record.Level_name == name && record.Level_number == _levelNumber; });
}

// Hides the base Initialize without overriding it: called through a CutsceneCamera reference, the
// base version runs and none of these checks are made.
Routine CutsceneScenarioCamera::Initialize() {
    const bool inScenario = currentRun().ScenarioData && isForRun();
    if (_dollyPointTracker)
        _dollyPointTracker->CalculateNormalizedWaypointPositions();
    // The order matters: wasShown reads ScenarioData, so it must come after inScenario.
    const bool plays = currentRun().LevelIndex == _levelNumber && inScenario && !(_showOnce && wasShown());
    if (!plays) {
        // A flight of another level or scenario leaves quietly, without raising the event or
        // touching the flag.
        object().setActive(false);
        co_return;
    }
    _show = SessionDataManager::GetBool(ShowCutsceneKey, true);
    if (!_skipCutScene && _show) {
        startFlight();
        co_await endOfFrame();
        if (cam)
            cam->setActive(false);
        co_return;
    }
    // Passed over, but the listeners are still released. Waiting for the frame's end lets
    // components that start in this frame, such as ScenarioCutsceneCar, read the flag before it
    // goes back to true for the next time.
    co_await endOfFrame();
    SessionDataManager::SetBool(ShowCutsceneKey, true);
    object().setActive(false);
    InvokeCompletePathEvent();
}

// Has to come before Initialize, which reads both values.
void CutsceneScenarioCamera::OverrideParameters(int levelNumber, bool skipCutScene) {
    _levelNumber = levelNumber;
    _skipCutScene = skipCutScene;
}

void CutsceneScenarioCamera::CompletePath() {
    const ScenarioArgs& run = currentRun();
    // Noted before the base call, so listeners of the event already see the record. A flight
    // passed over in Initialize raises the event directly and leaves no record.
    GameContext::Instance->PlayerProgress().ScenarioCutsceneShowedDatas.push_back(
        {.Level_number = run.LevelIndex, .Level_name = run.ScenarioData ? run.ScenarioData->ScenarioName : ""});
    CutsceneCamera::CompletePath();
}

void EnableOnCompletePath::onEnable() {
    CutsceneCamera::OnCompletePathStatic.add(this, &EnableOnCompletePath::enable);
}

void EnableOnCompletePath::onDisable() {
    CutsceneCamera::OnCompletePathStatic.remove(this, &EnableOnCompletePath::enable);
}

void EnableOnCompletePath::enable() {
    if (_objToEnable)
        _objToEnable->setActive(true);
}

void ScenarioCutsceneCar::onStart() {
    // A true flag means a flight is expected, so the brain is off until release; a flag never set
    // counts as true.
    if (_carBehaviour)
        _carBehaviour->setEnabled(!SessionDataManager::GetBool(ShowCutsceneKey, true));
}

void ScenarioCutsceneCar::onEnable() {
    CutsceneCamera::OnCompletePathStatic.add(this, &ScenarioCutsceneCar::release);
}

void ScenarioCutsceneCar::onDisable() {
    CutsceneCamera::OnCompletePathStatic.remove(this, &ScenarioCutsceneCar::release);
}

void ScenarioCutsceneCar::release() {
    if (_carBehaviour)
        _carBehaviour->setEnabled(true);
}

} // namespace game
