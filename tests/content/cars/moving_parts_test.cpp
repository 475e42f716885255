/*
 * Works the moving parts of three cars in a running game and measures how they move: lamps that
 * turn up out of a hood, doors that slide and doors driven by a hinge motor. The fixture builds a
 * bare yard and lets the car settle before a test starts. The tests then press buttons by their
 * labels, run game time and read positions, angles and states, so their run times must fit the
 * parts' own speeds.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/hud/hinge_motor_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/steps/hinge_motor_toggle.hpp"
#include "game/vehicles/parts/steps/move_toggle.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/matchers.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

// The box is 2 m thick with its middle at y = -1, so the ground's surface lies at y = 0.
void buildYard() {
    Object::create("Floor").add<BoxCollider>(Vec3(2000, 2, 2000), Vec3(0, -1, 0));
    addGameplay({});
}

/// A car of the game's own, at rest in a yard.
class MovingParts : public testing::TestWithParam<int> {
protected:
    support::Game game{{.scene = "Yard", .build = buildYard, .car = GetParam()}};

    MovingParts() {
        game.runFrames(3);
        // Dropped from 5 cm and given a second to settle, so later changes in position come from
        // the parts and not from the landing.
        support::playerCar().placeAtRest({Axis::up * 0.05f, {}});
        game.run(1s);
    }

    // Searches below the car, so a part that has been unparented can't be reached this way.
    static Object& part(std::string_view path) {
        return support::playerCar().object().transform().find("Chassis/Lamps/Shell/Parts")->find(path)->object();
    }
    /// Where a part lies in the car's space.
    static Vec3 inCar(std::string_view path) {
        return support::playerCar().transform().pointToLocal(part(path).transform().position());
    }
};

class PopUpLights : public MovingParts {};
INSTANTIATE_TEST_SUITE_P(Wedge, PopUpLights, testing::Values(47));

TEST_P(PopUpLights, TurnUpAndLightWithTheHeadlightsAndGoBackDarkWithoutThem) {
    const bodyMesh& looks = *bodyMesh::instance;
    MeshRenderer& pod = part("hood/Pop-up light R/Pod").require<MeshRenderer>();
    // About 0 while the underside points down and 1 when it points straight ahead.
    const auto lensForward = [&] {
        // The lamp is the pod's underside while it lies in the hood.
        return dot(pod.transform().rotation() * -Axis::up, support::playerCar().transform().forward());
    };
    const auto podTop = [&] { return pod.bounds().max.y; };
    const float hoodTop = part("hood").require<MeshRenderer>().bounds().max.y;
    EXPECT_LT(lensForward(), 0.3f) << "hidden: it faces into the hood";
    EXPECT_LT(podTop(), hoodTop + 0.02f);
    // Slot 2 holds the lens, which swaps between the dark and the lit material; slot 0 is the lid.
    EXPECT_EQ(pod.material(2), looks.defLightsMat);
    EXPECT_EQ(pod.material(0), looks.bodyMat) << "its lid wears the body's paint";

    support::click("Lights");
    EXPECT_TRUE(support::playerCar().lowBeamHeadLightsOn);
    game.run(1s);
    EXPECT_GT(lensForward(), 0.99f) << "up, it looks straight ahead";
    EXPECT_GT(podTop(), hoodTop + 0.1f) << "and stands out of the hood";
    EXPECT_EQ(pod.material(2), looks.openLightsMat);
    EXPECT_EQ(part("hood/Pop-up light L/Pod").require<MeshRenderer>().material(2), looks.openLightsMat);

    support::click("Lights");
    // Checked right after the press, before the second that the way down is given, since the lamp
    // must go dark first and not on arrival.
    game.runFrames();
    EXPECT_EQ(pod.material(2), looks.defLightsMat) << "dark as it sets off down";
    game.run(1s);
    EXPECT_LT(lensForward(), 0.3f);
}

class SlidingDoors : public MovingParts {};
INSTANTIATE_TEST_SUITE_P(PeopleCarrier, SlidingDoors, testing::Values(58));

TEST_P(SlidingDoors, SlideOutAndBackAtOnePressAndShutAtTheNextWithoutMovingTheCar) {
    const Vec3 shut = inCar("door_RR");
    const Vec3 carAt = support::playerCar().transform().position();
    support::click("Moving parts");
    // The slide is 0.05 m out and 0.85 m back over 2.2 seconds, so at 0.55 s the door has moved
    // out but hardly back, and after 2.55 s it has arrived.
    game.run(0.55s);
    EXPECT_NEAR(inCar("door_RR").x - shut.x, 0.05f, 0.01f) << "out from the body first";
    EXPECT_NEAR(inCar("door_RR").z, shut.z, 0.03f);
    game.run(2s);
    EXPECT_THAT(inCar("door_RR") - shut, support::IsNear(Vec3(0.05f, 0, -0.85f), 0.02f)) << "then back along it";
    // Mirrors the right door's position across the car's middle by turning x round.
    EXPECT_THAT(inCar("door_RL") - inCar("door_RR") * Vec3(-1, 1, 1), support::IsNear(Vec3(0), 0.02f))
        << "the left door likewise";
    EXPECT_EQ(part("door_RR").require<MoveToggle>().state(), MoveToggle::MoveState::Idle);
    game.run(2s);
    EXPECT_THAT(inCar("door_RR") - shut, support::IsNear(Vec3(0.05f, 0, -0.85f), 0.02f)) << "open, it stays open";
    EXPECT_LT(distance(support::playerCar().transform().position(), carAt), 0.02f) << "the car stands still";
    EXPECT_FALSE(part("door_RR").require<doorJoint>().breaked);

    support::click("Moving parts");
    game.run(2.6s);
    EXPECT_THAT(inCar("door_RR"), support::IsNear(shut, 0.01f)) << "and shuts at the next press";
    EXPECT_LT(distance(support::playerCar().transform().position(), carAt), 0.02f);
}

TEST_P(SlidingDoors, SlidingOnARollingCarTheyKeepUpWithItRatherThanBrakeIt) {
    QVL_CarControllerV3& car = support::playerCar();
    const auto speedLostCoasting = [&] {
        // Sets every body of the car to 20 km/h, about 5.6 m/s, so no joint has to drag a slower
        // part along.
        for (Rigidbody* body : car.object().getAllInChildren<Rigidbody>())
            body->setVelocity(car.transform().forward() * (20 / 3.6f));
        game.runFrames(2);
        const float before = length(car.rigid->velocity());
        game.run(1s);
        return before - length(car.rigid->velocity());
    };
    speedLostCoasting(); // Which also sets the wheels turning.
    const float coasting = speedLostCoasting();
    support::click("Moving parts");
    EXPECT_TRUE(part("door_RR").require<MoveToggle>().IsPlaying());
    EXPECT_NEAR(speedLostCoasting(), coasting, 0.1f) << "m/s";
}

TEST_P(SlidingDoors, ADoorTornOffWhileSlidingFallsAwayAndARespawnPutsItBackShut) {
    const Vec3 shut = inCar("door_RR");
    support::click("Moving parts");
    game.run(1s);
    part("door_RR").require<doorJoint>().breakExternal();
    // Unparented by hand, so from here on the door is looked up by name in the whole scene.
    part("door_RR").transform().setParent(nullptr);
    Object& door = *Object::findByName("door_RR");
    const float height = door.transform().position().y;
    game.run(1s);
    // A slide that still drove the door would hold its height; free, it falls well past 0.2 m
    // within a second.
    EXPECT_LT(door.transform().position().y, height - 0.2f) << "no longer held where it was on the car";

    support::click("Respawn");
    game.run(1s);
    EXPECT_THAT(inCar("door_RR"), support::IsNear(shut, 0.01f));
    EXPECT_EQ(part("door_RR").require<MoveToggle>().state(), MoveToggle::MoveState::Idle);
}

class MotorDoors : public MovingParts {
protected:
    // Looks the joint up at each call, so it reads the new hinge after a repair.
    static float angle(std::string_view door) { return part(door).require<HingeJoint>().angle(); }
};
INSTANTIATE_TEST_SUITE_P(Fastback, MotorDoors, testing::Values(44));

TEST_P(MotorDoors, EachPressOfTheDoorsButtonSendsThemTheOtherWay) {
    support::click("Doors");
    game.run(1.5s);
    for (const char* door : {"door_FL", "door_FR", "door_RL", "door_RR"})
        EXPECT_NEAR(std::abs(angle(door)), 62, 2) << door << " open to its stop";

    support::click("Doors");
    game.run(0.3s);
    // 0.3 s at 70 degrees a second is 21 degrees, so about 41 are left of 62.
    EXPECT_NEAR(std::abs(angle("door_FL")), 62 - 0.3f * 70, 4) << "on its way back at the motor's speed";
    support::click("Doors");
    game.run(0.3s);
    // Had the door kept closing it would be near 20 degrees; turned round, it must be past 46.
    EXPECT_GT(std::abs(angle("door_FL")), 62 - 0.3f * 70 + 5) << "a press on the way turns it round";
    support::click("Doors");
    game.run(1.5s);
    EXPECT_NEAR(angle("door_FL"), 0, 1.5f) << "shut";
}

TEST_P(MotorDoors, TwoQuickPressesSendThemBackShutAndARepairedDoorStillAnswers) {
    support::click("Doors");
    game.run(0.5s);
    support::click("Doors");
    // Both presses come while the doors are still opening, 0.5 s into a way of about 0.9 s. They
    // must end in a return to shut rather than a reversal each.
    support::click("Doors");
    const HingeMotorToggle& motor = part("door_FR").require<HingeMotorToggle>();
    EXPECT_EQ(motor.state(), HingeMotorToggle::MotorState::Resetting);
    EXPECT_TRUE(game.runUntil([&] { return motor.state() == HingeMotorToggle::MotorState::Idle; }, 3s));
    EXPECT_NEAR(angle("door_FR"), 0, 1.5f);
    support::click("Doors");
    game.run(1.5s);
    EXPECT_NEAR(std::abs(angle("door_FR")), 62, 2) << "the next press opens them";

    part("door_FR").require<doorJoint>().breakExternal();
    support::click("Respawn");
    game.run(1s);
    // The button must take the doors for shut here, or the press below would close them and the
    // angle would say nothing about the new hinge.
    ASSERT_TRUE(Object::findAny<HingeMotorButton>()->opensNext());
    support::click("Doors");
    game.run(1.5s);
    EXPECT_NEAR(std::abs(angle("door_FR")), 62, 2) << "its new hinge is driven too";
}

} // namespace
} // namespace content
