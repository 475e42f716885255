#include "content/cars/driving_record.hpp"

#include "content/cars/car_record.hpp"
#include "content/cars/driving_assets.hpp"
#include "content/cars/record_reader.hpp"
#include "engine/physics/wheel.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace content {

using namespace engine;

namespace {

EngineRecord readEngine(const Field& field) {
    EngineRecord engine;
    engine.torque = field["torque"].number(20, 20000);
    engine.idleRpm = field["idleRpm"].number(100, 2000);
    engine.maxRpm = field["maxRpm"].number(engine.idleRpm + 1000, 20000);
    engine.torqueRpm = field["torqueRpm"].number(engine.idleRpm, engine.maxRpm - 100);
    engine.displacement = field["displacement"].integer(0, 50000);
    engine.sound = field["sound"].choiceOr(engine.displacement == 0 ? EngineSet::Electric : EngineSet::Four);
    engine.turbo = field["turbo"].flagOr(false);
    engine.nitro = field["nitro"].flagOr(false);
    engine.backfires = field["backfires"].flagOr(false);
    return engine;
}

GearboxRecord readGearbox(const Field& field, const EngineRecord& engine) {
    GearboxRecord gearbox;
    for (const Field& ratio : field["ratios"].items(1))
        gearbox.ratios.push_back(ratio.number(0.4f, gearbox.ratios.empty() ? 12 : gearbox.ratios.back()));
    gearbox.finalRatio = field["finalRatio"].number(1, 12);
    gearbox.shiftUpRpm = field["shiftUpRpm"].number(engine.idleRpm + 500, engine.maxRpm);
    gearbox.shiftDownRpm = field["shiftDownRpm"].number(engine.idleRpm + 100, gearbox.shiftUpRpm - 100);
    return gearbox;
}

/// km/h with the clutch closed. The controller puts the geared revs on top of the idle speed.
float speedAt(const DrivingRecord& driving, float wheelRadius, float ratio, float rpm) {
    const float wheelRpm = (rpm - driving.engine.idleRpm) / (ratio * driving.gearbox.finalRatio);
    return wheelRpm * pi / 30 * wheelRadius * game::kmhPerMetreASecond;
}

float speedAt(const CarRecord& record, float ratio, float rpm) {
    return speedAt(record.driving, record.wheels.radius, ratio, rpm);
}

void describePowerTrain(const CarRecord& record, game::CarData& car) {
    const EngineRecord& engine = record.driving.engine;
    car.maxEngineTorque = engine.torque;
    car.maxEngineTorqueAtRPM = engine.torqueRpm;
    car.minEngineRPM = engine.idleRpm;
    car.maxEngineRPM = engine.maxRpm;
    car.useBackfire = engine.backfires;
    car.electric = engine.displacement == 0;
    car.engineN = static_cast<int>(engine.sound);
    car.useLmiterSound = !car.electric;

    // Below this share of its shift speed a gear is kept however the wheels spin, and the next one is given up.
    constexpr float earliestShift = 0.8f;
    const GearboxRecord& gearbox = record.driving.gearbox;
    for (const float ratio : gearbox.ratios)
        car.gears.push_back({ratio, ceilToInt(speedAt(record, ratio, engine.maxRpm)),
                             ceilToInt(speedAt(record, ratio, gearbox.shiftUpRpm) * earliestShift)});
    car.finalRatio = gearbox.finalRatio;
    car.gearShiftUpRPM = gearbox.shiftUpRpm;
    car.gearShiftDownRPM = gearbox.shiftDownRpm;
}

void describeChassis(const CarRecord& record, game::CarData& car) {
    constexpr float reboundOverBump = 1.3f;
    constexpr float blowOffSpeed = 0.4f;       // m/s beyond which a damper softens, to swallow kerbs.
    constexpr float blowOffShare = 0.6f;       // Of its rate.
    constexpr float loadRating = 2.5f;         // Times the standing load.
    constexpr float rollingResistance = 0.04f; // Per unit of load. It stands in for engine braking too.

    const DrivingRecord& driving = record.driving;
    const float cornerMass = driving.mass / static_cast<float>(2 * record.wheels.axles.size());
    const float bounceRate = std::sqrt(standardGravity / (driving.suspension.travel * driving.suspension.sag));
    car.suspensionMaxLength = driving.suspension.travel;
    car.suspensionBumpRate = 2 * cornerMass * bounceRate * driving.suspension.damping;
    car.suspensionReboundRate = car.suspensionBumpRate * reboundOverBump;
    car.suspensionSlowBump = car.suspensionSlowRebound = 1;
    car.suspensionFastBump = car.suspensionFastRebound = blowOffShare;
    car.suspensionBumpDivisionVelocity = car.suspensionReboundDivisionVelocity = blowOffSpeed;
    car.suspensionLoadRating = loadRating;
    car.suspensionRolingResistanceTorque = rollingResistance * cornerMass * standardGravity * record.wheels.radius;

    car.presetFriction = frictionPreset(driving.tyres);
    // A car shod for rough ground shows its pitch on the HUD.
    car.isOffroad = driving.tyres == "offRoad";
    car.forwardGrip = car.sideGrip = driving.grip;
    // A track slews sideways over the ground when the tank turns on the spot, as a row of tyres would not.
    constexpr float trackSideGrip = 0.45f;
    if (record.tank)
        car.sideGrip *= trackSideGrip;
    car.forwardStiffness = car.sideStiffness = 1;
}

/// One number by which the garage ranks cars, from under 300 for a city car to about 850 for a supercar: power for its
/// weight, top speed and the hold of its tyres, each worth about a third.
float performancePoints(const DrivingRecord& driving, float powerBhp) {
    constexpr float bhpPerTonneAtFull = 500; // A hypercar's, worth `powerPoints`.
    constexpr float powerPoints = 300;
    constexpr float pointsPerKmh = 1.2f;
    constexpr float gripPoints = 150; // Of street tyres at their usual grip.
    const float tyres = driving.tyres == "sport" ? 1.1f : driving.tyres == "offRoad" ? 0.9f : 1;
    const float bhpPerTonne = powerBhp / (driving.mass / 1000);
    return std::round(powerPoints * std::sqrt(bhpPerTonne / bhpPerTonneAtFull) + pointsPerKmh * driving.topSpeed +
                      gripPoints * driving.grip * tyres);
}

void describeForGarage(const CarRecord& record, game::CarData& car) {
    constexpr float newtonMetreRpmPerBhp = 7121;
    constexpr float powerPeakShare = 0.25f; // Of the way from peak torque to maximum revs.
    constexpr float torqueAtPowerPeak = 0.95f;
    const EngineRecord& engine = record.driving.engine;
    const float powerRpm = lerp(engine.torqueRpm, engine.maxRpm, powerPeakShare);
    car.displacement = engine.displacement;
    car.aspirationType = engine.turbo ? 1 : 0;
    car.maxTorqueKgfm = roundToInt(engine.torque / standardGravity);
    car.maxTorqueRpm = roundToInt(engine.torqueRpm);
    car.maxPowerRpm = roundToInt(powerRpm / 100) * 100;
    car.maxPowerBhp = roundToInt(engine.torque * torqueAtPowerPeak * powerRpm / newtonMetreRpmPerBhp);
    car.pp = performancePoints(record.driving, static_cast<float>(car.maxPowerBhp));
}

} // namespace

DrivingRecord readDriving(const Field& field, float wheelRadius) {
    DrivingRecord driving;
    driving.mass = field["mass"].number(500, 60000);
    driving.frontWeight = field["frontWeight"].number(0.3f, 0.7f);
    driving.massHeight = field["massHeight"].number(0.1f, 2);
    driving.topSpeed = field["topSpeed"].number(30, 500);
    driving.drivetrain = field["drivetrain"].choice<Drivetrain>();
    driving.engine = readEngine(field["engine"]);
    driving.gearbox = readGearbox(field["gearbox"], driving.engine);
    // The top speed is a limiter; a car that reaches the end of its revs first would bounce off them there.
    if (speedAt(driving, wheelRadius, driving.gearbox.ratios.back(), driving.engine.maxRpm) < driving.topSpeed)
        field["topSpeed"].refuse("is more than the top gear reaches at maxRpm");
    const Field suspension = field["suspension"];
    driving.suspension = {suspension["travel"].number(0.05f, 1), suspension["sag"].number(0.1f, 0.7f),
                          suspension["damping"].number(0.1f, 1.5f)};
    driving.tyres = field["tyres"].text();
    if (!frictionPreset(driving.tyres))
        field["tyres"].refuse("must name a friction preset");
    driving.grip = field["grip"].numberOr(1, 0.3f, 2);
    driving.braking = field["braking"].number(0.2f, 2);
    driving.steeringLock = field["steeringLock"].number(10, 50);
    driving.downForce = field["downForce"].number(0, 200);
    return driving;
}

void describeDriving(const CarRecord& record, game::CarData& car) {
    car.weight = record.driving.mass;
    car.maxSpeed = record.driving.topSpeed;
    car.drivetrain = static_cast<int>(record.driving.drivetrain);
    describePowerTrain(record, car);
    describeChassis(record, car);
    describeForGarage(record, car);
}

} // namespace content
