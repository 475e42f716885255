/*
 * Times two parts of the physics: whole steps of a driving car among static boxes, and single
 * sphere-against-shape penetration queries. The queries run once through the engine's colliders
 * and once through Bullet, on the same shapes and sphere centres, which PenetrationCase builds
 * from fixed seeds. An AllocationCount made after the setup reports allocations for the steps and
 * for the engine's own queries.
 */
#include "allocation_count.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/simulation/bullet_math.hpp"
#include "engine/physics/simulation/shape.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/render/mesh.hpp"

#include <btBulletCollisionCommon.h>

namespace {

using namespace engine;

Object& placed(Vec3 position) {
    Object& object = Object::create();
    object.transform().setPosition(position);
    return object;
}

/// A car circles on open ground between rows of scenery.
void StepAmongStaticColliders(benchmark::State& state) {
    Runtime runtime;
    Time::setStepLength(0.002f);
    placed({0, -0.5f, 0}).add<BoxCollider>(Vec3(800, 1, 800));
    // Boxes come in pairs on either side of the car's ground, 40 along x and a new row every 80.
    // Box 85 has x = 85 / 2 % 40 * 6 - 120 = -108 and z = 25 + 85 / 80 * 6 = 31. At y = 1 a box of
    // side 2 stands on the ground, whose top is at 0.
    for (int i = 0; i < state.range(0); ++i)
        placed({i / 2 % 40 * 6 - 120, 1, (i % 2 * 2 - 1) * (25 + i / 80 * 6)}).add<BoxCollider>(Vec3(2));

    Object& car = placed({0, 0.5f, 0});
    car.add<Rigidbody>().setMass(1400);
    car.add<BoxCollider>(Vec3(1.7f, 0.6f, 4.2f));
    for (int i = 0; i < 4; ++i) {
        SimpleWheel& wheel = car.addChild().add<SimpleWheel>();
        // Wheels 0 and 1 are the front pair and odd ones are on the right. Only the front pair
        // steers, which makes the car circle.
        wheel.transform().setLocalPosition({i % 2 ? 0.8f : -0.8f, 0, i < 2 ? 1.35f : -1.35f});
        wheel.steerAngle = i < 2 ? 15 : 0;
        wheel.motorTorque = 40;
    }
    // Lets the car drop onto its wheels and get moving before anything is counted.
    for (int i = 0; i < 50; ++i)
        runtime.runFrame(0.1f);

    const AllocationCount allocations(state);
    // A frame is as long as the physics step set above, so an iteration covers about one step.
    for (auto _ : state)
        runtime.runFrame(0.002f);
}
BENCHMARK(StepAmongStaticColliders)->Arg(200)->Arg(2000);

// The values double as benchmark arguments and as indices into the names in PenetrationCase, so
// the order must match there, and the DenseRange calls must end at the last kind.
enum Kind { Sphere, Box, Capsule, Hull, Terrain };

/// One shape, as our collider and as Bullet's, with spheres strewn close to its surface.
struct PenetrationCase {
    static constexpr float radius = 0.2f;

    Runtime runtime;
    Collider* collider = nullptr;
    std::unique_ptr<Shape> shape;
    std::vector<Vec3> centers;

    explicit PenetrationCase(benchmark::State& state) {
        constexpr const char* names[] = {"sphere", "box", "capsule", "hull", "terrain"};
        state.SetLabel(names[state.range(0)]);
        build(static_cast<Kind>(state.range(0)));
        // With centres up to 0.3 from the surface and a radius of 0.2, some spheres overlap the
        // shape and others miss it, so both outcomes are timed.
        Random random(1);
        for (int i = 0; i < 256; ++i)
            centers.push_back(collider->closestPoint(random.onUnitSphere() * 4.f) + random.insideUnitSphere() * 0.3f);
    }

    // Makes the same solid twice, in two conventions. The colliders take full sizes and the shapes
    // half sizes: a box of side 2 becomes half extents of 1, and a capsule of height 3 and radius
    // 0.5 becomes a half length of (3 - 2 * 0.5) / 2 = 1 between its cap centres. A sphere is a
    // capsule of half length 0.
    void build(Kind kind) {
        Object& object = Object::create();
        const auto mesh = std::make_shared<Mesh>();
        if (kind == Sphere) {
            collider = &object.add<SphereCollider>(1.f);
            shape = makeCapsuleShape(1, 0);
        } else if (kind == Box) {
            collider = &object.add<BoxCollider>(Vec3(2));
            shape = makeBoxShape(Vec3(1));
        } else if (kind == Capsule) {
            collider = &object.add<CapsuleCollider>(0.5f, 3.f);
            shape = makeCapsuleShape(0.5f, 1);
        } else if (kind == Hull) {
            for (Random random(2); mesh->vertexCount() < 74;)
                mesh->editVertices().push_back(random.onUnitSphere() * Vec3(1, 0.7f, 2.2f));
            collider = &object.add<MeshCollider>(mesh, true);
            updateHullShape(shape, mesh->vertices(), Vec3(1));
        } else {
            makeTerrain(*mesh);
            collider = &object.add<MeshCollider>(mesh);
            shape = makeTriangleShape(mesh->vertices(), mesh->triangles(), Vec3(1));
        }
    }

    static void makeTerrain(Mesh& mesh) {
        constexpr int side = 64;
        std::vector<int> triangles;
        for (int i = 0; i < side * side; ++i) {
            const Vec2 place(i % side - side / 2, i / side - side / 2);
            mesh.editVertices().emplace_back(place.x, noise(place.x * 0.3f, place.y * 0.3f), place.y);
            // Vertices in the first column or row have no neighbour to the left or behind, so they
            // close no cell. Vertex 65 closes the first one, with triangles 65, 1, 64 and 64, 1,
            // 0.
            if (i % side > 0 && i >= side)
                triangles.insert(triangles.end(), {i, i - side, i - 1, i - 1, i - side, i - side - 1});
        }
        mesh.setTriangles(triangles);
    }
};

void SpherePenetration(benchmark::State& state) {
    const PenetrationCase test(state);
    const AllocationCount allocations(state);
    // Wraps from 255 to 0, so it walks round the centres with no bounds check. This holds only
    // while there are exactly 256 of them.
    std::uint8_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(test.collider->penetration(test.centers[next++], test.radius));
}
BENCHMARK(SpherePenetration)->DenseRange(Sphere, Terrain);

void SpherePenetrationByBullet(benchmark::State& state) {
    struct Deepest : btCollisionWorld::ContactResultCallback {
        // Bullet gives overlap as a negative distance, so the minimum keeps the deepest contact,
        // and a sphere that only comes near leaves 0.
        float distance = 0;

        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            return distance = std::min(distance, point.getDistance());
        }
    };

    const PenetrationCase test(state);
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btSphereShape ball(test.radius);
    btCollisionObject probe, target;
    probe.setCollisionShape(&ball);
    // The shape still belongs to the test case, which is declared first and so outlives the world
    // and both objects. Neither object is added to the world, as contactPairTest works on the pair
    // it is given.
    target.setCollisionShape(const_cast<btCollisionShape*>(&test.shape->bullet()));

    std::uint8_t next = 0;
    for (auto _ : state) {
        Deepest deepest;
        probe.getWorldTransform().setOrigin(toBullet(test.centers[next++]));
        world.contactPairTest(&probe, &target, deepest);
        benchmark::DoNotOptimize(deepest.distance);
    }
}
BENCHMARK(SpherePenetrationByBullet)->DenseRange(Sphere, Terrain);

} // namespace
