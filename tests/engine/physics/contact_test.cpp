/*
 * Checks that boxes and convex hulls slide, rest and stop properly on triangle meshes and very
 * large boxes. Each scene is built from a height profile or a block, bodies are given velocities,
 * the world runs for some seconds, and the final positions are compared with hand calculations.
 * The suite is instantiated with the step lengths of bothSteps, so an expectation must hold at
 * each of them.
 */
#include "engine/math/random.hpp"
#include "support/physics_rig.hpp"
#include "support/stepped_world.hpp"

namespace engine {
namespace {

using namespace support;

/// A strip 20 m wide that runs along z through the points of a profile, each a z and a height.
Collider& addStrip(const std::vector<Vec2>& profile) {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    for (const Vec2 point : profile) {
        // Each point adds a left and a right vertex. From the second point on, two triangles join
        // the new pair to the one before: with next = 2 they are 0, 2, 3 and 0, 3, 1, clockwise
        // seen from above when z increases.
        if (const int next = static_cast<int>(vertices.size()); next > 0)
            triangles.insert(triangles.end(), {next - 2, next, next + 1, next - 2, next + 1, next - 1});
        vertices.insert(vertices.end(), {{-10, point.y, point.x}, {10, point.y, point.x}});
    }
    const auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(vertices);
    mesh->setTriangles(triangles);
    return Object::create("Strip").add<MeshCollider>(mesh);
}

Rigidbody& addHull(Vec3 position, Vec3 size = {1.8f, 1, 4}) {
    Object& hull = Object::create("Hull");
    hull.transform().setPosition(position);
    hull.add<MeshCollider>(boxCorners(size), true);
    return hull.add<Rigidbody>();
}

using Contacts = AtEachStep;
INSTANTIATE_TEST_SUITE_P(, Contacts, bothSteps(), stepName);

TEST_P(Contacts, BodiesSlideLevelOverSeamsAndHugeBoxesAlsoWithTheirSeparationZeroed) {
    std::vector<Vec2> profile;
    // A point for every metre puts a seam across the path at each one, where a body could catch.
    for (float z = -5; z < 50; ++z)
        profile.emplace_back(z, 0);
    addStrip(profile);
    // The huge box reaches from x = 20 to 2020 with its top at 0, so the hulls at 50 and 56 slide
    // on it while the others use the strip.
    addBlock({1020, -0.5f, 0}, {2000, 1, 2000});

    std::vector<Rigidbody*> bodies{&addCrate({-6, 0.5f, 0}, {1.8f, 1, 4})};
    for (const float x : {0.f, 50.f}) {
        bodies.push_back(&addHull({x, 0.51f, 0}));
        bodies.push_back(&addHull({x + 6, 0.51f, 0}));
        // Every second hull claims that its contacts have no gap and no depth, and it must still
        // slide like the rest.
        bodies.back()->colliders()[0]->modifyContacts.add([](Collider&, std::span<Contact> contacts) {
            for (Contact& contact : contacts)
                contact.separation = 0;
        });
    }
    for (Rigidbody* body : bodies)
        body->setVelocity({0, 0, 20});
    world.run(4s);

    for (const Rigidbody* body : bodies) {
        SCOPED_TRACE(body->transform().position().x);
        // The braking distance is v² / (2 * friction * g) = 400 / 11.77, about 34 m. It takes some
        // 3.4 s, so all have stopped after 4 s.
        EXPECT_NEAR(body->transform().position().z, 20 * 20 / (2 * 0.6f * 9.81f), 1);
        EXPECT_NEAR(body->transform().position().y, 0.5f, 0.025f);
    }
}

TEST_P(Contacts, TheRealEdgesOfAMeshStillCarryAndStop) {
    // Two ridges 1 m high stand at z = -1 and 1, and a wall of 3 m rises at z = 20 to a plateau.
    addStrip({{-5, 0}, {-1.2f, 0}, {-1, 1}, {-0.8f, 0}, {0.8f, 0}, {1, 1}, {1.2f, 0}, {20, 0}, {20, 3}, {30, 3}});
    Rigidbody& onTwoRidges = addHull({0, 1.6f, 0});
    Rigidbody& intoTheWall = addHull({0, 0.51f, 15});
    intoTheWall.setVelocity({0, 0, 15});
    // This crate starts behind the wall and below the plateau. It must stop at the back of the
    // wall, with its centre half a metre from z = 20, though it would otherwise travel 10 m.
    Rigidbody& intoItsBack = addCrate({6, 1.5f, 22});
    intoItsBack.useGravity = false;
    intoItsBack.setVelocity({0, 0, -5});
    world.run(2s);

    // The hull is 4 m long and lies across both ridges: 1 m of ridge and half its own height make
    // 1.5.
    EXPECT_THAT(onTwoRidges.transform().position(), IsNear(Vec3(0, 1.5f, 0), 0.05f));
    // With its front 2 m ahead of its centre, the hull meets the wall at 18. The lower bound shows
    // that it got near.
    EXPECT_THAT(intoTheWall.transform().position().z, IsBetween(17, 18.01f));
    EXPECT_GT(intoItsBack.transform().position().z, 20.45f);
}

TEST_P(Contacts, ThinPanelsFlungAtAMeshStayAboveIt) {
    addFloor();
    std::vector<Rigidbody*> panels;
    for (float x = -40; x < 40; x += 5) {
        panels.push_back(&addCrate({x, 4, -30}, {1, 0.08f, 1}));
        panels.back()->transform().setRotation(Random::global().rotation());
        panels.back()->setVelocity({0, -8, 10});
    }
    world.run(3s);
    // Half the thickness of a panel is 0.04, so a centre below 0.03 would mean that it has sunk
    // into the floor.
    for (const Rigidbody* panel : panels)
        EXPECT_GT(panel->transform().position().y, 0.03f);
}

} // namespace
} // namespace engine
