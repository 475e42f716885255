#include "content/maps/gridmap/gridmap.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/wheel.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

namespace lab {
namespace {

using namespace engine;
namespace gridmap = content::gridmap;

constexpr Key throttle = Key::W;
constexpr Key brake = Key::S;
constexpr Key steerRight = Key::D;
constexpr Key handbrake = Key::Space;

constexpr float benchmarkSpeed = 100; ///< km/h.
constexpr float patience = 60;        ///< Seconds after which a trial is given up.
constexpr float unreached = std::numeric_limits<float>::quiet_NaN();

constexpr content::Place straightStart{gridmap::straightStart.position + Vec3(0, 0, 20)};

/// Holds the throttle until the car is that fast, and gives the seconds that this took.
std::optional<float> accelerateTo(Rig& rig, float kmh) {
    rig.hold({throttle});
    return rig.runUntil([&] { return rig.car().speed >= kmh; }, patience);
}

/// Flat out down the straight, hands off the wheel.
void sprint(Rig& rig, Report& report) {
    constexpr float driftDistance = 200; // Metres.
    constexpr float runOff = 100;        // Metres before the end.
    rig.place(straightStart.pose());
    const Pose start = rig.car().transform().pose();
    const double startTime = Time::now();
    float timeTo100 = unreached, drift = 0, top = 0;
    rig.hold({throttle});
    rig.runUntil(
        [&] {
            const Vec3 way = start.toLocal(rig.car().transform().position());
            top = std::max(top, rig.car().speed);
            if (std::isnan(timeTo100) && top >= benchmarkSpeed)
                timeTo100 = static_cast<float>(Time::now() - startTime);
            if (way.z <= driftDistance)
                drift = std::max(drift, std::abs(way.x));
            return way.z > gridmap::straightLength - runOff;
        },
        2 * patience);
    rig.shoot("drive_top_speed");
    report.add("zero_to_100_s", timeTo100).add("top_kmh", top).add("record_top_kmh", rig.car().maxspeed);
    report.add("drift_m", drift).add("step_at_speed_s", Time::stepLength());
}

/// From the moment that the key is pressed. Held on, the same key reverses.
void stopAndReverse(Rig& rig, Report& report) {
    constexpr float stopped = 0.3f; // m/s
    constexpr float reversingTime = 3;
    rig.place(straightStart.pose());
    const bool fastEnough = accelerateTo(rig, benchmarkSpeed).has_value();
    const Vec3 from = rig.car().transform().position();
    rig.hold({brake});
    rig.runUntil([&] { return rig.car().speed < benchmarkSpeed / 2; }, patience);
    rig.shoot("drive_braking");
    const bool hasStopped = rig.runUntil([&] { return rig.car().localVelocity().z < stopped; }, patience).has_value();
    report.add("braking_m", fastEnough && hasStopped ? distance(from, rig.car().transform().position()) : unreached);

    rig.run(reversingTime);
    report.add("reverse_kmh", -rig.car().localVelocity().z * game::kmhPerMetreASecond);
}

/// Circles at full lock, feathering the throttle to keep that speed. Gives the mean acceleration across its path in g.
float circle(Rig& rig, float kmh, float seconds, float& widestTilt) {
    float speedTurned = 0;
    Vec3 last = rig.car().rigid->velocity();
    rig.runUntil(
        [&] {
            const Vec3 velocity = rig.car().rigid->velocity();
            speedTurned += cross(normalized(last + velocity), velocity - last).y;
            last = velocity;
            widestTilt = std::max(widestTilt, angleBetween(rig.car().transform().up(), Axis::up));
            rig.hold(rig.car().speed < kmh ? std::vector{steerRight, throttle} : std::vector{steerRight});
            return false;
        },
        seconds);
    return speedTurned / seconds / standardGravity;
}

/// The best that it holds for several seconds, over a range of speeds.
void skidPad(Rig& rig, Report& report) {
    constexpr float lapTime = 5;      // Seconds, to settle and again to measure.
    constexpr float startRadius = 15; // Metres.
    constexpr float rolledOver = 60;  // Degrees.
    rig.place({gridmap::skidPadCenter - Axis::right * startRadius, {}});
    float best = 0, widestTilt = 0;
    for (const float kmh : {40.f, 50.f, 60.f}) {
        circle(rig, kmh, lapTime, widestTilt);
        best = std::max(best, circle(rig, kmh, lapTime, widestTilt));
    }
    rig.shoot("drive_skid_pad");
    report.add("lateral_g", best).add("tilt_deg", widestTilt).add("rolled_over", widestTilt > rolledOver);
}

/// A second of handbrake in a turn: the widest angle between where the car points and where it goes.
void handbrakeTurn(Rig& rig, Report& report) {
    constexpr float entrySpeed = 60; // km/h
    constexpr float turnInTime = 0.3f;
    constexpr float pullTime = 1;
    rig.place({gridmap::skidPadCenter - Axis::forward * (gridmap::skidPadRadius - 10), {}});
    accelerateTo(rig, entrySpeed);
    rig.hold({steerRight});
    rig.run(turnInTime);
    rig.hold({steerRight, handbrake});
    float widest = 0;
    rig.runUntil(
        [&] {
            widest = std::max(widest, angleBetween(rig.car().transform().forward(), rig.car().rigid->velocity()));
            return false;
        },
        pullTime);
    rig.shoot("drive_handbrake");
    rig.shoot("drive_handbrake_outside", {.eye = {-6, 4, -8}, .target = {0, 0.3f, -2}, .fieldOfView = 50});
    report.add("handbrake_slide_deg", widest);
}

void drive(const Options& options) {
    Rig rig(options, gridmap::sceneName);
    Report report("drive", options);
    for (const auto trial : {&sprint, &stopAndReverse, &skidPad, &handbrakeTurn})
        trial(rig, report);
    report.add("errors", rig.errors()).print();
}

} // namespace

Command driveCommand() {
    return {"drive", "Measures how a car accelerates, brakes and corners on the proving ground", &drive};
}

} // namespace lab
