/*
 * Keeps a point's busy flag, set by claims and by a physics probe repeated every few frames. Once
 * the flag is up, the frame update counts out the minimum busy time and clears the flag when the
 * box is found empty.
 */
#include "game/modes/arena/spawn_point.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game::arena {

using namespace engine;

void SpawnPoint::IsBusy(bool busy) {
    _isBuisy = busy;
    OnSetBuisy.raise();
}

Vec3 SpawnPoint::GetPoint() {
    IsBusy(true);
    return transform().position();
}

void SpawnPoint::SetParameters() {
    auto& box = object().getOrAdd<BoxCollider>();
    box.setSize(_boxColliderSize);
    box.setTrigger(true);
    object().getOrAdd<Rigidbody>().setKinematic(true);
}

void SpawnPoint::SetBuisyTemp() {
    startRoutine(SetBuisyTempCoroutine());
}

Routine SpawnPoint::SetBuisyTempCoroutine() {
    _isBuisy = true;
    co_await seconds(1);
    _isBuisy = false;
}

void SpawnPoint::onUpdate() {
    // Between probes the last result stands, so a car's arrival or departure may be noticed a few
    // frames late.
    if (_ticks == probeEvery) {
        // The probed box is twice the trigger on each axis, so that a car beside the point also keeps it busy.
        colliders =
            Physics::overlapBox({transform().position(), {}}, _boxColliderSize, ~_ignoreLayer, Triggers::Ignore);
        _ticks = 1;
    } else {
        ++_ticks;
    }
    _isCollision = colliders && !colliders->empty();
    if (!_isBuisy) {
        if (_isCollision)
            IsBusy(true);
        return;
    }
    countBusyTime(_isCollision);
}

void SpawnPoint::countBusyTime(bool occupied) {
    // Occupancy matters only once the minimum is over: with 3 seconds, a car that leaves after 1
    // still keeps the point busy until 3.
    if (_timer < _isBuisyTimer) {
        _timer += Time::delta();
        return;
    }
    if (occupied)
        return;
    IsBusy(false);
    _timer = 0;
}

} // namespace game::arena
