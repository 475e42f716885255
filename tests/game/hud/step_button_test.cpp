/*
 * Follows the step button from a click to the doors it moves, on a car standing in a bare yard. A
 * click goes to the car's step controller, which plays or pauses the RotateToggle on each front
 * door; the toggle swings the door's hinge, and the button takes its colour from the step. The
 * tests read all of these ends: hinge angle, toggle state, current step and button colour. The car
 * has to be at rest before a press that should start something, since speed alone blocks it.
 */
#include "content/maps/gameplay_scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/text/text.hpp"
#include "game/hud/tween_step_button.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/steps/hinge_motor_toggle.hpp"
#include "game/vehicles/parts/steps/rotate_toggle.hpp"
#include "game/vehicles/parts/steps/tween_step_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace game {
namespace {

using namespace engine;

constexpr int steppedCar = 47;
// Presses alternate between these two: the first gives the orange, the second goes back to white,
// which is also the colour with no step.
const Color evenPress = Color::white;
const Color oddPress = Color::hex(0xFFB020);

void buildYard() {
    // The box is 2 high and centred at -1, so its top, the ground, lies at height 0.
    Object::create("Floor").add<BoxCollider>(Vec3(2000, 2, 2000), Vec3(0, -1, 0));
    content::addGameplay({});
}

/// The car whose doors swing up on the step button, at rest in a yard.
class StepButton : public testing::Test {
protected:
    support::Game game{{.scene = "Yard", .build = buildYard, .car = steppedCar}};

    // The car is set down 5 cm above the ground once the first frames have run, then gets a second
    // to drop and settle, so that its doors hang still when a test starts.
    StepButton() {
        game.runFrames(3);
        support::playerCar().placeAtRest({Axis::up * 0.05f, {}});
        game.run(1s);
    }

    // Inactive objects are searched as well, because the button hides itself when the car has
    // nothing to move and has to be found then too.
    static TweenStepButton& button() { return *Object::findAny<TweenStepButton>(Inactive::Include); }
    static bool isShown() { return button().object().isActiveInHierarchy(); }
    static Color buttonColor() { return button().object().getInChildren<Text>(Inactive::Include)->color(); }
    static Object& door(std::string_view name) {
        return support::playerCar().object().transform().find("Chassis/Lamps/Shell/Parts")->find(name)->object();
    }
    static float doorAngle() { return door("door_FL").require<HingeJoint>().angle(); }
    static RotateToggle& swing(std::string_view name) { return door(name).require<RotateToggle>(); }

    // Gives all bodies of the car the same velocity, so that no part is dragged by its joints. 45
    // km/h is 45 / 3.6 = 12.5 m/s. The speed is set once and the car coasts from there, so it
    // fades over a longer run.
    void driveAt(float kmh) {
        for (Rigidbody* body : support::playerCar().object().getAllInChildren<Rigidbody>())
            body->setVelocity(support::playerCar().transform().forward() * (kmh / 3.6f));
        game.runFrames(2);
    }
};

TEST_F(StepButton, APressSwingsTheDoorsUpAndDownUntilTheNextTakingTheStepsColour) {
    ASSERT_TRUE(isShown());
    support::click("Moving parts");
    EXPECT_TRUE(swing("door_FL").IsPlaying() && swing("door_FR").IsPlaying());
    EXPECT_EQ(buttonColor(), oddPress);
    game.run(1.8s);
    EXPECT_NEAR(doorAngle(), 60, 3) << "up";
    EXPECT_TRUE(door("door_FL").require<doorJoint>().disableTransformControl);
    game.run(4.4s);
    EXPECT_NEAR(doorAngle(), 0, 2) << "and down again after a wait";
    EXPECT_FALSE(door("door_FL").require<doorJoint>().breaked) << "its own swing does not tear it off";

    // The swing repeats by itself: 7.2 s after the press the door is on its way again, past 20
    // degrees, with no second press in between. That second press then stops it where it is.
    game.run(1s);
    support::click("Moving parts");
    const float paused = doorAngle();
    EXPECT_GT(paused, 20);
    EXPECT_EQ(swing("door_FL").state(), RotateToggle::State::Paused);
    EXPECT_EQ(buttonColor(), evenPress);
    game.run(1s);
    EXPECT_NEAR(doorAngle(), paused, 2);
}

TEST_F(StepButton, AboveThirtyKmhItOnlyPausesWhatPlaysAndDims) {
    driveAt(45);
    support::click("Moving parts");
    EXPECT_EQ(button().controller()->CurrentStep(), -1) << "nothing starts at speed";

    support::playerCar().placeAtRest({Axis::up * 0.05f, {}});
    game.run(1s);
    support::click("Moving parts");
    std::vector<int> announced;
    // Listens only from here on, after the press that started step 0, so the single 0 recorded
    // comes from the press at speed, which pauses that step instead of moving to another.
    button().controller()->OnStepChanged.add(this, [&](int step) { announced.push_back(step); });
    driveAt(45);
    support::click("Moving parts");
    EXPECT_EQ(swing("door_FL").state(), RotateToggle::State::Paused);
    EXPECT_EQ(announced, std::vector<int>{0});
    // Blue equals red in white however much it is dimmed, but not in the orange, where blue is
    // 0x20 against a red of 0xFF. The check therefore holds while the colour is still fading.
    EXPECT_NEAR(buttonColor().b, buttonColor().r, 0.01f) << "white, as after an even press";
    game.run(0.6s);
    // The dimming depends on the speed, so the test first makes sure that the coasting car has not
    // dropped below 30 in the meantime.
    ASSERT_GT(support::playerCar().speed, 30);
    EXPECT_NEAR(buttonColor().a, 0.5f, 0.01f) << "half as bright and as opaque";
}

TEST_F(StepButton, ARespawnBringsItBackToNoStep) {
    support::click("Moving parts");
    game.run(0.5s);
    EXPECT_EQ(buttonColor(), oddPress);
    support::click("Respawn");
    game.run(2s);
    // -1 stands for no step; the next press starts from the first one again.
    EXPECT_EQ(button().controller()->CurrentStep(), -1);
    EXPECT_EQ(buttonColor(), Color::white);
    EXPECT_NEAR(doorAngle(), 0, 2);
    EXPECT_FALSE(swing("door_FL").IsAnimating());
}

TEST_F(StepButton, TearingTheDoorsOffHidesItUntilTheyAreRepaired) {
    support::click("Moving parts");
    game.run(0.5s);
    door("door_FL").require<doorJoint>().breakExternal();
    game.runFrames(2);
    EXPECT_TRUE(isShown()) << "one door is still on";
    door("door_FR").require<doorJoint>().breakExternal();
    game.runFrames(2);
    EXPECT_FALSE(isShown());
    // Losing its door pauses the toggle rather than letting it play on against a broken hinge.
    EXPECT_EQ(swing("door_FR").state(), RotateToggle::State::Paused);

    support::click("Respawn");
    game.run(2s);
    EXPECT_TRUE(isShown());
    EXPECT_NEAR(doorAngle(), 0, 2);
}

TEST_F(StepButton, FollowsTheCarThroughACarChange) {
    gameplayManager::instance->loadNewCar(0);
    game.run(1s);
    EXPECT_FALSE(isShown()) << "car 0 has no moving parts";
    gameplayManager::instance->loadNewCar(steppedCar);
    game.run(1s);
    ASSERT_TRUE(isShown());
    support::click("Moving parts");
    EXPECT_TRUE(swing("door_FL").IsPlaying());
}

TEST_F(StepButton, AHingeMotorGoesBackWhenTwoOfItsSystemsArePressedTogether) {
    Object& part = door("door_FL");
    // Without limits the hinge does not stop the motor, so the angle shows what the motor alone
    // does.
    part.require<HingeJoint>().useLimits = false;
    HingeMotorToggle* motor = nullptr;
    assemble([&] {
        motor = &part.add<HingeMotorToggle>();
        motor->_activeSequence = {{.Name = "OPEN", .Steps = {{.Direction = 1}}},
                                  {.Name = "CLOSE", .Steps = {{.Direction = -1}}}};
    });
    game.runFrames();
    const float start = part.require<HingeJoint>().angle();
    motor->PlaySystem(0);
    game.run(0.4s);
    EXPECT_GT(part.require<HingeJoint>().angle() - start, 20);

    motor->PlaySystem(0);
    EXPECT_EQ(motor->state(), HingeMotorToggle::MotorState::Paused) << "the same system twice pauses it";
    // The first system is paused part of the way when the other one is pressed, which sends the
    // part back to where it started. The press that follows at once does not interrupt this.
    motor->PlaySystem(1);
    motor->PlaySystem(0);
    EXPECT_EQ(motor->state(), HingeMotorToggle::MotorState::Resetting) << "presses wait for the way back";
    EXPECT_TRUE(game.runUntil([&] { return motor->state() == HingeMotorToggle::MotorState::Idle; }, 3s));
    EXPECT_NEAR(part.require<HingeJoint>().angle(), start, 1.5f);
}

} // namespace
} // namespace game
