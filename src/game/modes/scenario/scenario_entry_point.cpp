/*
 * Starts a scenario level from the run's arguments in the session data, which must be set before
 * the scene starts. The base start hands over the car, opens the level with its title, switches
 * the content and then picks and starts the intro flight. When no flight is active, it raises the
 * end-of-flight event itself, so that whatever waits for it can go on. The speed variant adds its
 * detectors after these steps, while the accident variant does its own work before them.
 */
#include "game/modes/scenario/scenario_entry_point.hpp"

#include "engine/core/object.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/modes/scenario/road_watchers.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_content.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/scenario/speed_camera.hpp"
#include "game/progress/time_limited_events.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

Ref<QVL_CarControllerV3> hubCar() {
    return gameplayManager::instance ? gameplayManager::instance->car : Ref<QVL_CarControllerV3>();
}

} // namespace

void ScenarioEntryPoint::startLevel() {
    const std::shared_ptr<ScenarioArgs> args = GameContext::Instance->SessionData.ScenarioArgs;
    if (_respawnHelper)
        _respawnHelper->_car = hubCar();
    if (_scenarioProgressController)
        _scenarioProgressController->Initialize(*args);
    switchContent(*args);
    _activeCutsceneScenarioCamera = GetCutsceneScenarioCamera(*args);
    startFlight();
}

void ScenarioEntryPoint::switchContent(const ScenarioArgs& args) {
    // An event's run has its own order of levels, which switches the content.
    if (args.TimeLimitedEvent)
        return;
    // The switcher may turn objects on as well as off, the disabler only off. Running the disabler
    // second lets it have the last word on an object that both list.
    if (_scenarioContentSwitcher)
        _scenarioContentSwitcher->Initialize(args.LevelIndex);
    if (_scenarioContentDisabler)
        _scenarioContentDisabler->Initialize(args.LevelIndex);
}

void ScenarioEntryPoint::startFlight() {
    if (_activeCutsceneScenarioCamera)
        startRoutine(_activeCutsceneScenarioCamera->Initialize());
    // Bots and movers wait for the end of a flight: a level without one, or whose flight was passed over, must still
    // let them go.
    const bool isFlying = _activeCutsceneScenarioCamera && _activeCutsceneScenarioCamera->object().isActive();
    // The flight's object is looked at after the flight was started, so one that is inactive by
    // then counts as no flight.
    if (!isFlying)
        startRoutine(releaseWaitersAtEndOfFrame());
}

Routine ScenarioEntryPoint::releaseWaitersAtEndOfFrame() {
    // Waiting for the end of the frame lets components that subscribe during this frame's starts
    // still hear the event.
    co_await endOfFrame();
    CutsceneCamera::InvokeCompletePathEvent();
}

Ref<CutsceneScenarioCamera> ScenarioEntryPoint::GetCutsceneScenarioCamera(const ScenarioArgs& scenarioArgs) {
    const std::string& name = scenarioArgs.ScenarioData ? scenarioArgs.ScenarioData->ScenarioName : std::string();
    const bool inScenario =
        std::ranges::any_of(_scenarioDatas, [&](const auto& data) { return data && data->ScenarioName == name; });
    Ref<CutsceneScenarioCamera> chosen;
    for (const Ref<CutsceneScenarioCamera>& camera : _cutsceneScenarioCameras) {
        if (!camera)
            continue;
        // A later match replaces an earlier one. For level 3 with cameras numbered 2, 3 and 5, the
        // second is chosen and the other two are switched off; for a scenario that is not in the
        // list, none is chosen.
        if (inScenario && camera->LevelNumber() == scenarioArgs.LevelIndex)
            chosen = camera;
        else
            camera->object().setActive(false);
    }
    return chosen;
}

void ScenarioEntryPoint::FindCutsceneScenarioCameras() {
    _cutsceneScenarioCameras.clear();
    // Inactive flights must be included, because choosing a camera switches others off and a plain
    // search could miss them.
    for (CutsceneScenarioCamera* camera : Object::findAll<CutsceneScenarioCamera>(Inactive::Include))
        _cutsceneScenarioCameras.emplace_back(*camera);
}

void SpeedScenarioEntryPoint::startLevel() {
    ScenarioEntryPoint::startLevel();
    const Ref<QVL_CarControllerV3> car = hubCar();
    if (_maxSpeedDetector)
        _maxSpeedDetector->_car = car;
    // This detector takes the car by reference, so it is left alone when there is no car; the
    // other one simply receives the empty reference.
    if (_accelerationDetector && car)
        _accelerationDetector->Initialize(*car);
}

void AccidentScenarioEntryPoint::startLevel() {
    // This must come before the base start, which reads the level index from the same arguments
    // for the title, the content and the flight. A level picked afterwards would come too late for
    // all three.
    if (_crazyDriverLevelsOrderChanger)
        _crazyDriverLevelsOrderChanger->Initialize(*GameContext::Instance->SessionData.ScenarioArgs);
    ScenarioEntryPoint::startLevel();
}

} // namespace game
