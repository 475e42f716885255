#include "content/maps/gridmap/gridmap.hpp"
#include "engine/physics/collider.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/airbags.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

#include <CLI/App.hpp>

namespace lab {
namespace {

using namespace engine;
using namespace game;
namespace gridmap = content::gridmap;

constexpr float routeRadius = 45; // m, round the middle of the skid pad.
constexpr float lookAhead = 12;   // m along the route at which the driver aims.
constexpr float steerDeadBand = 0.03f;
constexpr float lapSpeeds[] = {40, 60, 50}; // km/h, one after another, lap by lap.

/// Something to drive over, across the route at so many degrees round it: a slab whose near edge is flush with the
/// road and whose far edge stands `height` above it, so that the car climbs it and drops off.
struct Bump {
    float angle;
    float height; ///< Metres.
    float length; ///< Metres along the route.
};

constexpr float bumpWidth = 10;    // m across the route: the car strays up to 2 m, and must not meet their ends.
constexpr float bumpThickness = 1; // m
/// Kerbs of 12 cm, and two ramps of 25 cm.
constexpr Bump bumps[] = {{150, 0.12f, 0.3f}, {105, 0.12f, 0.3f}, {30, 0.12f, 0.3f},
                          {-60, 0.12f, 0.3f}, {60, 0.25f, 3},     {-120, 0.25f, 3}};

struct LapsOptions {
    float minutes = 5;
};

Vec3 onRoute(float degrees) {
    const float radians = degrees * pi / 180;
    return gridmap::skidPadCenter + Vec3(std::cos(radians), 0, std::sin(radians)) * routeRadius;
}

float angleOnRoute(Vec3 point) {
    const Vec3 fromCentre = point - gridmap::skidPadCenter;
    return std::atan2(fromCentre.z, fromCentre.x) * 180 / pi;
}

/// The route runs clockwise seen from above, so that its angle falls.
void layBumps() {
    for (const Bump& bump : bumps) {
        const Vec3 along = normalized(onRoute(bump.angle - 1) - onRoute(bump.angle));
        const float pitch = std::asin(bump.height / bump.length);
        const float middle = bump.length / 2 * std::sin(pitch) - bumpThickness / 2 * std::cos(pitch);
        Object& object = Object::create("Bump");
        object.transform().setPose(
            {onRoute(bump.angle) + Axis::up * middle, lookRotation(along) * fromEuler(-pitch * 180 / pi, 0, 0)});
        object.add<BoxCollider>(Vec3(bumpWidth, bumpThickness, bump.length));
    }
}

/// Keys that keep the car on the route at that speed.
std::vector<Key> drive(const QVL_CarControllerV3& car, float kmh) {
    const Transform& body = car.transform();
    const float ahead = angleOnRoute(body.position()) - lookAhead / routeRadius * 180 / pi;
    const Vec3 toAim = normalized(onRoute(ahead) - body.position());
    const float side = cross(body.forward(), toAim).y;
    std::vector<Key> keys;
    if (side > steerDeadBand)
        keys.push_back(Key::D);
    else if (side < -steerDeadBand)
        keys.push_back(Key::A);
    if (car.speed < kmh)
        keys.push_back(Key::W);
    else if (car.speed > kmh + 10)
        keys.push_back(Key::S);
    return keys;
}

void laps(const Options& options, const LapsOptions& own) {
    Rig rig(options, gridmap::sceneName);
    layBumps();
    rig.place({onRoute(180), {}});
    int impacts = 0;
    // Jolts that the impact check takes for a crash: a kerb met at speed may be one, and may sound like it.
    const Delegate<float> countImpact([&impacts](float) { ++impacts; });
    CollisionManager::OnColision.add(countImpact);

    constexpr float rolledOver = 60; // Degrees between the car's up and the sky.
    float turned = 0, lastAngle = angleOnRoute(rig.car().transform().position()), fastest = 0;
    float rolledAt = -1; // Seconds into the drive at which the car first lay on its side, if it did.
    for (float elapsed = 0; elapsed < own.minutes * 60; elapsed += rig.frameTime()) {
        const int lap = static_cast<int>(turned / 360);
        rig.hold(drive(rig.car(), lapSpeeds[lap % std::size(lapSpeeds)]));
        rig.runFrame();
        const float angle = angleOnRoute(rig.car().transform().position());
        turned += std::remainder(lastAngle - angle, 360.f);
        lastAngle = angle;
        fastest = std::max(fastest, rig.car().speed);
        if (rolledAt < 0 && std::acos(std::min(rig.car().transform().up().y, 1.f)) * radToDeg > rolledOver)
            rolledAt = elapsed;
    }
    CollisionManager::OnColision.remove(countImpact);
    rig.shoot("laps_end");

    const deformationTest& damage = *deformationTest::instance;
    Report report("laps", options);
    report.add("minutes", own.minutes).add("laps", turned / 360).add("top_kmh", fastest).add("jolts", impacts);
    report.add("dent_m", largestDent()).add("survival", CollisionManager::instance->health);
    // A tall car that rolls over on a bump in a bend loses wheels in the fall: this says which came first.
    report.add("rolled_over_s", rolledAt);
    report.add("glass_broken", damage.glassDestructed || damage.glassFrontDestructed);
    report.add("wheels_lost", std::ranges::count(damage.pooledWheel, true));
    report.add("parts_lost", std::ranges::count_if(CollisionManager::instance->allDoorJoint,
                                                   [](const Ref<doorJoint>& part) { return part->breaked; }));
    report.add("airbags", damage.AirBags && damage.AirBags->areShown());
    report.add("errors", rig.errors()).print();
}

} // namespace

Command lapsCommand() {
    const auto own = std::make_shared<LapsOptions>();
    const auto addOptions = [own](CLI::App& parser) {
        parser.add_option("--minutes", own->minutes, "How long to drive")->check(CLI::Range(0.1f, 60.f));
    };
    return {"laps", "Drives a car round the skid pad, over kerbs and small jumps, and measures what that did to it",
            [own](const Options& options) { laps(options, *own); }, addOptions};
}

} // namespace lab
