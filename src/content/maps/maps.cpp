/*
 * Keeps the free-roam maps in one table and registers what each of them needs: its scene, its
 * minimap preset and its start places. registerMaps walks the table for the scenes and minimaps,
 * and hands over makeSpawnTable as the maker of the spawn table, which walks the same list through
 * freeroamMaps.
 */
#include "content/maps/maps.hpp"

#include "content/maps/city/city.hpp"
#include "content/maps/deformers/deformers.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/michigan/michigan.hpp"
#include "content/maps/stones/stones.hpp"
#include "content/maps/utah/utah.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "game/state/gameplay/spawn_points.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

// Holds only a view of each map's starts. The places may be worked out at program start, as
// Michigan's are, so they must not be read before that.
constexpr FreeroamMap maps[] = {
    {gridmap::sceneName, qtx::Scenes::Gridmap, &gridmap::build, gridmap::starts, gridmap::minimap},
    {utah::sceneName, qtx::Scenes::Utah, &utah::build, utah::starts, utah::minimap},
    {michigan::sceneName, qtx::Scenes::Michigan, &michigan::build, michigan::starts, michigan::minimap},
    {city::sceneName, qtx::Scenes::NewYork, &city::build, city::starts, city::minimap},
    {stones::sceneName, qtx::Scenes::Rockfall, &stones::build, stones::starts, stones::minimap},
    {deformers::sceneName, qtx::Scenes::Wipeout, &deformers::build, deformers::starts, deformers::minimap},
};

SpawnPointsHolderSO makeSpawnTable() {
    SpawnPointsHolderSO table;
    for (const FreeroamMap& map : freeroamMaps()) {
        auto& points = table._sceneSpawnPointContainers.emplace_back(map.id)._spawnPointContainers;
        // Numbering begins again at SpawnPoint0 for each map: its first start gets that number,
        // its second the next.
        for (int number = static_cast<int>(SpawnPoint::SpawnPoint0); const Place& start : map.starts)
            points.push_back({static_cast<SpawnPoint>(number++), start.position, {0, start.heading, 0}});
    }
    return table;
}

} // namespace

std::span<const FreeroamMap> freeroamMaps() {
    return maps;
}

void registerMaps() {
    for (const FreeroamMap& map : maps) {
        Scene::define(map.sceneName, map.build);
        addMinimapPreset(map.sceneName, map.minimap);
    }
    Resources::add<SpawnPointsHolderSO>(SpawnPointsHolderSO::resourcePath, &makeSpawnTable);
}

} // namespace content
