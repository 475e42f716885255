/*
 * Asks the physics for overlaps, closest points, rays and sphere casts against the same row of
 * shapes, without running the world. The fixture turns and scales the shapes so that their tops
 * share one height, and one set of expected numbers then fits them all. Individual tests change
 * layers, triggers, activity or position and expect the next query to know about it at once.
 */
#include "engine/physics/physics.hpp"
#include "support/physics_rig.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

using namespace support;

/// One collider of each kind whose top is at height 1 above x = 0, 10, 20, 30 and 40.
class Queries : public testing::Test {
protected:
    World world;
    std::vector<Collider*> shapes;

    Queries() {
        shapes = {&Object::create().add<BoxCollider>(Vec3(1)), &Object::create().add<SphereCollider>(0.5f),
                  &Object::create().add<CapsuleCollider>(0.5f, 3.f, 2),
                  &Object::create().add<MeshCollider>(boxCorners(Vec3(1)), true), &addFloor(1)};
        for (int i = 0; i < 5; ++i) {
            // The scale of 2 turns half sizes of 0.5 into 1, which puts the tops at height 1. The
            // floor is flat, so it is raised to that height instead.
            shapes[i]->transform().setLocalPose({{i * 10, i == 4 ? 1 : 0, 0}, fromEuler(0, 90, 0)});
            shapes[i]->transform().setLocalScale(Vec3(2));
        }
    }

    static Vec3 above(const Collider* shape, float height) { return {shape->transform().position().x, height, 0}; }
};

TEST_F(Queries, ASphereSinksIntoEveryShapeEvenPastItsCentre) {
    for (Collider* shape : shapes) {
        SCOPED_TRACE(shape->transform().position().x);
        // Being a trigger must not keep a collider from answering questions put to it directly.
        shape->setTrigger(true);
        // The sphere's lowest point is at 1.21 - 0.2 = 1.01, just clear of the top.
        EXPECT_FALSE(shape->penetration(above(shape, 1.21f), 0.2f));
        // At 1.15 the sphere is 0.05 deep. At 0.9 its centre is already under the surface, and the
        // depth goes on growing to 0.3 with the normal still pointing up.
        for (const float height : {1.15f, 0.9f}) {
            const Penetration found = shape->penetration(above(shape, height), 0.2f).value_or(Penetration());
            EXPECT_NEAR(found.depth, 1.2f - height, 1e-4f);
            EXPECT_THAT(found.normal, IsNear(Axis::up));
            EXPECT_THAT(found.point, IsNear(above(shape, 1)));
        }
        EXPECT_THAT(shape->closestPoint(above(shape, 5)), IsNear(above(shape, 1)));
    }
    for (const Collider* cube : {shapes[0], shapes[3]}) {
        const Vec3 edge = above(cube, 1) + Vec3(1, 0, 0);
        // Past an edge the true distance counts: (0.15, 0.15) is 0.21 away and misses a radius of
        // 0.2, though each part alone is shorter. The next offset is 0.1 long, so its normal is
        // (0.6, 0.8).
        EXPECT_FALSE(cube->penetration(edge + Vec3(0.15f, 0.15f, 0), 0.2f));
        EXPECT_THAT(cube->penetration(edge + Vec3(0.06f, 0.08f, 0), 0.2f).value().normal,
                    IsNear(Vec3(0.6f, 0.8f, 0), 1e-3f));
    }
}

TEST_F(Queries, CastsHitEveryShapeButNotFromInside) {
    for (const Collider* shape : shapes) {
        SCOPED_TRACE(shape->transform().position().x);
        // The ray starts 4 above the top and 3 to the side, so it travels 5 m. The direction is
        // not of unit length, and the distance must come out in metres all the same.
        const Ray slanted{above(shape, 5) - Vec3(0, 0, 3), {0, -4, 3}};
        const RayHit hit = Physics::raycast(slanted).value_or(RayHit());
        EXPECT_EQ(hit.collider, shape);
        EXPECT_NEAR(hit.distance, 5, 1e-3f);
        EXPECT_THAT(hit.normal, IsNear(Axis::up, 0.02f));
        EXPECT_FALSE(Physics::raycast(slanted, 4.9f));

        // The centre of the ball stops at 1 + 0.5, which is 3.5 below its start.
        const RayHit ball = Physics::sphereCast({above(shape, 5), -Axis::up}, 0.5f).value_or(RayHit());
        EXPECT_NEAR(ball.distance, 3.5f, 1e-3f);
        EXPECT_THAT(ball.point, IsNear(above(shape, 1), 1e-3f));
        // A ray that starts below the surface and a ball that already touches it report nothing.
        EXPECT_FALSE(Physics::raycast({above(shape, 0.9f), Axis::up}));
        EXPECT_FALSE(Physics::sphereCast({above(shape, 1.3f), -Axis::up}, 0.5f));
    }
}

TEST_F(Queries, MasksAndTriggersNarrowTheSearch) {
    shapes[0]->object().setLayer(5);
    shapes[1]->setTrigger(true);
    const Ray along{{-10, 0, 0}, Axis::right};
    // The ray runs along y = 0 through the shapes in order of x. The mask drops the cube, so the
    // sphere comes first; ignoring triggers drops that too and leaves the capsule.
    EXPECT_EQ(Physics::raycast(along, 99, ~layerMask(5))->collider, shapes[1]);
    EXPECT_EQ(Physics::raycast(along, 99, ~layerMask(5), Triggers::Ignore)->collider, shapes[2]);
    // The floor lies above the ray and parallel to it, which leaves four hits.
    EXPECT_EQ(Physics::raycastAll(along).size(), 4u);

    // Cube and sphere each have their near side 4 m from x = 5, at 1 and at 9.
    EXPECT_THAT(Physics::overlapSphere({5, 0, 0}, 4.1f), testing::ElementsAre(shapes[0], shapes[1]));
    EXPECT_THAT(Physics::overlapSphere({5, 0, 0}, 3.9f), testing::IsEmpty());
    // The sizes are halves: this box reaches down to 0.9 and cuts the tops, the next one ends at
    // 1.1.
    EXPECT_EQ(Physics::overlapBox({{20, 1.4f, 0}}, {30, 0.5f, 1}, ~layerMask(5)).size(), 4u);
    EXPECT_THAT(Physics::overlapBox({{20, 1.6f, 0}}, {30, 0.5f, 1}), testing::IsEmpty());
}

// Each coordinate of the uv is half the local one plus 0.5: -0.5 gives 0.25, and 0.25 gives 0.625.
TEST_F(Queries, ARayReadsTheUvOfAMesh) {
    // The floor is turned a quarter to the right and doubled, so this is its own (-0.5, 0.25).
    EXPECT_THAT(shapes[4]->raycast({{40.5f, 5, 1}, -Axis::up}).value().uv, IsNear(Vec2(0.25f, 0.625f)));
}

TEST_F(Queries, SeeAColliderAsSoonAsItIsActivatedOrMoved) {
    Object& object = shapes[0]->object();
    object.setActive(false);
    // The move happens while the object is inactive, so activation has to place the collider where
    // it is now. No frame runs in between.
    object.transform().setPosition({0, 100, 0});
    EXPECT_THAT(Physics::overlapSphere({0, 100, 0}, 1), testing::IsEmpty());
    object.setActive(true);
    EXPECT_THAT(shapes[0]->bounds().max, IsNear(Vec3(1, 101, 1)));
    object.transform().translate({0, 100, 0});
    EXPECT_EQ(Physics::overlapSphere({0, 200, 0}, 1).size(), 1u);
}

} // namespace
} // namespace engine
