#include "content/cars/player/player_car.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/steps/hinge_motor_toggle.hpp"
#include "game/vehicles/parts/steps/move_toggle.hpp"
#include "game/vehicles/parts/steps/rotate_toggle.hpp"
#include "game/vehicles/parts/steps/slide_rail.hpp"
#include "game/vehicles/parts/steps/tween_step_controller.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// The one system of each swinging part, which the button's one step presses.
const std::string swingSystem = "Swing";
/// The two of each sliding part, which the button's two steps press in turn.
const std::string openSystem = "Open";
const std::string shutSystem = "Shut";
/// Sets off and arrives gently.
const Curve easeInOut{{0, 0, 0, 0}, {1, 1, 0, 0}};
/// Of a slide's time, the share that it takes to come out from the body, and to go back in.
constexpr float stepOutShare = 0.25f;

void addSwing(TweenStepGroup& press, Object& part, const SteppedPart& stepped) {
    auto& toggle = part.add<RotateToggle>();
    RotateToggle::RotateSystem& system = toggle._activeSequence.emplace_back();
    system.Name = swingSystem;
    for (const SteppedPart::Swing& swing : stepped.swings)
        system.Steps.push_back(
            {.TargetAngle = swing.angle, .Duration = swing.seconds, .Curve = easeInOut, .Delay = swing.delay});
    press.Targets.push_back(
        {.Name = stepped.part, .TargetObject = part, .TargetComponent = toggle, .SystemName = swingSystem});
}

/// Out and back to open, forward and in to shut, each once per press.
void addSlide(TweenStepGroup& open, TweenStepGroup& shut, Object& part, const SteppedPart& stepped) {
    const SteppedPart::Slide& slide = *stepped.slide;
    const Vec3 shutAt = part.transform().localPosition();
    const Vec3 outwards = Axis::right * (shutAt.x < 0 ? -slide.out : slide.out);
    const Vec3 outAt = shutAt + outwards;
    const Vec3 openAt = outAt - Axis::forward * slide.back;
    const float outSeconds = slide.seconds * stepOutShare;
    const float alongSeconds = slide.seconds - outSeconds;

    auto& toggle = part.add<MoveToggle>();
    toggle._loops = 1;
    toggle._activeSequence = {
        {.Name = openSystem,
         .Steps = {{.TargetPosition = outAt, .Duration = outSeconds, .Curve = easeInOut},
                   {.TargetPosition = openAt, .Duration = alongSeconds, .Curve = easeInOut}}},
        {.Name = shutSystem,
         .Steps = {{.TargetPosition = outAt, .Duration = alongSeconds, .Curve = easeInOut},
                   {.TargetPosition = shutAt, .Duration = outSeconds, .Curve = easeInOut}}},
    };
    auto& rail = part.add<SlideRail>();
    rail.slide = toggle;
    rail.door = part.require<doorJoint>();
    // It slides; a tap must not swing it open.
    rail.door->dontHaveOpenable = true;
    open.Targets.push_back(
        {.Name = stepped.part, .TargetObject = part, .TargetComponent = toggle, .SystemName = openSystem});
    shut.Targets.push_back(
        {.Name = stepped.part, .TargetObject = part, .TargetComponent = toggle, .SystemName = shutSystem});
}

} // namespace

void addStepParts(const PlayerCar& car) {
    const CarRecord& record = *car.model.record;
    if (!record.stepParts)
        return;
    const StepParts& stepParts = *record.stepParts;
    auto& controller = car.root.add<TweenStepController>();
    const bool slides = stepParts.parts.front().slide.has_value();
    // One step that swings and pauses, or one that opens and one that shuts.
    controller._steps.resize(slides ? 2 : 1);
    TweenStepGroup& first = controller._steps.front();
    first.ButtonColor = stepParts.colors[slides ? 1 : 0];
    first.ButtonColor2 = stepParts.colors[1];
    controller._steps.back().ButtonColor = stepParts.colors[0];

    for (const SteppedPart& stepped : stepParts.parts) {
        Object& part = car.part(stepped.part);
        if (slides)
            addSlide(first, controller._steps.back(), part, stepped);
        else
            addSwing(first, part, stepped);
    }
}

void addMotorParts(const PlayerCar& car) {
    const CarRecord& record = *car.model.record;
    if (!record.motorParts)
        return;
    const MotorParts& motors = *record.motorParts;
    for (const std::string& name : motors.parts) {
        auto& motor = car.part(name).add<HingeMotorToggle>();
        const auto step = [&](float direction) {
            return HingeMotorToggle::ToggleStep{
                .Direction = direction, .MotorForce = motors.force, .MotorSpeed = motors.speed};
        };
        motor._activeSequence = {{.Name = "Open", .Steps = {step(1)}}, {.Name = "Shut", .Steps = {step(-1)}}};
    }
}

} // namespace content
