/*
 * Checks the detailed and far versions of terrain, office blocks, guard rails and mud. Each test
 * builds one piece in an empty world, finds the fine renderer on its object and the coarse one on
 * the child called From afar, and compares triangles and size. It then asks both renderers about
 * the same viewpoints, where one must be shown and the other hidden.
 */
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/mud.hpp"
#include "content/maps/kit/roads.hpp"
#include "content/maps/kit/terrain.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/static_batch.hpp"
#include "support/world.hpp"

#include <set>

namespace content {
namespace {

using namespace engine;

/// The ground that a mesh's triangles cover, seen from above.
float areaFromAbove(const Mesh& mesh) {
    // Half the cross product of two sides in x and z. Since its size is added whatever the
    // winding, an overlap makes the sum too large and a hole makes it too small. Corners (0, 0),
    // (2, 0) and (0, 2) give 2.
    float area = 0;
    const std::vector<int>& corners = mesh.triangles();
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        const Vec3 a = mesh.vertices()[corners[i]], b = mesh.vertices()[corners[i + 1]],
                   c = mesh.vertices()[corners[i + 2]];
        area += std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
    }
    return area;
}

// Exact comparison works here because the tile's sides lie at 0 and 64, which floats hold exactly.
// The set drops repeated points, and heights are left out.
std::set<std::pair<float, float>> pointsOnTheEdge(const Mesh& mesh, float side) {
    std::set<std::pair<float, float>> points;
    for (const Vec3 vertex : mesh.vertices())
        if (vertex.x == 0 || vertex.z == 0 || vertex.x == side || vertex.z == side)
            points.insert({vertex.x, vertex.z});
    return points;
}

TEST(TerrainKit, FarTilesDrawEveryOtherLineButKeepTheirEdgesWhole) {
    support::World world;
    constexpr float side = 64;
    const Terrain land({.extent = {{0, 0}, {side, side}}, .detailed = {{0, 0}, {side, side}}, .fineCell = 2},
                       [](Vec2 ground) { return 3 * std::sin(ground.x / 5) * std::cos(ground.y / 7); });
    Object& map = Object::create("Map");
    land.addTo(map, {}, [](Vec3, float) { return GroundCover{}; });

    const MeshRenderer& fine = map.transform().find("Terrain")->object().require<MeshRenderer>();
    const MeshRenderer& coarse = map.transform().find("Terrain")->find("From afar")->object().require<MeshRenderer>();
    const Mesh& near = *fine.drawnMesh();
    const Mesh& afar = *coarse.drawnMesh();
    // A side of 64 m in cells of 2 m is 32 cells, so 2048 triangles.
    EXPECT_EQ(near.triangleCount(), 32 * 32 * 2);
    // 14 x 14 inner cells of two triangles, and 60 on the edges: fans of five triangles, or six in a corner.
    EXPECT_EQ(afar.triangleCount(), 14 * 14 * 2 + 56 * 5 + 4 * 6);
    // From afar the cells are 4 m, 16 to a side: 392 triangles inside, 280 along the edges and 24
    // in the corners make 696, about a third of the fine tile.
    EXPECT_FLOAT_EQ(areaFromAbove(near), side * side);
    EXPECT_FLOAT_EQ(areaFromAbove(afar), side * side) << "no holes and no overlaps";
    EXPECT_EQ(pointsOnTheEdge(afar, side), pointsOnTheEdge(near, side)) << "it meets a fine neighbour without a crack";
    for (const Vec3 up : afar.normals())
        EXPECT_GT(up.y, 0) << "it faces the sky";

    // Distances go to the nearest point of the tile, and are scaled by the quality's reach.
    const auto shown = [&](float x) { return std::pair(fine.isShownFrom({x, 0, 10}), coarse.isShownFrom({x, 0, 10})); };
    // The first viewpoint is inside the tile, at distance 0. The next two are 650 m and 750 m from
    // its far side, so the change falls between those, and the last shows that the coarse tile has
    // no far limit within 5 km.
    EXPECT_EQ(shown(32), std::pair(true, false));
    EXPECT_EQ(shown(side + 650), std::pair(true, false));
    EXPECT_EQ(shown(side + 750), std::pair(false, true));
    EXPECT_EQ(shown(-5000), std::pair(false, true));
}

TEST(BuildingKit, OfficeBlocksDropTheirWindowFramesFromAfar) {
    support::World world;
    Object& map = Object::create("Map");
    addOfficeBlock(map, {{0, 0, 0}}, {40, 18, 20}, Livery::blue);

    const Object& block = map.transform().find("Office block")->object();
    const MeshRenderer& fine = block.require<MeshRenderer>();
    const MeshRenderer& coarse = block.transform().find("From afar")->object().require<MeshRenderer>();
    // The far block must have less than a quarter of the triangles, or it would hardly be worth a
    // second mesh.
    EXPECT_LT(coarse.drawnMesh()->triangleCount() * 4, fine.drawnMesh()->triangleCount());
    // The same bulk: only the frames, 15 cm proud of the glass, are gone.
    EXPECT_LT(maxComponent(abs(coarse.bounds().size() - fine.bounds().size())), 0.4f);
    // Matching counts mean that the far mesh still has one part for each material, so the look
    // does not change at the switch.
    EXPECT_EQ(coarse.materials().size(), fine.materials().size()) << "the same stuff and colours";

    const auto shown = [&](float z) { return std::pair(fine.isShownFrom({0, 2, z}), coarse.isShownFrom({0, 2, z})); };
    EXPECT_EQ(shown(-100), std::pair(true, false));
    EXPECT_EQ(shown(-200), std::pair(false, true));
    EXPECT_EQ(shown(-3000), std::pair(false, true));
}

TEST(RoadKit, GuardRailsDropTheirPostsFromAfarByTheDistanceToTheirNearestPart) {
    support::World world;
    Object& map = Object::create("Map");
    addGuardRail(map, Route::straight({{0, 0, 0}}, 100), Side::Right);

    const Object& rail = map.transform().find("Guard rail")->object();
    const MeshRenderer& fine = rail.require<MeshRenderer>();
    const MeshRenderer& coarse = rail.transform().find("From afar")->object().require<MeshRenderer>();
    EXPECT_LT(coarse.drawnMesh()->triangleCount() * 2, fine.drawnMesh()->triangleCount());
    // The rail's object stands at its start: from beyond its end, it is the end that counts.
    const auto shown = [&](float z) { return std::pair(fine.isShownFrom({0, 1, z}), coarse.isShownFrom({0, 1, z})); };
    // At z = 200 the viewer is 200 m from the rail's start but 100 m from its end, and still sees
    // the posts. At 300 the end is 200 m off, and they are gone.
    EXPECT_EQ(shown(200), std::pair(true, false));
    EXPECT_EQ(shown(300), std::pair(false, true));
}

TEST(MudKit, ShowsItsRutsNearAndAPlainerGridFromAfarAndIsNeverMergedWithTheScenery) {
    support::World world;
    Object& scenery = Object::create("Scenery");
    addMudPatch(scenery, {{0, 0, 0}}, {8, 8});
    // Comes after the patch is added, so that the merge has the chance to take it. A merged patch
    // would have its own renderer switched off, and ruts made in its mesh would not be seen.
    batchStatic(scenery);

    const Object& patch = scenery.transform().find("Mud")->object();
    const MeshRenderer& rutted = patch.require<MeshRenderer>();
    const MeshRenderer& afar = patch.transform().find("From afar")->object().require<MeshRenderer>();
    EXPECT_TRUE(rutted.isEnabled()) << "the ruts are made in its own mesh";
    EXPECT_LT(afar.drawnMesh()->triangleCount() * 10, rutted.drawnMesh()->triangleCount());
    EXPECT_LT(maxComponent(abs(afar.bounds().size() - rutted.bounds().size())), 0.3f);
    // The patch changes over between 40 m and 90 m, far nearer than the terrain does.
    EXPECT_EQ(std::pair(rutted.isShownFrom({0, 2, -40}), afar.isShownFrom({0, 2, -40})), std::pair(true, false));
    EXPECT_EQ(std::pair(rutted.isShownFrom({0, 2, -90}), afar.isShownFrom({0, 2, -90})), std::pair(false, true));
}

} // namespace
} // namespace content
