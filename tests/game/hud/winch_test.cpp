/*
 * Drives a car's winch through its HUD button in a bare yard, with the game running underneath.
 * The fixture builds the yard, lets the car settle and offers the steps the tests share: arming
 * the winch, tapping the wall and measuring how fast the car rolls. The tests follow the button
 * from idle through waiting for a tap to pulling and back, and check caption, rope and the force
 * on the car together.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/line_renderer.hpp"
#include "engine/ui/text/text.hpp"
#include "game/hud/winch_button.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/grapple.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace game {
namespace {

using namespace engine;

constexpr int winchCar = 57;
constexpr float wallDistance = 40; // m, to its face.

// Boxes are given by size and centre: the floor's top lies at y = 0, and the wall, 2 m deep around
// z = 41, has its face at 40.
void buildYard() {
    Object::create("Floor").add<BoxCollider>(Vec3(2000, 2, 2000), Vec3(0, -1, 0));
    Object::create("Wall").add<BoxCollider>(Vec3(30, 8, 2), Vec3(0, 4, wallDistance + 1));
    content::addGameplay({});
}

/// The off-roader with the winch, at rest in a yard with a wall ahead.
class Winch : public testing::Test {
protected:
    support::Game game{{.scene = "Yard", .build = buildYard, .car = winchCar}};

    Winch() {
        game.runFrames(3);
        standAtStart();
    }

    static winchBtn& button() { return *winchBtn::instance; }
    static GrappleEffect& rope() {
        return *support::playerCar().object().getInChildren<GrappleEffect>(Inactive::Include);
    }
    static std::string caption() { return button().txt->text(); }

    void standAtStart() {
        support::playerCar().placeAtRest({Axis::up * 0.05f, {}});
        game.run(1s);
    }

    /// Taps the middle of the wall's face, as the player sees it.
    void tapWall() {
        const Vec3 pixel = gameplayManager::instance->camMain->worldToScreen({0, 3, wallDistance});
        support::clickAt({pixel.x, pixel.y});
    }

    // The first press only arms the winch; the tap then picks the target, and the frame after it
    // lets the shot take effect.
    void shootAtWall() {
        support::click("Winch");
        EXPECT_EQ(caption(), "CANCEL\nWINCH");
        tapWall();
        game.runFrames();
    }

    /// The speed after rolling towards the wall for two seconds, from 30 km/h. A car at rest holds itself on its
    /// brakes.
    float coastingSpeed(bool pulled) {
        // Both kinds of run begin from the same place and at rest, so the pull is what makes the
        // difference between them.
        standAtStart();
        if (pulled)
            shootAtWall();
        // Sets the car's bodies alike, so that none drags on another. 30 km/h is 8.33 m/s, so
        // coasting covers under 17 m in the two seconds, well short of the wall.
        for (Rigidbody* body : support::playerCar().object().getAllInChildren<Rigidbody>())
            body->setVelocity(Axis::forward * (30 / 3.6f));
        game.run(2s);
        const float speed = support::playerCar().rigid->velocity().z;
        // Leaves the winch idle, or the next run's first press would stop it instead of arming it.
        if (pulled)
            support::click("Winch");
        return speed;
    }

    /// What 1500 N adds to the speed of the car's body over those two seconds. Spinning up the wheels takes a share.
    static auto addsThePull() {
        // Force over mass, times two seconds: a body of 1500 kg would gain 2 m/s, and a gain from
        // 1.5 to 2.04 would pass.
        const float alone = 1500 / support::playerCar().rigid->mass() * 2;
        return support::IsBetween(0.75f * alone, 1.02f * alone);
    }
};

TEST_F(Winch, TwoPressesWithoutATapLeaveItIdle) {
    const Color idle = button().txt->color();
    support::click("Winch");
    EXPECT_EQ(caption(), "CANCEL\nWINCH");
    EXPECT_NE(button().txt->color(), idle);
    EXPECT_TRUE(button().grappleTester->isEnabled());

    support::click("Winch");
    EXPECT_EQ(caption(), "START\nWINCH");
    EXPECT_EQ(button().txt->color(), idle);
    EXPECT_FALSE(button().grappleTester->isEnabled());
    EXPECT_FALSE(rope().isShown());
}

TEST_F(Winch, ATapOnAWallShootsTheRopeThereAndPullsTheCarUntilPressedAgain) {
    shootAtWall();
    EXPECT_TRUE(button().nowGrabing);
    EXPECT_EQ(caption(), "STOP\nWINCH");
    EXPECT_THAT(button().winchPos, support::IsNear(Vec3(0, 3, wallDistance), 0.3f));
    EXPECT_TRUE(rope().isShown());
    EXPECT_TRUE(support::wasLogged("hit Wall"));

    game.run(1s);
    const LineRenderer& line =
        support::playerCar().object().getInChildren<GrappleEffect>()->object().require<LineRenderer>();
    EXPECT_THAT(line.points.back(), support::IsNear(Vec3(0, 3, wallDistance), 1.f)) << "the rope reaches the wall";

    support::click("Winch");
    EXPECT_FALSE(button().nowGrabing);
    EXPECT_EQ(caption(), "START\nWINCH");
    EXPECT_FALSE(rope().isShown());
    EXPECT_FALSE(rope().joint->object().isActiveInHierarchy());

    // C++ leaves open which of the two calls runs first. That makes no difference here, as each
    // starts from rest and ends with the winch idle.
    EXPECT_THAT(coastingSpeed(true) - coastingSpeed(false), addsThePull());
}

TEST_F(Winch, StillWorksAfterARespawnAndACarChange) {
    shootAtWall();
    resetButton::Repair(nullptr);
    EXPECT_FALSE(button().nowGrabing) << "a repair stops the winch";
    standAtStart();

    // Shoots again so that the car is swapped in the middle of a pull.
    shootAtWall();
    gameplayManager::instance->loadNewCar(0);
    game.run(1s);
    EXPECT_FALSE(button().nowGrabing);
    EXPECT_FALSE(button().object().isActiveInHierarchy()) << "car 0 has no winch";
    // Inactive objects count too, so a rope that was merely switched off would fail here.
    EXPECT_TRUE(Object::findAll<GrappleEffect>(Inactive::Include).empty()) << "the rope and its end went with the car";

    gameplayManager::instance->loadNewCar(winchCar);
    game.run(1s);
    EXPECT_THAT(coastingSpeed(true) - coastingSpeed(false), addsThePull());
}

} // namespace
} // namespace game
