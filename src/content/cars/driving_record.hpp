#pragma once

#include "content/sounds/engine_sets.hpp"
#include "engine/math/vector.hpp"
#include "engine/text/enum_names.hpp"

#include <vector>

namespace game {
struct CarData;
}

namespace content {

class Field;
struct CarRecord;

/// Where the engine sits and which wheels it drives, in the order of `CarData::drivetrain`.
enum class Drivetrain { FrontFront, FrontRear, MidRear, RearRear, FourWheel, SixWheel };

constexpr auto enumNames(Drivetrain) {
    using enum Drivetrain;
    return std::to_array<engine::EnumName<Drivetrain>>({{FrontFront, "FF"},
                                                        {FrontRear, "FR"},
                                                        {MidRear, "MR"},
                                                        {RearRear, "RR"},
                                                        {FourWheel, "4WD"},
                                                        {SixWheel, "6WD"}});
}

struct EngineRecord {
    float torque = 0;    ///< N m at its peak.
    float torqueRpm = 0; ///< Where that is.
    float idleRpm = 0;
    float maxRpm = 0;
    int displacement = 0; ///< Cubic centimetres; 0 for an electric motor.
    EngineSet sound = EngineSet::Four;
    bool turbo = false;
    bool nitro = false;
    bool backfires = false;
};

struct GearboxRecord {
    std::vector<float> ratios; ///< First gear first.
    float finalRatio = 0;
    float shiftUpRpm = 0;
    float shiftDownRpm = 0;
};

struct SuspensionRecord {
    float travel = 0;  ///< Metres from bump stop to full droop.
    float sag = 0;     ///< The share of it that the car's weight takes up; less is stiffer.
    float damping = 0; ///< A share of critical damping.
};

/// The "driving" section of a car's record.
struct DrivingRecord {
    float mass = 0;        ///< kg.
    float frontWeight = 0; ///< The share of it on the front axle.
    float massHeight = 0;  ///< Metres from the road to the centre of mass.
    float topSpeed = 0;    ///< km/h.
    Drivetrain drivetrain = Drivetrain::FrontRear;
    EngineRecord engine;
    GearboxRecord gearbox;
    SuspensionRecord suspension;
    std::string tyres;      ///< The name of a friction preset.
    float grip = 1;         ///< A factor on that preset's.
    float braking = 0;      ///< In g, at full pedal.
    float steeringLock = 0; ///< Degrees, at rest.
    float downForce = 0;    ///< N per km/h.
};

/// `wheelRadius` in metres, to check the gearing against the top speed.
DrivingRecord readDriving(const Field& field, float wheelRadius);

/// Fills in how a car drives, and the figures that the garage shows of that.
void describeDriving(const CarRecord& record, game::CarData& car);

} // namespace content
