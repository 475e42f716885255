/*
 * Puts scenery and scripted movers back when the player's attempt starts over. The components
 * record a starting position or rotation in onStart, subscribe to events in onEnable and do their
 * work in goBack, which a car reset and a car change both reach. The end of a cutscene flight
 * sends a ScenarioResetPosition home but sets a MovePositionRespawn going. AccidentScenarioCar
 * listens only to its mover's OnReset, so its flag follows the mover and not the respawn itself.
 */
#include "game/modes/scenario/pose_resets.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/modes/challenges/move_position.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/session_data_manager.hpp"

namespace game {

using namespace engine;

namespace {

// Both velocities are cleared, because a body put back while still moving would drift or spin away
// from the restored pose.
void stop(Rigidbody& body) {
    body.setVelocity(Vec3(0));
    body.setAngularVelocity(Vec3(0));
}

} // namespace

void ResetOnPlayerRespawn::onStart() {
    _startPositoin = transform().position();
}

void ResetOnPlayerRespawn::goBack() {
    transform().setPosition(_startPositoin);
}

void ResetOnPlayerRespawn::onEnable() {
    resetButton::OnResetCar.add(this, &ResetOnPlayerRespawn::goBack);
    gameplayManager::OnChangeCar.add(this, &ResetOnPlayerRespawn::onCarChanged);
}

void ResetOnPlayerRespawn::onDisable() {
    resetButton::OnResetCar.remove(this, &ResetOnPlayerRespawn::goBack);
    gameplayManager::OnChangeCar.remove(this, &ResetOnPlayerRespawn::onCarChanged);
}

void ScenarioResetPosition::onStart() {
    _startPosition = transform().position();
    _startRotation = transform().rotation();
    _rigid = object().get<Rigidbody>();
}

void ScenarioResetPosition::onEnable() {
    resetButton::OnResetCar.add(this, &ScenarioResetPosition::goBack);
    gameplayManager::OnChangeCar.add(this, &ScenarioResetPosition::onCarChanged);
    ThornsZone::OnCompleteTimer.add(this, &ScenarioResetPosition::goBack);
    CutsceneCamera::OnCompletePathStatic.add(this, &ScenarioResetPosition::goBack);
}

// Must mirror onEnable entry for entry: a subscription left behind would go on moving a disabled
// object.
void ScenarioResetPosition::onDisable() {
    resetButton::OnResetCar.remove(this, &ScenarioResetPosition::goBack);
    gameplayManager::OnChangeCar.remove(this, &ScenarioResetPosition::onCarChanged);
    ThornsZone::OnCompleteTimer.remove(this, &ScenarioResetPosition::goBack);
    CutsceneCamera::OnCompletePathStatic.remove(this, &ScenarioResetPosition::goBack);
}

void ScenarioResetPosition::goBack() {
    transform().setPosition(_startPosition);
    transform().setRotation(_startRotation);
    if (_rigid)
        stop(*_rigid);
}

void MovePositionRespawn::onStart() {
    _startRotation = transform().rotation();
    _rigid = object().get<Rigidbody>();
    // With no stored value GetBool falls back to true, so the mover is held until startMoving
    // hears that the flight is over. A stored false lets it move at once.
    if (_movePosition)
        _movePosition->move = !SessionDataManager::GetBool(ShowCutsceneKey, true);
}

void MovePositionRespawn::onEnable() {
    resetButton::OnResetCar.add(this, &MovePositionRespawn::goBack);
    ThornsZone::OnCompleteTimer.add(this, &MovePositionRespawn::goBack);
    gameplayManager::OnChangeCar.add(this, &MovePositionRespawn::onCarChanged);
    CutsceneCamera::OnCompletePathStatic.add(this, &MovePositionRespawn::startMoving);
}

void MovePositionRespawn::onDisable() {
    resetButton::OnResetCar.remove(this, &MovePositionRespawn::goBack);
    ThornsZone::OnCompleteTimer.remove(this, &MovePositionRespawn::goBack);
    gameplayManager::OnChangeCar.remove(this, &MovePositionRespawn::onCarChanged);
    CutsceneCamera::OnCompletePathStatic.remove(this, &MovePositionRespawn::startMoving);
}

void MovePositionRespawn::startMoving() {
    if (_movePosition)
        _movePosition->move = true;
}

// The position is left to the mover's own Reset; only the rotation and the velocities are restored
// here, and only if the object has a body.
void MovePositionRespawn::goBack() {
    if (_movePosition)
        _movePosition->Reset();
    if (_rigid) {
        _rigid->transform().setRotation(_startRotation);
        stop(*_rigid);
    }
}

void AccidentScenarioCar::onStart() {
    _initialRotation = transform().rotation();
}

void AccidentScenarioCar::onEnable() {
    if (_movePosition)
        _movePosition->OnReset.add(this, &AccidentScenarioCar::onMoverReset);
}

void AccidentScenarioCar::onDisable() {
    if (_movePosition)
        _movePosition->OnReset.remove(this, &AccidentScenarioCar::onMoverReset);
}

void AccidentScenarioCar::onUpdate() {
    if (_isFlipped)
        return;
    // Tilt is measured against the up axis the car started with, so a car placed on a slope does
    // not count as tilted. With the default of 90, a car tipped by 120 degrees is over, while one
    // at exactly 90 is not.
    if (angleBetween(transform().up(), _initialRotation * Axis::up) > _flipThreshold) {
        // The flag keeps SetBrake to one call per fall; onMoverReset clears it, and the car can
        // then be knocked over again.
        _isFlipped = true;
        if (_movePosition)
            _movePosition->SetBrake();
    }
}

} // namespace game
