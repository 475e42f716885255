/*
 * Drives the endless city level at a held speed for a number of game minutes, while a driver picks
 * the keys before each frame. After each frame it updates figures on height, vertical speed,
 * respawns and lane changes. Each minute, and at the end, it prints them with object counts,
 * memory and damage. The figures are never reset, so each report covers the whole drive so far.
 */
#include "content/maps/scenarios/straight_runs.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/modes/road/traffic.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"
#include "lab/road_driver.hpp"

#include <CLI/App.hpp>

#include <fstream>
#include <unistd.h>

namespace lab {
namespace {

using namespace engine;
using namespace game;
namespace runs = content::straight_runs;

constexpr int endlessLevel = runs::levelCount - 1; ///< The city's level without a finish.
constexpr float reportEvery = 60;                  ///< Seconds of game time.
constexpr float bumpSpeed = 0.5f;                  ///< m/s up or down that counts as a bump on a flat road.

struct RoadOptions {
    float minutes = 10;
    float kmh = 160;
    bool noTraffic = false;
};

// The first two numbers in statm are the total and the resident size in pages. With pages of 4096
// bytes, 25600 resident pages give 100 MB. If the file cannot be opened, both stay 0 and so does
// the result.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void road(const Options& options, const RoadOptions& own) {
    Rig rig(options, runs::citySceneName);
    startScenarioLevel(rig, runs::cityScenario(), endlessLevel);
    rig.run(1);
    if (own.noTraffic)
        for (TrafficSystem* traffic : Object::findAll<TrafficSystem>())
            traffic->object().setActive(false);
    RoadDriver driver;
    driver.kmh = own.kmh;
    int laneChanges = 0;
    float lastLane = driver.laneX();

    int bumps = 0;
    // Lowest and highest start at 0, so the reported range takes in height 0 as well: a car
    // between 0.3 and 0.5 reports 0.5.
    float steepest = 0, lowest = 0, highest = 0;
    int respawns = 0;
    float lastZ = rig.car().transform().position().z;
    for (float elapsed = 0, nextReport = reportEvery; elapsed < own.minutes * 60; elapsed += rig.frameTime()) {
        rig.hold(driver.keys(rig.car()));
        // exchange returns the lane of the frame before and stores the present one, so a change
        // adds one and staying adds none. It comes after keys(), so that a lane chosen there
        // counts in the same frame.
        laneChanges += std::exchange(lastLane, driver.laneX()) != driver.laneX();
        rig.runFrame();
        const Vec3 at = rig.car().transform().position();
        const float rising = rig.car().rigid ? rig.car().rigid->velocity().y : 0;
        // Driving cannot move the car back 50 m in one frame: even 300 km/h is about 1.4 m at 60
        // frames a second. Such a jump in z means that the car was put back.
        if (at.z < lastZ - 50)
            ++respawns;
        lastZ = at.z;
        if (elapsed > 3) { // Once the start has settled.
            steepest = std::max(steepest, std::abs(rising));
            // Adds one for each frame above the limit, so a rise that lasts ten frames counts ten.
            bumps += std::abs(rising) > bumpSpeed;
            lowest = std::min(lowest, at.y);
            highest = std::max(highest, at.y);
        }
        // The second test gives a last report when the time is not a whole number of minutes: a
        // drive of 2.5 minutes reports at 1, 2 and 2.5.
        if (elapsed + rig.frameTime() >= nextReport || elapsed + rig.frameTime() >= own.minutes * 60) {
            nextReport += reportEvery;
            Report("road", options)
                .add("minute", (elapsed + rig.frameTime()) / 60)
                .add("z", at.z)
                .add("kmh", rig.car().speed)
                .add("objects", static_cast<double>(Object::count()))
                .add("pieces", static_cast<double>(EndlesRoadSpawn::_instance->activeRoads.size()))
                .add("rss_mb", residentMegabytes())
                .add("bumps", bumps)
                .add("steepest_mps", steepest)
                .add("y_range_m", highest - lowest)
                .add("respawns", respawns)
                .add("lane_changes", laneChanges)
                .add("traffic_cars", static_cast<double>(Object::findAll<TrafficCar>().size()))
                .add("dent_m", largestDent())
                .add("survival", CollisionManager::instance->health)
                .add("errors", rig.errors())
                .print();
        }
    }
    rig.shoot("road_end");
}

} // namespace

Command roadCommand() {
    // Shared by both lambdas, as the options are filled in after this function has returned.
    const auto own = std::make_shared<RoadOptions>();
    const auto addOptions = [own](CLI::App& parser) {
        parser.add_option("--minutes", own->minutes, "How long to drive")->check(CLI::Range(0.1f, 60.f));
        parser.add_option("--kmh", own->kmh, "The speed to hold")->check(CLI::Range(20.f, 300.f));
        parser.add_flag("--no-traffic", own->noTraffic, "Take the traffic off the road");
    };
    return {
        "road",
        "Drives the endless road without a finish, round its traffic, and reports objects, memory, bumps and damage "
        "each minute",
        [own](const Options& options) { road(options, *own); }, addOptions};
}

} // namespace lab
