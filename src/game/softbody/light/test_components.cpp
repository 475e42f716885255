/*
 * Keeps a sphere kinematic at its spawn position until a collider on the car layer enters the
 * trigger that points to it, and separately turns a triangle list into vertex adjacency. The spawn
 * position is noted at creation, so `repair` has a place to return to.
 */
#include "game/softbody/light/test_components.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/layers.hpp"

namespace game {

using namespace engine;

void sphereRigidTest::onCreate() {
    if (rigid)
        rigid->setKinematic(true);
    spawnPos = transform().position();
}

void sphereRigidTest::pull() {
    if (rigid)
        rigid->setKinematic(false);
}

void sphereRigidTest::repair() {
    if (rigid)
        rigid->setKinematic(true);
    transform().setPosition(spawnPos);
}

void pullSphereTest::onTriggerEnter(Collider& other) {
    if (other.object().layer() == layers::car && sphereTest)
        sphereTest->pull();
}

std::map<int, VertexConnection> VertexConnection::BuildNetwork(std::span<const int> triangles) {
    std::map<int, VertexConnection> network;
    // Leftover indices short of a full triangle are ignored.
    for (std::size_t k = 0; k + 2 < triangles.size(); k += 3) {
        const int i0 = triangles[k], i1 = triangles[k + 1], i2 = triangles[k + 2];
        // Inserting into a std::map leaves references to its other entries valid.
        VertexConnection& c0 = network[i0];
        VertexConnection& c1 = network[i1];
        VertexConnection& c2 = network[i2];
        c0.Connect(i1);
        c0.Connect(i2);
        c1.Connect(i0);
        c1.Connect(i2);
        c2.Connect(i0);
        c2.Connect(i1);
    }
    return network;
}

} // namespace game
