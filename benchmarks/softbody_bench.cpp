/*
 * Times the soft-body work on a car body crushed at the front: solving its beams with the game's
 * solver, solving the same beams with Bullet, and bending the car's mesh round the crushed nodes.
 * CrushedNet supplies the nodes at rest, the same nodes crushed, and the beams, so that both
 * solvers get the same problem. Both make the same number of sweeps and report beams per second,
 * while the bending reports vertices per second.
 */
#include "allocation_count.hpp"
#include "content/cars/car_model.hpp"
#include "engine/render/mesh.hpp"
#include "game/softbody/net/beam_solver.hpp"
#include "game/softbody/net/beam_tables.hpp"
#include "game/softbody/skinning/node_skin.hpp"

#include <BulletSoftBody/btSoftBody.h>

namespace {

using namespace engine;

constexpr int sweeps = 5;

/// The body's 74 nodes and 566 beams, with the front third pushed in by 0.6 m.
struct CrushedNet {
    struct Beam {
        int from, to;
    };

    std::vector<Vec3> rest, crushed;
    std::vector<Beam> beams;

    CrushedNet() {
        constexpr Vec2 section[] = {{-0.85f, 0.25f}, {-0.85f, 0.8f}, {-0.55f, 1.2f}, {0, 1.3f},
                                    {0.55f, 1.2f},   {0.85f, 0.8f},  {0.85f, 0.25f}};
        // Row 4 is the middle of the car, so rows 0 to 8 run from z = -2.2 to 2.2.
        const auto rowZ = [](int row) { return 0.55f * static_cast<float>(row - 4); };
        // Slots must follow the numbering of the beam tables used below. Slots 0 to 48 are rows 0
        // to 6 of seven nodes each: slot 10 is section point 3 of row 1, at z = -1.65.
        for (int slot = 0; slot < 49; ++slot)
            rest.emplace_back(section[slot % 7], rowZ(slot / 7));
        // Slots 49 to 62 are the two front rows, numbered line by line and not row by row.
        for (const int line : {3, 4, 5, 6, 2, 1, 0})
            for (const int row : {7, 8})
                rest.emplace_back(section[line], rowZ(row));
        // Slots 63 to 73 run along the middle of the floor. The first and last take the z of rows
        // 0 and 8 but sit higher, at 0.8.
        for (int row = -1; row <= 9; ++row)
            rest.emplace_back(0, row < 0 || row > 8 ? 0.8f : 0.25f, rowZ(clampInt(row, 0, 8)));
        // The push grows from nothing at z = 0.7 to the full 0.6 at 2.2: a node of row 6, at z =
        // 1.1, moves back by 0.6 * 0.4 / 1.5 = 0.16.
        for (const Vec3 node : rest)
            crushed.push_back(node - Axis::forward * 0.6f * inverseLerp(0.7f, 2.2f, node.z));

        game::BeamTable table = game::gridBeams(7, 49);
        // The grid covers just the first 49 slots, and the additions are appended to later slots
        // too, so the table must first have an entry for each node.
        table.resize(rest.size());
        for (const auto& additions : {game::bodyNoseBeams(), game::bodyFloorBeams()})
            for (const auto& [slot, joinedTo] : additions)
                table[slot].insert(table[slot].end(), joinedTo.begin(), joinedTo.end());
        for (int slot = 0; slot < std::ssize(table); ++slot)
            for (const int other : table[slot])
                beams.push_back({slot, other});
    }
};

void CrushedBodySolver(benchmark::State& state) {
    const CrushedNet net;
    game::collisionJob solver;
    // Lengths come from the net at rest, so the crushed nodes start with strained beams for the
    // solver to work on.
    for (const auto [from, to] : net.beams)
        solver.addBeam(from, to, distance(net.rest[from], net.rest[to]));
    solver.configure({.TOLERANCE = 0.1f, .f1 = 0.01f});

    std::vector<Vec3> nodes = net.crushed;
    {
        // The block ends the count straight after the loop.
        const AllocationCount allocations(state);
        for (auto _ : state) {
            // Execute changes the nodes, so each iteration starts again from the crushed net. The
            // copy has the same size and reuses the vector's storage, so it adds no allocations to
            // the count.
            nodes = net.crushed;
            benchmark::DoNotOptimize(solver.Execute(nodes, sweeps));
        }
    }
    // An item is one beam in one sweep, so an iteration makes 5 * 566 = 2830.
    state.SetItemsProcessed(state.iterations() * sweeps * std::ssize(net.beams));
}
BENCHMARK(CrushedBodySolver);

void CrushedBodySolverByBullet(benchmark::State& state) {
    const CrushedNet net;
    const auto toBullet = [](Vec3 v) { return btVector3(v.x, v.y, v.z); };
    std::vector<btVector3> places;
    std::ranges::transform(net.rest, std::back_inserter(places), toBullet);
    const std::vector<btScalar> masses(places.size(), 1);
    btSoftBodyWorldInfo world;
    btSoftBody body(&world, static_cast<int>(places.size()), places.data(), masses.data());
    body.m_materials[0]->m_kLST = 0.01f;
    for (const auto [from, to] : net.beams)
        body.appendLink(from, to);
    // Works out the links' rest lengths and stiffness terms from the present nodes and material,
    // so it has to follow both and come before the nodes are crushed.
    body.updateConstants();

    for (auto _ : state) {
        for (int i = 0; i < body.m_nodes.size(); ++i)
            body.m_nodes[i].m_x = toBullet(net.crushed[i]);
        // Calls Bullet's link pass alone, without the rest of a soft-body step, to match what the
        // other solver is timed on.
        for (int sweep = 0; sweep < sweeps; ++sweep)
            btSoftBody::PSolve_Links(&body, 1, 0);
    }
    state.SetItemsProcessed(state.iterations() * sweeps * std::ssize(net.beams));
}
BENCHMARK(CrushedBodySolverByBullet);

/// The first car's body, bent round the crushed net and written back with its normals, as a skinner does each frame.
void BendCrushedBody(benchmark::State& state) {
    const CrushedNet net;
    // A copy, so writing bent vertices leaves the car model's own mesh as it was.
    engine::Mesh mesh = *content::carModel(0)->part("body").mesh;
    game::NodeSkin skin(mesh, net.rest, 5, 0.008f);
    {
        const AllocationCount allocations(state);
        for (auto _ : state) {
            // The skin was bound to the net at rest, and bending comes first because the two
            // writes put its outcome into the mesh.
            skin.bend(net.crushed, 1);
            skin.writeVertices(mesh);
            skin.writeNormals(mesh);
        }
    }
    state.SetItemsProcessed(state.iterations() * mesh.vertexCount());
}
BENCHMARK(BendCrushedBody)->Unit(benchmark::kMicrosecond);

} // namespace
