/*
 * Fills lists of markers with random prefab copies, one routine per system. Each routine draws
 * markers without repeats until they run out, places a copy on each and waits as its pacing says.
 * The routines share the set of used markers, so one system can avoid those that another has
 * taken. Copies and routine handles are recorded, and clearing uses them to undo a run before the
 * next one starts.
 */
#include "game/modes/arena/spawn_systems.hpp"

#include "engine/math/random.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/camera.hpp"

#include <cmath>

using namespace engine;

void SpawnSystemManager::GenerateAllSystems() {
    ClearAllSystems();
    globallyUsedPositions.clear();
    for (SpawnSystem& system : spawnSystems)
        activeCoroutines.push_back(startRoutine(ProcessSpawnSystem(system)));
}

void SpawnSystemManager::ClearAllSystems() {
    // Routines stop first: one still waiting would otherwise go on adding copies to the lists
    // emptied below.
    for (const RoutineHandle& routine : activeCoroutines)
        routine.stop();
    activeCoroutines.clear();
    for (SpawnSystem& system : spawnSystems) {
        for (const Ref<Object>& copy : system.spawnedInstances)
            if (copy)
                copy->destroy();
        system.spawnedInstances.clear();
        for (const Ref<Object>& marker : system.positions)
            if (marker)
                marker->setActive(true);
    }
}

// The system is held by reference across the waits, so spawnSystems must not be resized while
// routines run.
Routine SpawnSystemManager::ProcessSpawnSystem(SpawnSystem& system) {
    if (system.positions.empty() || system.prefabsToSpawn.empty())
        co_return;
    std::vector<Object*> available;
    // The used set is read just once, here: markers that other systems take while this one waits
    // stay available to it.
    for (const Ref<Object>& marker : system.positions)
        if (marker && !(system.excludePreviousUsedPositions && globallyUsedPositions.contains(marker.get())))
            available.push_back(marker.get());
    int target = system.spawnCount;
    if (system.clampToPositionCount)
        target = std::min(target, static_cast<int>(available.size()));
    Random& random = Random::global();
    int batch = 0;
    for (int i = 0; i < target; ++i) {
        if (!available.empty()) {
            int index = random.range(0, static_cast<int>(available.size()));
            if (system.visibilityFilter != VisibilityFilter::Any) {
                const bool wantInView = system.visibilityFilter == VisibilityFilter::OnlyInView;
                const auto matches = [&](int at) {
                    return IsInsideCameraView(available[at]->transform().position()) == wantInView;
                };
                // Some tries for a marker that suits; failing that, the first one drawn.
                for (int attempt = 0; !matches(index) && attempt < 20 && available.size() >= 2; ++attempt) {
                    const int other = random.range(0, static_cast<int>(available.size()));
                    if (other != index && matches(other)) {
                        index = other;
                        break;
                    }
                }
            }
            Object& marker = *available[index];
            SpawnObject(system, marker);
            globallyUsedPositions.insert(&marker);
            available.erase(available.begin() + index);
        } else {
            // Reached only with clamping off. With 3 usable markers and a count of 5, the last two
            // copies go on markers drawn from the full list, where neither the exclusion nor the
            // view filter applies.
            std::vector<Object*> all;
            for (const Ref<Object>& marker : system.positions)
                if (marker)
                    all.push_back(marker.get());
            if (all.empty())
                co_return;
            SpawnObject(system, *all[random.range(0, static_cast<int>(all.size()))]);
        }
        ++batch;
        if (system.spawnAllAtOnce)
            continue;
        // With 7 copies and a pause after 3, the long pause follows the 3rd and 6th in place of
        // the short delay, and nothing follows the 7th.
        if (system.pauseAfterCount > 0 && batch >= system.pauseAfterCount) {
            batch = 0;
            co_await seconds(system.pauseDuration);
        } else if (i < target - 1) {
            co_await seconds(system.spawnDelay);
        }
    }
}

void SpawnSystemManager::SpawnObject(SpawnSystem& system, Object& marker) {
    const Prefab& prefab =
        system.prefabsToSpawn[Random::global().range(0, static_cast<int>(system.prefabsToSpawn.size()))];
    const Vec3 position = marker.transform().position() + Vec3(0, 1, 0) * system.yOffset;
    Quat rotation = marker.transform().rotation();
    if (system.randomRotation)
        rotation = CalculateRandomRotation(system, rotation);
    Object& copy = prefab.instantiate({position, rotation}, &transform());
    system.spawnedInstances.emplace_back(copy);
    if (system.replaceOriginal)
        marker.setActive(false);
}

Quat SpawnSystemManager::CalculateRandomRotation(const SpawnSystem& system, Quat rotation) {
    Random& random = Random::global();
    Vec3 added(random.range(system.minRotation.x, system.maxRotation.x),
               random.range(system.minRotation.y, system.maxRotation.y),
               random.range(system.minRotation.z, system.maxRotation.z));
    // Snapping can leave the range: with a maximum of 80 and a step of 90, a draw of 80 becomes
    // 90. A draw of 45 lies halfway and becomes 0.
    if (system.rotationStep > 0.01f)
        for (int axis = 0; axis < 3; ++axis)
            added[axis] = std::nearbyint(added[axis] / system.rotationStep) * system.rotationStep; // Halves to even.
    Vec3 euler = toEuler(rotation);
    // Brings each angle into 0 to 360 before the addition: -30 becomes 330. The second fmod is for
    // positive angles, which the added 360 would push past a full turn.
    for (int axis = 0; axis < 3; ++axis)
        euler[axis] = std::fmod(std::fmod(euler[axis], 360.f) + 360.f, 360.f);
    switch (system.rotationAxis) {
    case RotationAxis::X:
        euler.x += added.x;
        break;
    case RotationAxis::Y:
        euler.y += added.y;
        break;
    case RotationAxis::Z:
        euler.z += added.z;
        break;
    case RotationAxis::All:
        euler += added;
        break;
    }
    return fromEuler(euler);
}

bool SpawnSystemManager::IsInsideCameraView(Vec3 position) {
    const Camera* camera = Camera::main();
    // Without a camera every position counts as in view, so OnlyOutOfView finds no match and keeps
    // its first draw.
    if (!camera)
        return true;
    const Vec3 v = camera->worldToViewport(position);
    // A point behind the camera can still project into the 0 to 1 square, hence the depth test.
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}
