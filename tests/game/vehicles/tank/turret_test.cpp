/*
 * Checks how a turret follows the heading of a camera: its speed, the way round it takes, its hold
 * over a turning hull and its return to rest. The fixture ties the rotator to a hull and a camera.
 * Tests then turn one of these, run the world and read the local yaw, which is measured from the
 * hull.
 */
#include "engine/render/camera.hpp"
#include "game/vehicles/tank/turret.hpp"
#include "support/world.hpp"

namespace {

using namespace engine;
using namespace game;

// Measured against the world, so it shows a steady aim even while the yaw relative to the hull
// changes.
float worldYaw(const Transform& transform) {
    const Vec3 forward = transform.forward();
    return std::atan2(forward.x, forward.z) * radToDeg;
}

/// A hull with a turret on it, and a camera that looks wherever the test turns it.
class Turret : public testing::Test {
protected:
    Turret() {
        assemble([&] {
            hull = Object::create("Hull").transform();
            Object& turretObject = hull->object().addChild("Turret");
            turretObject.transform().setLocalPosition({0, 1.5f, -0.3f});
            camera = Object::create("Eye").add<Camera>();
            turret = turretObject.add<TurretRotator>();
            turret->_root = hull;
            turret->_camera = camera;
        });
        world.runFrames();
    }

    void look(float yaw) const { camera->transform().setRotation(fromEuler(0, yaw, 0)); }

    support::World world;
    Ref<Transform> hull;
    Ref<Camera> camera;
    Ref<TurretRotator> turret;
};

TEST_F(Turret, ItTraversesAtItsSpeedTowardsTheCameraTheShortWayRound) {
    look(90);
    world.run(1s);
    // The speed is 45 degrees a second. After 2.5 s it could have covered 112.5, so reading 90
    // below also shows that it stops on its target.
    EXPECT_NEAR(turret->currentLocalYaw(), 45, 1.5f);
    world.run(1.5s);
    EXPECT_NEAR(turret->currentLocalYaw(), 90, 0.01f);

    EXPECT_NEAR(distance(turret->transform().position(), hull->pointToWorld({0, 1.5f, -0.3f})), 0, 1e-4f);

    look(170);
    world.run(3s);
    look(-170);
    // At 45 degrees a second the 20 degrees take 0.44 s, while the long way would need over 7 s.
    world.run(0.5s);
    // 20 degrees through the back, not 340 the other way.
    EXPECT_NEAR(turret->currentLocalYaw(), -170, 0.01f);
}

TEST_F(Turret, ItHoldsItsHeadingWhileTheHullTurnsUnderIt) {
    look(0);
    world.run(0.2s);
    for (int frame = 0; frame < 60; ++frame) {
        // Twice the turret's own speed, so it could not keep its heading by traversing after the
        // hull.
        hull->setRotation(fromEuler(0, 1.5f * static_cast<float>(frame + 1), 0)); // 90 degrees a second.
        world.runFrames();
        EXPECT_NEAR(deltaAngle(worldYaw(turret->transform()), 0), 0, 0.01f);
    }
    EXPECT_NEAR(turret->currentLocalYaw(), -90, 0.01f);
}

TEST_F(Turret, LookingStraightDownTheHullsUpAxisKeepsTheYaw) {
    look(60);
    world.run(0.5s);
    // Taken in mid-traverse, at roughly 22 of the 60 degrees, so a turret that went on turning
    // would show.
    const float held = turret->currentLocalYaw();
    camera->transform().setRotation(fromEuler(90, 0, 0));
    world.run(1s);
    EXPECT_FLOAT_EQ(turret->currentLocalYaw(), held);
}

TEST_F(Turret, SwitchedOffItReturnsToRestAndSnapsThere) {
    look(90);
    world.run(3s);
    turret->SetRotationActive(false);
    world.run(1s);
    EXPECT_NEAR(turret->currentLocalYaw(), 45, 1.5f);
    world.run(1.5s);
    // Exactly 0, which an approach that only came close would fail.
    EXPECT_EQ(turret->currentLocalYaw(), 0);
}

TEST(TurretAngles, NormalizeKeepsTheSignAndFoldsIntoAHalfTurnEachWay) {
    for (const auto [angle, folded] : {std::pair{190.f, -170.f}, {-190.f, 170.f}, {720.f, 0.f}, {-45.f, -45.f}})
        EXPECT_FLOAT_EQ(TurretRotator::NormalizeAngle(angle), folded) << angle;
}

} // namespace
