/*
 * Times the contact search between soft-body nodes and level triangles in four ways: brute force,
 * octree queries on one thread, the scheduled job and a compute kernel. Each benchmark builds its
 * own LightScene, whose fixed seed gives all four the same triangles and nodes. The kernel is
 * first checked against the job's results, and is timed only if the two agree.
 */
#include "content/maps/kit/deformers.hpp"
#include "engine/core/runtime.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/mesh.hpp"
#include "game/softbody/light/collision_check_one.hpp"
#include "game/softbody/light/light_collision.hpp"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

using namespace engine;

/// A level of 4,000 scattered triangles in its tree, and a car's worth of nodes near them.
struct LightScene {
    static constexpr int triangleCount = 4000;
    static constexpr int nodeCount = 160;

    Runtime runtime;
    game::octreeHolderNative* tree = nullptr;
    std::vector<Vec3> nodes, results, forces, points;

    LightScene() {
        Random random(3);
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        for (int t = 0; t < triangleCount; ++t) {
            // Centres fill a cube of 60 a side about the origin: a random value of 0.75 lands at
            // (0.75 - 0.5) * 60 = 15.
            const Vec3 centre = (Vec3(random.value(), random.value(), random.value()) - 0.5f) * 60.f;
            for (int k = 0; k < 3; ++k) {
                // The index is taken before the vertex is added, so it names the slot about to be
                // filled. No vertex is shared, which leaves the corners of triangle t at 3t, 3t +
                // 1 and 3t + 2; the choice of nodes below relies on that.
                indices.push_back(std::ssize(vertices));
                vertices.push_back(centre + random.insideUnitSphere() * 1.5f);
            }
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices(vertices);
        mesh->setTriangles(indices);
        assemble([&] {
            Object& level = Object::create("Level");
            level.add<MeshCollider>(mesh);
            tree = &content::addLightCollision(level);
        });
        for (int i = 0; i < nodeCount; ++i) {
            const int t = random.range(0, triangleCount);
            const Vec3 a = vertices[3 * t], b = vertices[3 * t + 1], c = vertices[3 * t + 2];
            // Within 0.25 of a triangle's centroid, so the nodes lie where contacts are likely and
            // the search has real work to do.
            nodes.push_back((a + b + c) / 3.f + random.insideUnitSphere() * 0.25f);
        }
        results.resize(nodes.size());
        forces.resize(nodes.size());
        points.resize(nodes.size());
    }

    // The job writes into this scene's vectors, where the benchmarks read the results afterwards.
    // The scene must therefore outlive the job, and its vectors must keep their size.
    game::testOcTreeCollision job() {
        return {.controlPoints = nodes,
                .tree = game::OctreeArrays::of(*tree),
                .rigidUp = Axis::up,
                .rigidRight = Axis::right,
                .rigidVelNorm = Axis::forward,
                .rigidVelMagnitude = 10,
                .resultControlPoints = results,
                .forceDirs = forces,
                .forceP = points};
    }
};

/// Each node against every triangle, as a yardstick for the tree.
void LightCollisionBruteForce(benchmark::State& state) {
    LightScene scene;
    const game::OctreeArrays all = game::OctreeArrays::of(*scene.tree);
    std::vector<int> every(LightScene::triangleCount);
    std::iota(every.begin(), every.end(), 0);
    // The list 0, 1, ... 3999 replaces the tree's own triangle ids, so the one range from 0 to
    // triangleCount covers each triangle exactly once and no leaf is looked up.
    const game::OctreeArrays flat{all.nodes, all.worldVertices, all.triangles, every};
    for (auto _ : state)
        for (const Vec3 node : scene.nodes)
            benchmark::DoNotOptimize(game::triangleContact(flat, node, 0, LightScene::triangleCount, 0.2f));
}
BENCHMARK(LightCollisionBruteForce)->Unit(benchmark::kMicrosecond);

/// The tree's leaf search and contact for each node, on this thread.
void LightCollisionOctreeQueries(benchmark::State& state) {
    LightScene scene;
    const game::testOcTreeCollision job = scene.job();
    for (auto _ : state)
        for (int i = 0; i < LightScene::nodeCount; ++i)
            job.Execute(i);
    benchmark::DoNotOptimize(scene.results.data());
}
BENCHMARK(LightCollisionOctreeQueries)->Unit(benchmark::kMicrosecond);

/// The job as the collision tick runs it, on the workers.
void LightCollisionJob(benchmark::State& state) {
    LightScene scene;
    const game::testOcTreeCollision job = scene.job();
    for (auto _ : state)
        job.Schedule();
    benchmark::DoNotOptimize(scene.results.data());
}
// Measured in real time, because the CPU time of this thread would miss what the workers do.
BENCHMARK(LightCollisionJob)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// The same on the graphics device, with the upload of the nodes and the read-back of the results.
void LightCollisionKernel(benchmark::State& state) {
    // Declared before the scene, so it is destroyed after the scene and its runtime.
    Window window({.offscreen = true});
    LightScene scene;
    Graphics::start();
    if (!ComputeShader::isSupported()) {
        // SkipWithError only marks the run as failed; the return is what leaves the function.
        state.SkipWithError("This device cannot run compute kernels");
        return;
    }
    game::collisionCheckOne* checker = nullptr;
    assemble([&] { checker = &Object::create("Checker").add<game::collisionCheckOne>(); });
    // The kernel gets the same tree arrays as the job, and they are in place before init() is
    // called.
    checker->nodes = scene.tree->nodes;
    checker->worldVertices = scene.tree->worldVertices;
    checker->triangles = scene.tree->triangles;
    checker->trianglesIds = scene.tree->trianglesIds;
    checker->sPos = scene.nodes;
    checker->init();
    // The same speed as in LightScene::job(), since the two results are compared below.
    checker->rigidVelMagnitude = 10;
    // The kernel must give what the job gives, or there is nothing to time.
    scene.job().Schedule();
    checker->sPos = scene.nodes;
    int moved = 0;
    if (!checker->Tick()) {
        state.SkipWithError("The kernel did not run");
        return;
    }
    for (int i = 0; i < LightScene::nodeCount; ++i)
        if (scene.results[i] != scene.nodes[i]) {
            // A result that differs from its starting node was pushed by a contact. For such a
            // node the kernel has to land within 1e-4 of the job, which leaves room for rounding
            // on the device.
            ++moved;
            if (distance(checker->sPos[i], scene.results[i]) > 1e-4f) {
                state.SkipWithError("The kernel and the job disagree");
                return;
            }
        }
    // Shows how many of the 160 nodes the comparison rested on.
    state.counters["moved"] = moved;
    for (auto _ : state) {
        // Tick leaves the moved nodes in sPos, so they are put back each time. Otherwise later
        // iterations would time nodes that had already been pushed out of contact.
        checker->sPos = scene.nodes;
        benchmark::DoNotOptimize(checker->Tick());
    }
}
BENCHMARK(LightCollisionKernel)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
