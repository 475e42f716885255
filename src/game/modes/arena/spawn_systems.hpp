#pragma once

#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

#include <set>
#include <string>
#include <vector>

/// Dresses a map when it starts: each of its systems puts copies of random templates on random marker objects, all at
/// once or paced. Disabling it takes every copy away and shows the markers again.
class SpawnSystemManager : public engine::Component {
public:
    enum class RotationAxis { X, Y, Z, All };
    enum class VisibilityFilter { Any, OnlyInView, OnlyOutOfView };

    struct SpawnSystem {
        std::string systemName = "New System";
        std::vector<engine::Ref<engine::Object>> positions; ///< Markers, where copies go.
        std::vector<engine::Prefab> prefabsToSpawn;
        int spawnCount = 0;
        bool clampToPositionCount = true; ///< Never more copies than usable markers.
        bool randomRotation = false;
        RotationAxis rotationAxis = RotationAxis::Y;
        engine::Vec3 minRotation{}, maxRotation{}; ///< Degrees.
        float rotationStep = 0;                    ///< Above 0.01, random angles snap to multiples of it.
        float yOffset = 0;                         ///< Metres up from the marker.
        bool replaceOriginal = true;               ///< Hides a marker once a copy stands on it.
        bool spawnAllAtOnce = true;
        float spawnDelay = 0.5f;
        int pauseAfterCount = 0; ///< 0: never.
        float pauseDuration = 2;
        VisibilityFilter visibilityFilter = VisibilityFilter::Any;
        bool excludePreviousUsedPositions = false;
        std::vector<engine::Ref<engine::Object>> spawnedInstances;
    };

    std::vector<SpawnSystem> spawnSystems;

    void GenerateAllSystems();
    void ClearAllSystems();

    static engine::Quat CalculateRandomRotation(const SpawnSystem& system, engine::Quat rotation);
    static bool IsInsideCameraView(engine::Vec3 position);

private:
    void onStart() override { GenerateAllSystems(); }
    void onDisable() override { ClearAllSystems(); }

    engine::Routine ProcessSpawnSystem(SpawnSystem& system);
    void SpawnObject(SpawnSystem& system, engine::Object& marker);

    std::set<const engine::Object*> globallyUsedPositions;
    std::vector<engine::RoutineHandle> activeCoroutines;
};
