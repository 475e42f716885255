#include "allocations/allocations.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "engine/core/jobs.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/springs/spring_softness.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/flying/flying_car.hpp"
#include "game/vehicles/parts/airbags.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

#include <CLI/App.hpp>
#include <fmt/format.h>

#include <bit>
#include <ctime>
#include <numeric>

namespace lab {
namespace {

using namespace engine;
using namespace game;
namespace gridmap = content::gridmap;

constexpr float kmhPerMps = 3.6f;
constexpr float aftermath = 3;   // Seconds from the first contact that are watched.
constexpr float wallDepth = 2;   // m
constexpr float rolledOver = 60; // Degrees of tilt.

/// One way to crash. All obstacles face the world's negative z.
struct Test {
    const char* name;
    Vec3 obstacle;
    float turn;   ///< Degrees that the car is turned from its way.
    Vec3 hitSide; ///< In the car's space.
    bool drops = false;
};

const Test tests[] = {
    {"frontal", gridmap::fullWall.position, 0, Axis::forward},
    {"offset", gridmap::offsetWall.position, 0, Axis::forward},
    {"side", gridmap::fullWall.position, 90, -Axis::right},
    {"pole", gridmap::crashPole.position, 90, -Axis::right},
    {"pole-front", gridmap::crashPole.position, 0, Axis::forward},
    {"rear", gridmap::fullWall.position, 180, -Axis::forward},
    {"drop", gridmap::skidPadCenter, 0, Axis::up, true},
};

struct CrashOptions {
    std::string test = "frontal";
    float kmh = 56;
    float off = 0; ///< Metres to the car's right of its middle, along the side that is hit, where the obstacle is met.
    int threads = 0;
    int rounds = 1;         ///< Crashes, each followed by a repair; only the last is measured.
    bool changeCar = false; ///< The car is loaded again first, as a player does from the menu.
};

std::vector<Vec3> nodePlaces(const Transform& car) {
    std::vector<Vec3> places;
    for (const Ref<SimulateCloth>& part : CollisionManager::instance->allCloth)
        for (const Ref<Transform>& node : part->controlPoints)
            places.push_back(car.pointToLocal(node->position()));
    return places;
}

/// Of a node from its rest, within its own part.
struct Displacement {
    float metres;
    bool torn; ///< Its part has come off the car.
};

std::vector<Displacement> nodeDisplacements() {
    std::vector<const SimulateCloth*> lost;
    for (const Ref<doorJoint>& part : CollisionManager::instance->allDoorJoint)
        if (part->breaked)
            lost.push_back(part->object().get<SimulateCloth>());
    std::vector<Displacement> displacements;
    for (const Ref<SimulateCloth>& part : CollisionManager::instance->allCloth)
        for (int node = 0; node < part->nodeCount(); ++node)
            displacements.push_back({part->displacement(node), std::ranges::count(lost, part.get()) > 0});
    return displacements;
}

std::vector<Vec3> vertices() {
    std::vector<Vec3> all;
    for (const Ref<MeshFilter>& filter : deformationTest::instance->deformableMeshFilters)
        all.insert(all.end(), filter->mesh()->vertices().begin(), filter->mesh()->vertices().end());
    return all;
}

std::string hashOf(std::span<const Vec3> points) {
    std::uint64_t hash = 14695981039346656037u; // FNV-1a
    for (const Vec3 point : points)
        for (int axis = 0; axis < 3; ++axis)
            hash = (hash ^ std::bit_cast<std::uint32_t>(point[axis])) * 1099511628211u;
    return fmt::format("{:016x}", hash);
}

/// Sends the car at the obstacle from just far enough that the soft body has adapted to the speed when it arrives,
/// and, driving at it, that a frame ends before it gets there, which arms the crash effects again after the jolt of the
/// launch: at 10 frames a second the car met the wall in the launch's own frame, its effects spent.
void launch(Rig& rig, const Test& test, float speed, float reach) {
    Rigidbody& body = *rig.car().rigid;
    for (Rigidbody* part : body.object().getAllInChildren<Rigidbody>())
        part->setVelocity((test.drops ? -Axis::up : Axis::forward) * speed);
    const float gap = reach + 0.3f + speed * 0.06f;
    if (test.drops) {
        body.transform().setPose({test.obstacle + Axis::up * gap, fromEuler(0, 0, 180)});
        return;
    }
    constexpr float longestFrame = 0.15f; // s, and a little more
    body.transform().translate(Axis::forward *
                               (test.obstacle.z - gap - speed * longestFrame - body.transform().position().z));
    for (Wheel* wheel : body.object().getAllInChildren<Wheel>())
        wheel->setRpm(dot(body.velocity(), body.transform().forward()) / wheel->radius * 30 / pi);
}

/// Runs the crash, and reports how the car moved and what its frames cost.
void watch(Rig& rig, const Test& test, float off, Report& report) {
    const Rigidbody& body = *rig.car().rigid;
    const Vec3 way = test.drops ? -Axis::up : Axis::forward;
    const auto approach = [&] { return dot(body.velocity(), way); };
    const Vec3 untouched = CollisionManager::instance->latestPointCollision;
    const float launchSpeed = approach();
    const auto touched = [&] {
        return CollisionManager::instance->latestPointCollision != untouched || approach() < launchSpeed / 2;
    };

    std::vector<double> costs, allocated;
    double pulse = 0, rebound = 0;
    bool stopped = false, passedThrough = false;
    std::optional<Vec3> firstTouch;
    float widestTilt = 0; ///< Degrees.
    float travel = 0;     ///< Metres from the first touch until the car stopped.
    for (float elapsed = 0; elapsed < aftermath; elapsed += rig.frameTime()) {
        const std::clock_t start = std::clock();
        const std::size_t allocatedBefore = allocations::count();
        rig.runFrame();
        if (costs.empty() && !touched()) {
            CollisionManager::instance->canPlaySfx = true; // The jolt of the launch has used up the crash effects.
            continue;
        }
        costs.push_back(1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        if (!firstTouch)
            firstTouch = body.worldCenterOfMass();
        if (!stopped)
            travel = dot(body.worldCenterOfMass() - *firstTouch, way);
        allocated.push_back(static_cast<double>(allocations::count() - allocatedBefore));
        widestTilt = std::max(widestTilt, angleBetween(body.transform().up(), Axis::up));
        pulse += stopped ? 0 : 1000 * rig.frameTime();
        stopped |= approach() < launchSpeed / 20;
        rebound = std::max<double>(rebound, -approach() * kmhPerMps);
        const bool besideIt = std::abs(body.transform().position().x - (test.obstacle.x - off)) > 1;
        passedThrough |= !stopped && !besideIt && dot(body.worldCenterOfMass() - test.obstacle, way) > wallDepth;
    }
    if (costs.empty())
        throw std::runtime_error("The car never reached the obstacle");
    std::ranges::sort(costs);
    report.add("pulse_ms", pulse).add("travel_m", travel).add("rebound_kmh", rebound);
    report.add("passed_through", passedThrough);
    report.add("tilt_deg", widestTilt).add("rolled_over", widestTilt > rolledOver);
    report.add("sim_ms_mean", std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size()));
    report.add("sim_ms_p99", costs[costs.size() * 99 / 100]);
    report.add("allocations_mean", std::accumulate(allocated.begin(), allocated.end(), 0.0) / std::ssize(allocated));
    report.add("allocations_max", std::ranges::max(allocated));
}

/// Metres by which a pole's axis lies within the car as it stood new, measured from the nearest edge of its outline.
float poleInside(const Test& test, const std::vector<Vec3>& restNodes, const Transform& car) {
    const Vec3 pole = car.pointToLocal(test.obstacle);
    const auto [left, right] = std::ranges::minmax(restNodes, {}, [](Vec3 node) { return node.x; });
    const auto [tail, nose] = std::ranges::minmax(restNodes, {}, [](Vec3 node) { return node.z; });
    return std::max(0.f, std::min({pole.x - left.x, right.x - pole.x, pole.z - tail.z, nose.z - pole.z}));
}

void reportDamage(const Test& test, const std::vector<Vec3>& restNodes, const Transform& car, Report& report) {
    constexpr float farShare = 0.25f; // Of the car, seen from the side that was hit.
    const auto along = [&](Vec3 node) { return dot(node, test.hitSide); };
    const auto [farthest, nearest] = std::ranges::minmax(restNodes, {}, along);
    // A part that has come off says nothing of how deep the car was crushed: a limp one may hang far from its frame.
    const std::vector<Displacement> displacements = nodeDisplacements();
    float crush = 0, farEnd = 0, torn = 0;
    for (std::size_t i = 0; i < restNodes.size(); ++i) {
        const auto [metres, isTorn] = displacements[i];
        float& largest = isTorn ? torn : crush;
        largest = std::max(largest, metres);
        if (!isTorn && along(restNodes[i]) < lerp(along(farthest), along(nearest), farShare))
            farEnd = std::max(farEnd, metres);
    }

    std::vector<Vec3> state = vertices();
    state.push_back(car.position());
    const deformationTest& damage = *deformationTest::instance;
    report.add("crush_m", crush).add("far_end_m", farEnd).add("torn_parts_m", torn);
    if (test.obstacle == gridmap::crashPole.position)
        report.add("pole_inside_m", poleInside(test, restNodes, car));
    report.add("finite", std::ranges::all_of(state, isFinite)).add("state_hash", hashOf(state));
    report.add("glass_broken", damage.glassDestructed || damage.glassFrontDestructed);
    report.add("wheels_lost", std::ranges::count(damage.pooledWheel, true));
    report.add("parts_lost", std::ranges::count_if(CollisionManager::instance->allDoorJoint,
                                                   [](const Ref<doorJoint>& part) { return part->breaked; }));
    report.add("limp_parts",
               std::ranges::count_if(CollisionManager::instance->allSpringSoftness,
                                     [](const Ref<springSoftness>& net) { return net->nowSoftness && !net->pulled; }));
    report.add("airbags", damage.AirBags && damage.AirBags->areShown());
    report.add("engine_killed", engineJoint::instance && engineJoint::instance->engineKilled);
    report.add("survival", CollisionManager::instance->health);
}

void crash(const Options& options, const CrashOptions& own) {
    const Test& test = *std::ranges::find(tests, own.test, &Test::name);
    setWorkerLimit(own.threads);
    Rig rig(options, gridmap::sceneName);
    const auto shoot = [&](std::string_view moment) {
        const Vec3 across = test.hitSide.z != 0 ? -Axis::right : Axis::forward;
        const Vec3 middle = Axis::up * 0.6f;
        rig.shoot(fmt::format("car{}_{}_{}_{}", options.car, own.test, own.kmh, moment),
                  {middle + test.hitSide * 5.f + across * 4.5f + Axis::up * 1.8f, middle + test.hitSide * 0.5f});
    };
    const Pose start{test.obstacle - Axis::forward * 20.f - Axis::right * own.off, fromEuler(0, test.turn, 0)};
    if (own.changeCar) {
        gameplayManager::instance->loadNewCar(options.car);
        rig.run(2);
    }
    // Armed, a flying car takes off above its take-off speed and meets the obstacle in the air; the fly button disarms
    // it, and its wings fold while the car settles.
    if (FlyingCar* flight = rig.car().object().get<FlyingCar>())
        flight->SetFlightEnabled(false);
    rig.place(start);
    const Pose standing = rig.car().transform().pose();
    const std::vector<Vec3> restNodes = nodePlaces(rig.car().transform());
    const std::vector<Vec3> newVertices = vertices();
    shoot("before");

    Report report("crash", options);
    report.add("test", own.test)
        .add("kmh", own.kmh)
        .add("off_m", own.off)
        .add("rounds", own.rounds)
        .add("changed_car", own.changeCar);
    const auto reach = [&](Vec3 node) { return dot(node, test.hitSide); };
    const float farthestReach = reach(std::ranges::max(restNodes, {}, reach));
    for (int round = 1; round < own.rounds; ++round) {
        launch(rig, test, own.kmh / kmhPerMps, farthestReach);
        rig.run(aftermath);
        rig.place(start);
    }
    launch(rig, test, own.kmh / kmhPerMps, farthestReach);
    watch(rig, test, own.off, report);
    reportDamage(test, restNodes, rig.car().transform(), report);
    rig.shoot(fmt::format("car{}_{}_{}_player", options.car, own.test, own.kmh));
    rig.shoot(fmt::format("car{}_{}_{}_wreck", options.car, own.test, own.kmh),
              {{-6.5f, 2.6f, -0.5f}, {0, 0.5f, 0.8f}});
    rig.car().placeAtRest(standing);
    rig.run(0.5f);
    shoot("after");

    resetButton::Repair(nullptr);
    rig.run(1);
    const std::vector<Vec3> repaired = vertices();
    float repairError = 0;
    for (std::size_t i = 0; i < repaired.size(); ++i)
        repairError = std::max(repairError, distance(repaired[i], newVertices.at(i)));
    shoot("repaired");
    report.add("repair_error_m", repairError).add("errors", rig.errors()).print();
}

} // namespace

Command crashCommand() {
    const auto own = std::make_shared<CrashOptions>();
    const auto addOptions = [own](CLI::App& parser) {
        std::vector<std::string> names;
        for (const Test& test : tests)
            names.emplace_back(test.name);
        parser.add_option("--test", own->test, "What the car hits, and how")->check(CLI::IsMember(names));
        parser.add_option("--kmh", own->kmh, "How fast")->check(CLI::Range(10, 400));
        parser.add_option("--off", own->off, "Metres off the car's middle at which the obstacle is met")
            ->check(CLI::Range(-3.f, 3.f));
        parser.add_option("--threads", own->threads, "How many may work at once; 0 for all")->check(CLI::Range(0, 256));
        parser.add_option("--rounds", own->rounds, "Crashes and repairs, of which the last is measured")
            ->check(CLI::Range(1, 1000));
        parser.add_flag("--change-car", own->changeCar, "Load the car again before the first crash");
    };
    return {"crash", "Crashes a car, repairs it, and measures both",
            [own](const Options& options) { crash(options, *own); }, addOptions};
}

} // namespace lab
