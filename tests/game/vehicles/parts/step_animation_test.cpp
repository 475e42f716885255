/*
 * Plays timed movements of car parts: a crate that slides, a flap that swings on a hinge, and a
 * controller that presses three sliders in turn. Each test builds its components inside assemble
 * and runs a frame or more before the first press. PlaySystem works as a switch: a first press
 * starts a system, the next pauses it and another resumes it. The controller goes through the same
 * switch, so executing a step twice can pause its slider.
 */
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/steps/move_toggle.hpp"
#include "game/vehicles/parts/steps/rotate_toggle.hpp"
#include "game/vehicles/parts/steps/tween_step_controller.hpp"
#include "support/physics_rig.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;
using support::IsNear;

/// A crate, which falls unless `floats` or the toggle keeps it where it is.
MoveToggle& addSlider(std::vector<MoveToggle::MoveStep> steps, int loops, bool floats = true) {
    Rigidbody& body = support::addCrate({0, 5, 0}, Vec3(0.5f));
    body.useGravity = !floats;
    // Filled in by the function given to assemble, which must therefore have run by the time
    // assemble returns, as the pointer is dereferenced right after.
    MoveToggle* toggle = nullptr;
    assemble([&] {
        toggle = &body.object().add<MoveToggle>();
        toggle->_activeSequence = {{.Name = "Lift", .Steps = std::move(steps)}};
        toggle->_loops = loops;
    });
    return *toggle;
}

/// A flap that turns about a vertical hinge fixed to the world, and has no weight to turn it otherwise.
RotateToggle& addFlap(const std::function<void(RotateToggle&)>& setUp) {
    Object& flap = Object::create("Flap");
    flap.transform().setPosition({0, 2, 0});
    RotateToggle* toggle = nullptr;
    assemble([&] {
        flap.add<BoxCollider>(Vec3(0.05f, 0.5f, 1), Vec3(0, 0, 0.5f));
        flap.add<Rigidbody>().useGravity = false;
        auto& hinge = flap.add<HingeJoint>();
        hinge.setAxis(Axis::up);
        hinge.useLimits = true;
        toggle = &flap.add<RotateToggle>();
        setUp(*toggle);
    });
    return *toggle;
}

// In degrees, so that it compares directly with a step's TargetAngle. The toggle must share its
// object with a hinge.
float hingeAngle(const Component& toggle) {
    return toggle.object().require<HingeJoint>().angle();
}

TEST(MoveToggle, RunsItsStepsForItsLoopsOrDriftsOnWithoutEnd) {
    // Both steps are relative, so each pass adds to the last. From (0, 5, 0) one pass ends at (0,
    // 6, 1) and goes idle, while the endless one makes two passes in about four seconds and
    // reaches (0, 7, 2).
    const std::vector<MoveToggle::MoveStep> upThenForward{{.TargetPosition = Axis::up, .IsRelative = true},
                                                          {.TargetPosition = Axis::forward, .IsRelative = true}};
    const struct {
        int loops;
        Vec3 after4s;
        MoveToggle::MoveState state;
    } cases[] = {
        {1, {0, 6, 1}, MoveToggle::MoveState::Idle},
        {-1, {0, 7, 2}, MoveToggle::MoveState::Playing},
    };
    for (const auto& [loops, after4s, state] : cases) {
        SCOPED_TRACE(loops);
        // A new world for each case, so that the second crate also starts from height 5 with
        // nothing left over from the first.
        support::World world;
        MoveToggle& slider = addSlider(upThenForward, loops);
        world.runFrames();
        slider.PlaySystem(0);
        world.run(1.1s);
        // The first step takes a second, so at 1.1 s it is complete and the second is a tenth of
        // the way along: up 1, forward 0.1.
        EXPECT_THAT(slider.transform().position(), IsNear(Vec3(0, 6, 0.1f), 0.03f));
        world.run(3s);
        EXPECT_THAT(slider.transform().position(), IsNear(after4s, 0.03f));
        EXPECT_EQ(slider.state(), state);
    }
}

TEST(MoveToggle, APressPausesItWhereItIsAndTheNextGoesOnFromThere) {
    support::World world;
    // This target is absolute: from 5 to 7 in 2 s is 1 m/s, which gives 6 after one second and 6.5
    // after another half. Gravity is on here, so a paused toggle has to hold the crate up itself.
    MoveToggle& slider = addSlider({{.TargetPosition = {0, 7, 0}, .Duration = 2}}, 1, false);
    world.runFrames();
    slider.PlaySystem(0);
    world.run(1s);
    slider.PlaySystem(0);
    const Vec3 paused = slider.transform().position();
    EXPECT_NEAR(paused.y, 6, 0.05f);
    world.run(1s);
    EXPECT_EQ(slider.transform().position(), paused) << "gravity has no hold on it";

    slider.PlaySystem(0);
    world.run(0.5s);
    EXPECT_NEAR(slider.transform().position().y, 6.5f, 0.05f) << "the step went on where it stopped";
    ASSERT_TRUE(world.runUntil([&] { return !slider.IsAnimating(); }, 1s));
    EXPECT_THAT(slider.transform().position(), IsNear(Vec3(0, 7, 0), 0.01f));

    // Goes back to the height the crate was built at, not to where it was paused or where the step
    // began to resume.
    slider.ResetPosition();
    world.runFrames();
    EXPECT_THAT(slider.transform().position(), IsNear(Vec3(0, 5, 0), 0.01f));
}

TEST(MoveToggle, IgnoresPressesOfSystemsThatItHasNot) {
    support::World world;
    // The system "Lift" exists but has no steps. Index 0 therefore finds a system with nothing to
    // play, while -1 and 1 lie on either side of the list; none of them may start an animation.
    MoveToggle& slider = addSlider({}, 1);
    world.runFrames();
    for (const int index : {-1, 0, 1})
        slider.PlaySystem(index);
    EXPECT_FALSE(slider.IsAnimating());
    EXPECT_EQ(slider.GetSystemNames(), std::vector<std::string>{"Lift"});
}

TEST(RotateToggle, WaitsOutADelayThenSwingsToAndFroUntilPaused) {
    support::World world;
    RotateToggle& flap = addFlap([](RotateToggle& toggle) {
        // One cycle lasts 3 s: wait 0.5, swing out 1, wait 0.5, swing back 1. The checks fall at
        // 0.4, 1.0, 1.6, 3.1 and 4.6 s, the last in the second cycle, so the default loop setting
        // must repeat. Apart from the one at 1.0 s, they fall within the waits, where the angle is
        // steady.
        toggle._activeSequence = {{.Name = "Swing",
                                   .Steps = {{.TargetAngle = 60, .Duration = 1, .Delay = 0.5f},
                                             {.TargetAngle = 0, .Duration = 1, .Delay = 0.5f}}}};
    });
    world.runFrames();
    flap.PlaySystem(0);
    world.run(0.4s);
    EXPECT_NEAR(hingeAngle(flap), 0, 1);
    world.run(0.6s);
    EXPECT_NEAR(hingeAngle(flap), 30, 4) << "half way through the swing";
    world.run(0.6s);
    EXPECT_NEAR(hingeAngle(flap), 60, 1);
    world.run(1.5s);
    EXPECT_NEAR(hingeAngle(flap), 0, 1) << "and back";
    world.run(1.5s);
    EXPECT_NEAR(hingeAngle(flap), 60, 1) << "and out again";

    // Pressed at 4.6 s, during the wait at 60 degrees. Without the pause the flap would be 0.6 s
    // into its way back after another second, near 24 degrees.
    flap.PlaySystem(0);
    world.run(1s);
    EXPECT_NEAR(hingeAngle(flap), 60, 1) << "paused where it was";
}

/// A controller of three steps, each pressing a toggle of its own.
class StepController : public testing::Test {
protected:
    support::World world;
    std::vector<MoveToggle*> sliders;
    TweenStepController* controller = nullptr;
    std::vector<int> announced;

    StepController() {
        Object& car = Object::create("Car");
        assemble([&] {
            controller = &car.add<TweenStepController>();
            controller->_cycleOnComplete = false;
            for (int i = 0; i < 3; ++i) {
                Rigidbody& body = support::addCrate({float(i) * 2, 0.5f, 0});
                // Being under the car is part of what makes a target count as attached, which a
                // later test undoes for one slider.
                body.transform().setParent(&car.transform());
                MoveToggle& slider = body.object().add<MoveToggle>();
                slider._activeSequence = {{.Name = "Up", .Steps = {{.TargetPosition = Axis::up, .IsRelative = true}}}};
                slider._loops = 1;
                sliders.push_back(&slider);
                // The target is tied to the slider's system by name, so "Up" here must match the
                // name in _activeSequence.
                controller->_steps.push_back(
                    {.Targets = {{.TargetObject = body.object(), .TargetComponent = slider, .SystemName = "Up"}}});
            }
        });
        controller->OnStepChanged.add(this, [this](int step) { announced.push_back(step); });
        world.runFrames();
    }
};

TEST_F(StepController, WithoutCyclingResetsAfterItsLastStep) {
    // No time passes between presses, so the sliders are still moving throughout. The fourth press
    // announces -1 and leaves them playing; the fifth executes step 0 again and so pauses its
    // slider.
    for (int press = 0; press < 5; ++press)
        controller->ExecuteNextStep();
    EXPECT_EQ(announced, (std::vector<int>{0, 1, 2, -1, 0}));
    EXPECT_TRUE(sliders[1]->IsPlaying() && sliders[2]->IsPlaying());
    EXPECT_EQ(sliders[0]->state(), MoveToggle::MoveState::Paused) << "step 0 was pressed again while it played";
    // Looks at the current step alone, which is step 0 with its paused slider, though the other
    // two still play.
    EXPECT_FALSE(controller->IsCurrentStepPlaying());
    EXPECT_EQ(controller->GetCurrentColor(), Color::white);
}

TEST_F(StepController, KnowsWhenItsLastPartHasGone) {
    int changes = 0;
    controller->OnStateChanged.add(this, [&] { ++changes; });
    EXPECT_TRUE(controller->HasAnyAttachedTarget());
    // Each slider is lost in a different way: taken off the car, switched off, and marked as
    // broken by its door joint.
    sliders[0]->transform().setParent(nullptr);
    sliders[1]->object().setActive(false);
    world.runFrames();
    EXPECT_EQ(changes, 0) << "one is still on";
    sliders[2]->object().add<doorJoint>().breaked = true;
    // The answer is worked out when asked, so it is right before a frame has run; the event is
    // counted after the frames below.
    EXPECT_FALSE(controller->HasAnyAttachedTarget());
    world.runFrames();
    EXPECT_EQ(changes, 1);
}

TEST_F(StepController, SkipsAndReportsTargetsItCannotPlay) {
    // One step now holds three targets: a system name its slider lacks, an object with no
    // component, and a valid one. The first two are logged and passed over, and must not stop the
    // third.
    controller->_steps[0].Targets[0].SystemName = "Down";
    controller->_steps[0].Targets.push_back({.Name = "Loose", .TargetObject = sliders[1]->object()});
    controller->_steps[0].Targets.push_back(
        {.Name = "Slider", .TargetObject = sliders[2]->object(), .TargetComponent = *sliders[2], .SystemName = "Up"});
    controller->ExecuteStep(0);
    controller->ExecuteStep(7);
    EXPECT_TRUE(support::wasLogged("Система 'Down' не найдена в 'MoveToggle'"));
    EXPECT_TRUE(support::wasLogged("не назначен для 'Loose'"));
    EXPECT_TRUE(support::wasLogged("Неверный индекс шага: 7"));
    EXPECT_TRUE(sliders[2]->IsPlaying()) << "the other targets still play";
}

} // namespace
} // namespace game
