/*
 * Serves two kinds of spawn point. SpawnPointsHolderSO looks up fixed poses by map and point, and
 * falls back on the active scene's map. SpawnPointsHolder keeps a list of live transforms and
 * finds the nearest to a position. A SpawnPointsInitializer adds its own transforms to the hub's
 * holder when enabled, and when disabled has the holder drop the destroyed ones.
 */
#include "game/state/gameplay/spawn_points.hpp"

#include "engine/core/scene.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

using namespace engine;

namespace {

// The whole scene name must match, letter case included. A scene that is not listed has no active
// map, and so no fallback pose.
constexpr std::pair<std::string_view, qtx::Scenes> scenesMapping[] = {
    {"one utah", qtx::Scenes::Utah},
    {"one gridmap", qtx::Scenes::Gridmap},
    {"one deformers scenario", qtx::Scenes::Wipeout},
    {"one stones", qtx::Scenes::Rockfall},
    {"one michigan", qtx::Scenes::Michigan},
    {"one city", qtx::Scenes::NewYork},
};

// Null without a hub, and also when the hub has no holder.
SpawnPointsHolder* hubHolder() {
    return gameplayManager::instance ? gameplayManager::instance->_spawnPointsHolder.get() : nullptr;
}

} // namespace

std::optional<qtx::Scenes> SpawnPointsHolderSO::activeMap() {
    for (const auto& [name, map] : scenesMapping)
        if (name == Scene::active().name())
            return map;
    return {};
}

const SpawnPointContainer* SpawnPointsHolderSO::GetSpawnPointContainer(qtx::Scenes scene, SpawnPoint spawnPoint) const {
    const auto map = std::ranges::find(_sceneSpawnPointContainers, scene, &SceneSpawnPointContainer::_scene);
    if (map == _sceneSpawnPointContainers.end())
        return nullptr;
    const auto point = std::ranges::find(map->_spawnPointContainers, spawnPoint, &SpawnPointContainer::_spawnPoint);
    // The pointer leads into the stored vector, so it holds only until that list is changed.
    return point != map->_spawnPointContainers.end() ? &*point : nullptr;
}

const SpawnPointContainer* SpawnPointsHolderSO::GetSpawnPointContainerFromCurrentSceneOrNull() const {
    const auto map = activeMap();
    return map ? GetSpawnPointContainer(*map, SpawnPoint::SpawnPoint0) : nullptr;
}

Vec3 SpawnPointsHolderSO::GetSpawnPosition(qtx::Scenes scene, SpawnPoint spawnPoint) const {
    return containerOrFallback(scene, spawnPoint)._position;
}

Vec3 SpawnPointsHolderSO::GetSpawnRotation(qtx::Scenes scene, SpawnPoint spawnPoint) const {
    return containerOrFallback(scene, spawnPoint)._rotation;
}

// Gives a copy, so that a default container can stand in when nothing is found. If a Michigan
// point is missing while "one utah" is active, the result is Utah's SpawnPoint0.
SpawnPointContainer SpawnPointsHolderSO::containerOrFallback(qtx::Scenes scene, SpawnPoint spawnPoint) const {
    const SpawnPointContainer* found = GetSpawnPointContainer(scene, spawnPoint);
    if (!found)
        found = GetSpawnPointContainerFromCurrentSceneOrNull();
    return found ? *found : SpawnPointContainer();
}

Transform* SpawnPointsHolder::nearestTo(Vec3 position) const {
    Transform* nearest = nullptr;
    float least = infinity;
    for (const Ref<Transform>& point : _spawnPoints) {
        // A point destroyed since the last clean-up is still in the list, as a null reference.
        if (!point)
            continue;
        // Squared lengths rank as the lengths do and need no root: 3 and 4 metres compare as 9 and
        // 16.
        if (const float squared = lengthSquared(point->position() - position); squared < least) {
            least = squared;
            nearest = point.get();
        }
    }
    return nearest;
}

void SpawnPointsHolder::CollectSpawnPoints() {
    // Replaces the whole list, so points that initializers added earlier are dropped.
    _spawnPoints.assign(transform().children().begin(), transform().children().end());
}

void SpawnPointsHolder::ClearEmptyPoints() {
    // When the scene is being taken down, the holder may have stopped before those who ask.
    if (object().isActiveInHierarchy())
        startRoutine(clearLater());
}

Routine SpawnPointsHolder::clearLater() {
    // Points destroyed during this frame may not read as null yet when the clean-up is asked for,
    // hence the wait.
    co_await endOfFrame();
    std::erase(_spawnPoints, nullptr);
}

void SpawnPointsInitializer::onEnable() {
    SpawnPointsHolder* holder = hubHolder();
    if (!holder)
        return;
    // Works on a copy, which then replaces the holder's list. New points go last, so an older one
    // wins at equal distance.
    SpawnPointsHolder::Points points = holder->SpawnPoints();
    points.insert(points.end(), _spawnPoints.begin(), _spawnPoints.end());
    std::erase(points, nullptr);
    holder->SetSpawnPoints(std::move(points));
}

void SpawnPointsInitializer::onDisable() {
    if (SpawnPointsHolder* holder = hubHolder())
        holder->ClearEmptyPoints();
}

} // namespace game
