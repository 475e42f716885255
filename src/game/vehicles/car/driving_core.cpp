/*
 * Fits a car to the selected driving behaviour and builds plain wheel colliders from its wheel
 * models. SetBehavior overwrites the car's helper switches but only clamps its numeric tuning, so
 * figures already in range survive. CreateWheelColliders measures each model with boundsIn in the
 * space of a new holder object, and takes the size and place of the wheel from that box.
 */
#include "game/vehicles/car/driving_core.hpp"

#include "engine/core/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

namespace {

// Without an upper limit only the floor applies, as for the anti-roll figures below.
void keepWithin(float& value, float low, float high = infinity) {
    value = clamp(value, low, high);
}

} // namespace

void QVL_Core::SetBehavior(QVL_CarControllerV3& car) {
    const QVL_Settings::BehaviorType* selected = QVL_Settings::Instance()->selectedBehaviorType();
    // With overrideBehavior off there is no preset, and the car keeps its own switches and tuning.
    if (!selected)
        return;
    const QVL_Settings::BehaviorType& preset = *selected;
    car.steeringHelper = preset.steeringHelper;
    car.tractionHelper = preset.tractionHelper;
    car.angularDragHelper = preset.angularDragHelper;
    car.useSteeringLimiter = preset.limitSteering;
    car.useCounterSteering = preset.counterSteering;
    car.ABS = preset.ABS;
    car.ESP = preset.ESP;
    car.TCS = preset.TCS;

    // With the default range of 20 to 40 degrees, an angle of 10 becomes 20, 30 stays and 45
    // becomes 40.
    keepWithin(car.highspeedsteerAngle, preset.highSpeedSteerAngleMinimum, preset.highSpeedSteerAngleMaximum);
    keepWithin(car.highspeedsteerAngleAtspeed, preset.highSpeedSteerAngleAtspeedMinimum,
               preset.highSpeedSteerAngleAtspeedMaximum);
    keepWithin(car.counterSteeringFactor, preset.counterSteeringMinimum, preset.counterSteeringMaximum);
    keepWithin(car.steerHelperAngularVelStrength, preset.steerHelperAngularVelStrengthMinimum,
               preset.steerHelperAngularVelStrengthMaximum);
    keepWithin(car.steerHelperLinearVelStrength, preset.steerHelperLinearVelStrengthMinimum,
               preset.steerHelperLinearVelStrengthMaximum);
    keepWithin(car.tractionHelperStrength, preset.tractionHelperStrengthMinimum, preset.tractionHelperStrengthMaximum);
    keepWithin(car.angularDragHelperStrength, preset.angularDragHelperMinimum, preset.angularDragHelperMaximum);
    keepWithin(car.antiRollFrontHorizontal, preset.antiRollFrontHorizontalMinimum);
    keepWithin(car.antiRollRearHorizontal, preset.antiRollRearHorizontalMinimum);
    keepWithin(car.gearShiftingDelay, 0, preset.gearShiftingDelayMaximum);
    // This one belongs to the rigid body and not to the car; the preset gives the floor, and the
    // cap is always 1.
    keepWithin(car.rigid->angularDrag, preset.angularDrag, 1);
}

Bounds QVL_Core::boundsIn(const Transform& frame, const Object& model) {
    // Empty until the first mesh is found. Starting from a zero box instead would stretch the
    // result to the origin of the frame.
    std::optional<Bounds> all;
    for (const MeshFilter* filter : model.getAllInChildren<MeshFilter>()) {
        if (!filter->mesh())
            continue;
        // Read from right to left: from the mesh's own space to the world, then into the frame.
        const Mat4 toFrame = frame.worldToLocal() * filter->transform().localToWorld();
        const Bounds bounds = filter->mesh()->bounds().transformed(toFrame);
        if (all)
            all->include(bounds);
        else
            all = bounds;
    }
    // A model without meshes gives a box of no size at its own position, so its wheel gets a
    // radius and width of zero.
    return all.value_or(Bounds::fromCenter(frame.pointToLocal(model.transform().position()), {}));
}

void QVL_Core::CreateWheelColliders(QVL_CarControllerV3& car) {
    const auto corners = car.cornerWheelModels();
    // Checked before anything is made, so a missing corner model leaves the car without a
    // half-built holder. ExtraRearWheelsTransform is not part of this check.
    if (std::ranges::find(corners, nullptr) != corners.end()) {
        Log::error(
            "You haven't choosen your Wheel Models. Please select all of your Wheel Models before creating Wheel "
            "Colliders. Script needs to know their sizes and positions, aye?");
        return;
    }
    Object& holder = car.object().addChild("Wheel Colliders");
    const auto addWheel = [&](const Ref<Transform>& model) -> QVL_WheelCollider& {
        const Bounds bounds = boundsIn(holder.transform(), model->object());
        Object& mount = holder.addChild(model->object().name);
        auto& wheel = mount.add<SimpleWheel>();
        // The axle is taken to lie along the holder's x axis. A box of 0.3 by 0.7 by 0.7 gives a
        // radius of 0.35, half its height, and a width of 0.3.
        wheel.radius = bounds.extents().y;
        wheel.width = bounds.size().x;
        // Taking off the wheel's own offset puts the wheel, rather than its mount, at the centre
        // of the model.
        mount.transform().setLocalPosition(bounds.center() - wheel.localPosition());
        return mount.add<QVL_WheelCollider>();
    };
    assemble([&] {
        // The four corner fields are overwritten, while the extra wheels are appended to whatever
        // their list already holds.
        car.FrontLeftWheelCollider = addWheel(car.FrontLeftWheelTransform);
        car.FrontRightWheelCollider = addWheel(car.FrontRightWheelTransform);
        car.RearLeftWheelCollider = addWheel(car.RearLeftWheelTransform);
        car.RearRightWheelCollider = addWheel(car.RearRightWheelTransform);
        for (const Ref<Transform>& model : car.ExtraRearWheelsTransform)
            car.ExtraRearWheelsCollider.push_back(addWheel(model));
    });
}

} // namespace game
