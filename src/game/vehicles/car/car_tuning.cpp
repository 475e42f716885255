/*
 * Copies tuning between a CarData record and a live car, in both directions. loadData sets up the
 * wheels first and then the car itself, while setPresetData reads the car back into a record. Both
 * go through the same two field lists and differ only in the copy function they pass, so a field
 * added to a list is loaded and saved alike. A record with useDefData set changes nothing but the
 * wheels' friction preset.
 */
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

namespace {

using WheelType = QVL_CarControllerV3::WheelType;

constexpr float recordHighSpeedLock = 10;   ///< Degrees.
constexpr float recordHighSpeed = 120;      ///< km/h.
constexpr float recordSensitivityScale = 3; ///< The controller's steering rate per unit of the record's.

// The two directions of copying share these lists of what a record and a car have in common.

void forEachSharedTuning(auto& car, auto& record, auto copy) {
    copy(car.gears, record.gears);
    copy(car.gearShiftUpRPM, record.gearShiftUpRPM);
    copy(car.gearShiftDownRPM, record.gearShiftDownRPM);
    copy(car.finalRatio, record.finalRatio);
    copy(car.maxEngineTorque, record.maxEngineTorque);
    copy(car.maxEngineTorqueAtRPM, record.maxEngineTorqueAtRPM);
    copy(car.maxspeed, record.maxSpeed);
    copy(car.minEngineRPM, record.minEngineRPM);
    copy(car.maxEngineRPM, record.maxEngineRPM);
    copy(car.angularDragHelper, record.angularDragHelper);
    copy(car.angularDragHelperStrength, record.angularDragHelperStrength);
}

// The wheel is taken as non-const for both directions; when saving, it is toRecord that only reads
// it.
void forEachSharedWheelTuning(WheelController& wheel, auto& record, auto copy) {
    copy(wheel.forwardFriction.grip, record.forwardGrip);
    copy(wheel.forwardFriction.stiffness, record.forwardStiffness);
    copy(wheel.sideFriction.grip, record.sideGrip);
    copy(wheel.sideFriction.stiffness, record.sideStiffness);
    copy(wheel.spring.maxLength, record.suspensionMaxLength);
    copy(wheel.damper.bumpRate, record.suspensionBumpRate);
    copy(wheel.damper.reboundRate, record.suspensionReboundRate);
    copy(wheel.damper.slowBump, record.suspensionSlowBump);
    copy(wheel.damper.fastBump, record.suspensionFastBump);
    copy(wheel.damper.bumpDivisionVelocity, record.suspensionBumpDivisionVelocity);
    copy(wheel.damper.slowRebound, record.suspensionSlowRebound);
    copy(wheel.damper.fastRebound, record.suspensionFastRebound);
    copy(wheel.damper.reboundDivisionVelocity, record.suspensionReboundDivisionVelocity);
    copy(wheel.loadRating, record.suspensionLoadRating);
    copy(wheel.rollingResistanceTorque, record.suspensionRolingResistanceTorque);
}

// The const side is the one that is read. Passing the wrong function for a const record or a const
// car fails to compile, since it would assign to a const field.
constexpr auto fromRecord = [](auto& ofCar, const auto& ofRecord) { ofCar = ofRecord; };
constexpr auto toRecord = [](const auto& ofCar, auto& ofRecord) { ofRecord = ofCar; };

std::shared_ptr<const FrictionPreset> presetFor(const CarData& record) {
    const std::string& scene = Scene::active().name();
    // These two scenes replace the record's own preset for every car. The names are compared
    // exactly, so a renamed scene falls back to the record.
    if (scene == "EndlesCity" || scene == "EndlesRoadNight")
        return Resources::load<FrictionPreset>(easyFrictionPresetPath);
    return record.presetFriction;
}

std::optional<WheelType> wheelTypeOf(int drivetrain) {
    // The index is the record's drivetrain number: 0 gives FWD, 1 to 3 all give RWD and 4 gives
    // AWD. Anything else, such as -1 or 5, gives no value.
    constexpr std::array layouts{WheelType::FWD, WheelType::RWD, WheelType::RWD, WheelType::RWD, WheelType::AWD};
    if (drivetrain < 0 || drivetrain >= std::ssize(layouts))
        return std::nullopt;
    return layouts[drivetrain];
}

void loadWheels(QVL_CarControllerV3& car, const CarData& record) {
    // A forward grip of zero marks a record without wheel tuning. Copying it would zero the
    // wheels' figures, so they keep their own, friction preset included.
    if (!record.useDefData && record.forwardGrip == 0)
        return;
    const auto preset = presetFor(record);
    for (const Ref<QVL_WheelCollider>& wheel : car.allWheelColliders) {
        if (!wheel->_wheelController)
            continue;
        wheel->_wheelController->activeFrictionPreset = preset;
        if (!record.useDefData)
            forEachSharedWheelTuning(*wheel->_wheelController, record, fromRecord);
    }
}

} // namespace

void QVL_CarControllerV3::loadData(const CarData& record) {
    // Has to come before the return below, so that a car on default data still gets its friction
    // preset.
    loadWheels(*this, record);
    if (record.useDefData)
        return;

    forEachSharedTuning(*this, record, fromRecord);
    // A drivetrain number outside the table leaves the car's present layout as it is.
    wheelTypeChoise = wheelTypeOf(record.drivetrain).value_or(wheelTypeChoise);
    rigid->setMass(record.weight);
    useBackfire = record.useBackfire;
    // This and the next line are fixed figures, the same for each car loaded from a record, as is
    // switching useTCS off.
    highspeedsteerAngle = recordHighSpeedLock;
    highspeedsteerAngleAtspeed = recordHighSpeed;
    useTCS = false;
    maxLNGSLIP = record.maxLNGSLIP;
    useSteeringSensitivity = record.useSteeringSensitivity;
    steeringSensitivityFactor = record.steeringSensitivityFactor * recordSensitivityScale;
}

// Writes back less than loadData reads: drivetrain, useBackfire, maxLNGSLIP and the steering
// sensitivity fields keep what the record already held.
void QVL_CarControllerV3::setPresetData(CarData& record) const {
    forEachSharedTuning(*this, record, toRecord);
    record.weight = rigid->mass();

    // The first wheel speaks for all of them, as loadWheels gives each the same figures. The car
    // needs at least one wheel, and that one needs a _wheelController; at() throws on an empty
    // list.
    WheelController& wheel = *allWheelColliders.at(0)->_wheelController;
    forEachSharedWheelTuning(wheel, record, toRecord);
    record.presetFriction = wheel.activeFrictionPreset;
    // Cleared first, so that saving into the same record again replaces the positions instead of
    // adding to them.
    record.wheelPos.clear();
    for (const Ref<QVL_WheelCollider>& corner : cornerWheels())
        record.wheelPos.push_back(corner->transform().localPosition());
}

} // namespace game
