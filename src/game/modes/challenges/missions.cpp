/*
 * Raises an event when a car enters a mission's trigger and another when it leaves. _carInTrigger
 * pairs them, so further colliders of a car already inside raise nothing.
 */
#include "game/modes/challenges/missions.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "framework/utils/reliable_on_trigger_exit.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

// Lets MissionData return a valid reference when no data is set.
const missionMarker::Data noMission;

// The collider may sit deep in the car's hierarchy, so the search climbs to the root, where the
// car controller has to be.
bool isCar(const Collider& collider) {
    const Transform* root = &collider.transform();
    while (root->parent())
        root = root->parent();
    return root->object().get<QVL_CarControllerV3>() != nullptr;
}

} // namespace

const missionMarker::Data& missionMarker::MissionData() const {
    return _missionData ? *_missionData : noMission;
}

void missionMarker::onTriggerEnter(Collider& other) {
    if (_carInTrigger || !isCar(other))
        return;
    qtx::ReliableOnTriggerExit::NotifyTriggerEnter(other, *this, {this, &missionMarker::carLeft});
    _carInTrigger = true;
    OnEnterMission.raise(MissionData());
}

void missionMarker::onTriggerExit(Collider& other) {
    if (_carInTrigger && isCar(other))
        carLeft(other);
}

void missionMarker::carLeft(Ref<Collider> other) {
    // Both onTriggerExit and the callback registered on entry lead here, and the flag lets just
    // the first one raise the event.
    if (!_carInTrigger)
        return;
    qtx::ReliableOnTriggerExit::NotifyTriggerExit(other, *this);
    _carInTrigger = false;
    OnExitMission.raise(MissionData());
}

} // namespace game
