#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"
#include "game/state/session_data.hpp"

#include <optional>
#include <vector>

namespace game {

struct SpawnPointContainer {
    SpawnPoint _spawnPoint = SpawnPoint::None;
    engine::Vec3 _position;
    engine::Vec3 _rotation; ///< Euler degrees.
};

struct SceneSpawnPointContainer {
    qtx::Scenes _scene = qtx::Scenes::None;
    std::vector<SpawnPointContainer> _spawnPointContainers;
};

/// Where the car may start on each free-roam map.
struct SpawnPointsHolderSO {
    static constexpr const char* resourcePath = "SpawnPointsHolderSO";

    std::vector<SceneSpawnPointContainer> _sceneSpawnPointContainers;

    /// Which free-roam map the active scene is, if any.
    static std::optional<qtx::Scenes> activeMap();

    // Null if there is none.
    const SpawnPointContainer* GetSpawnPointContainer(qtx::Scenes scene, SpawnPoint spawnPoint) const;
    const SpawnPointContainer* GetSpawnPointContainerFromCurrentSceneOrNull() const;

    // A point that is not listed gives the active map's first, and failing that zero.
    engine::Vec3 GetSpawnPosition(qtx::Scenes scene, SpawnPoint spawnPoint) const;
    engine::Vec3 GetSpawnRotation(qtx::Scenes scene, SpawnPoint spawnPoint) const;

private:
    SpawnPointContainer containerOrFallback(qtx::Scenes scene, SpawnPoint spawnPoint) const;
};

/// The places of a scene at which a respawn may put the car; it takes the nearest.
class SpawnPointsHolder : public engine::Component {
public:
    using Points = std::vector<engine::Ref<engine::Transform>>;

    Points _spawnPoints;

    const Points& SpawnPoints() const { return _spawnPoints; }
    /// The first of equally near ones; null if none is left.
    engine::Transform* nearestTo(engine::Vec3 position) const;

    /// Takes its object's children.
    void CollectSpawnPoints();
    void SetSpawnPoints(Points points) { _spawnPoints = std::move(points); }
    /// Forgets the points that are destroyed by the end of this frame.
    void ClearEmptyPoints();

private:
    engine::Routine clearLater();
};

/// Brings the spawn points of a piece of scenery to the hub's holder. They stay there until they are destroyed.
class SpawnPointsInitializer : public engine::Component {
public:
    SpawnPointsHolder::Points _spawnPoints;

private:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
};

} // namespace game
