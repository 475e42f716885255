#include "engine/core/time.hpp"
#include "engine/physics/joint.hpp"
#include "game/softbody/springs/spring_softness.hpp"
#include "support/physics_rig.hpp"
#include "support/stepped_world.hpp"

namespace {

using namespace engine;

/// A limp wing as a car's spring net makes it: two rows of four nodes, 30 cm apart, on stiff undamped springs that
/// rest in the shape they have, hung from one pinned node.
class LimpNets : public support::AtEachStep {
protected:
    static constexpr float spacing = 0.3f; // m
    static constexpr float speed = 100 / 3.6f;
    static constexpr int pinned = 5;

    std::vector<Rigidbody*> nodes;
    Rigidbody& car = Object::create("Car").add<Rigidbody>(); ///< Carries the net, as a car does its parts.

    LimpNets() {
        support::addBlock({1.05f, 0, 0}, {2, 3, 1000}); // Its face cuts 5 cm into the nodes' balls.
        car.setKinematic(true);
        for (int i = 0; i < 8; ++i) {
            Object& node = car.object().addChild("Node");
            node.transform().setPosition({0, i < 4 ? spacing : 0, spacing * static_cast<float>(i % 4)});
            nodes.push_back(&game::makeSpringNode(node));
        }
        for (int i = 0; i < 3; ++i)
            for (const auto [a, b] : {std::pair{i, i + 1}, {i + 4, i + 5}, {i, i + 5}, {i + 1, i + 4}, {i, i + 4}})
                join(a, b);
        join(3, 7);
        for (int i = 0; i < 8; ++i)
            nodes[i]->setKinematic(i == pinned);
    }

    /// Both ways, as the net lists each beam from both its ends.
    void join(int a, int b) {
        for (const auto [holder, connected] : {std::pair{a, b}, {b, a}}) {
            SpringJoint& spring = nodes[holder]->object().add<SpringJoint>();
            spring.stiffness = 100000;
            spring.damping = 0;
            spring.setConnectedBody(nodes[connected]);
            game::restSpring(spring);
        }
    }

    Vec3 offset(int node) const { return nodes[node]->transform().position() - nodes[pinned]->transform().position(); }
};
INSTANTIATE_TEST_SUITE_P(, LimpNets, support::bothSteps(), support::stepName);

TEST_P(LimpNets, SagAndSwingAboutTheirPinButKeepTheirLength) {
    const float restHeight = nodes[0]->transform().position().y;
    float lowest = restHeight, highest = -restHeight;
    float stretched = 0;
    for (int step = 0; step < 60; ++step) {
        world.runFrames();
        lowest = std::min(lowest, nodes[0]->transform().position().y);
        highest = std::max(highest, nodes[0]->transform().position().y);
        stretched =
            std::max(stretched,
                     std::abs(distance(nodes[0]->transform().position(), nodes[1]->transform().position()) - spacing));
    }
    // Node 0 is the farthest from the pin, 0.67 m off: it falls as the net turns down about its pin.
    EXPECT_LT(lowest, restHeight - 0.3f);
    EXPECT_GT(highest - lowest, 0.3f) << "it swings";
    EXPECT_LT(stretched, 0.01f) << "metres";
}

TEST_P(LimpNets, DraggedAlongAWallKeepUpAndHoldTheirShape) {
    std::vector<Vec3> rest;
    for (int i = 0; i < 8; ++i)
        rest.push_back(offset(i));
    float fastest = 0, furthest = 0;
    // A car that drives on, too heavy for the net to slow.
    car.setKinematic(false);
    car.useGravity = false;
    car.setMass(1500);
    for (Rigidbody* node : nodes)
        node->setVelocity(Axis::forward * speed);
    car.setVelocity(Axis::forward * speed);
    const Vec3 start = nodes[pinned]->transform().position();
    for (int frame = 0; frame < 180; ++frame) {
        world.runFrames();
        for (int i = 0; i < 8; ++i) {
            fastest = std::max(fastest, nodes[i]->speed());
            furthest = std::max(furthest, distance(offset(i), rest[i]));
        }
    }
    // Undamped and hung from one node, it swings at up to twice the speed of its pin, and sags as it goes.
    EXPECT_LT(fastest, speed * 2.5f);
    EXPECT_LT(furthest, 1.5f) << "metres";
    EXPECT_GT(dot(nodes[pinned]->transform().position() - start, Axis::forward), speed * 2.7f)
        << "carried on by the car";
}

} // namespace
