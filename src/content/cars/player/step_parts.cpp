#include "content/cars/player/player_car.hpp"
#include "game/vehicles/parts/steps/rotate_toggle.hpp"
#include "game/vehicles/parts/steps/tween_step_controller.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// The one system of each stepped part, which the button's one step presses.
const std::string swingSystem = "Swing";
/// Sets off and arrives gently.
const Curve easeInOut{{0, 0, 0, 0}, {1, 1, 0, 0}};

} // namespace

void addStepParts(const PlayerCar& car) {
    const CarRecord& record = *car.model.record;
    if (!record.stepParts)
        return;
    const StepParts& stepParts = *record.stepParts;
    auto& controller = car.root.add<TweenStepController>();
    TweenStepGroup& press = controller._steps.emplace_back();
    press.ButtonColor = stepParts.colors[0];
    press.ButtonColor2 = stepParts.colors[1];

    for (const SteppedPart& stepped : stepParts.parts) {
        Object& part = car.part(stepped.part);
        auto& toggle = part.add<RotateToggle>();
        RotateToggle::RotateSystem& system = toggle._activeSequence.emplace_back();
        system.Name = swingSystem;
        for (const SteppedPart::Swing& swing : stepped.swings)
            system.Steps.push_back(
                {.TargetAngle = swing.angle, .Duration = swing.seconds, .Curve = easeInOut, .Delay = swing.delay});
        press.Targets.push_back(
            {.Name = stepped.part, .TargetObject = part, .TargetComponent = toggle, .SystemName = swingSystem});
    }
}

} // namespace content
