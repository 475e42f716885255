#include "lab/road_driver.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/modes/road/race_bots.hpp"
#include "game/modes/road/traffic.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace lab {
namespace {

using namespace engine;
using namespace game;

constexpr float laneHalfWidth = 2.4f; ///< Metres either side of a lane's middle within which a car is in it.
constexpr float gapKept = 10;         ///< Metres kept to whatever is ahead, at any speed.
constexpr float secondsKept = 2.5f;   ///< Of closing speed, kept on top.
constexpr float alongside = 9;        ///< Metres ahead and behind that must be clear to move into a lane.
constexpr float steerLead = 0.8f;     ///< Seconds of sideways motion taken into account when steering.
constexpr float steerDeadBand = 0.3f; ///< Metres off the lane's middle that need no correction.
constexpr float farAway = 1e6f;

/// What stands or drives on the road.
struct Thing {
    Vec3 at;
    float speed; ///< m/s along the road.
};

std::vector<Thing> thingsOnTheRoad() {
    std::vector<Thing> things;
    for (TrafficCar* traffic : Object::findAll<TrafficCar>())
        things.push_back({traffic->transform().position(), traffic->speed()});
    // Barriers stand; the cars that also carry the mark, bots and the player's own, are counted as cars.
    for (Obstacle* obstacle : Object::findAll<Obstacle>()) {
        const Collider* collider = obstacle->object().get<Collider>();
        const bool onACar = obstacle->object().get<Rigidbody>() || (collider && collider->body());
        if (!onACar)
            things.push_back({obstacle->transform().position(), 0});
    }
    for (Enemy* bot : Object::findAll<Enemy>())
        if (bot->Rigidbody())
            things.push_back({bot->transform().position(), bot->Rigidbody()->velocity().z});
    return things;
}

} // namespace

RoadDriver::RoadDriver() {
    if (const TrafficSystem* traffic = Object::findAny<TrafficSystem>(Inactive::Include))
        for (const float lane : traffic->_lanes)
            lanes_.push_back(traffic->transform().position().x + lane);
    if (lanes_.empty())
        lanes_ = {-3, 0, 3};
    lane_ = lanes_.size() / 2;
}

float RoadDriver::clearAhead(const QVL_CarControllerV3& car, float x, float behind) const {
    const Vec3 own = car.transform().position();
    const float speed = car.rigid ? car.rigid->velocity().z : 0;
    float nearest = farAway;
    for (const Thing& thing : thingsOnTheRoad()) {
        if (std::abs(thing.at.x - x) > laneHalfWidth || thing.at.z < own.z - behind)
            continue;
        const float gap = thing.at.z - own.z;
        const float needed = gapKept + std::max(0.f, speed - thing.speed) * secondsKept;
        if (gap < needed)
            nearest = std::min(nearest, gap);
    }
    return nearest;
}

float RoadDriver::roomAhead(const QVL_CarControllerV3& car, float x) const {
    const Vec3 own = car.transform().position();
    float nearest = farAway;
    for (const Thing& thing : thingsOnTheRoad())
        if (std::abs(thing.at.x - x) <= laneHalfWidth && thing.at.z > own.z)
            nearest = std::min(nearest, thing.at.z - own.z);
    return nearest;
}

std::vector<Key> RoadDriver::keys(const QVL_CarControllerV3& car) {
    const float own = car.transform().position().x;
    bool braking = false;
    const bool settled = std::abs(own - laneX()) < laneHalfWidth / 2;
    if (clearAhead(car, laneX(), 0) < farAway && settled) {
        // A lane next to this one that is clear alongside and ahead, the one with more room first; else brake.
        std::size_t best = lane_;
        float bestRoom = 0;
        for (const std::size_t lane : {lane_ - 1, lane_ + 1}) {
            if (lane >= lanes_.size() || clearAhead(car, lanes_[lane], alongside) < farAway)
                continue;
            if (const float room = roomAhead(car, lanes_[lane]); room > bestRoom) {
                best = lane;
                bestRoom = room;
            }
        }
        braking = best == lane_;
        lane_ = best;
    } else if (clearAhead(car, laneX(), 0) < farAway) {
        braking = true;
    }

    std::vector<Key> keys;
    const float sideways = car.rigid ? car.rigid->velocity().x : 0;
    const float off = own + sideways * steerLead - laneX();
    if (off > steerDeadBand)
        keys.push_back(Key::A);
    else if (off < -steerDeadBand)
        keys.push_back(Key::D);
    if (braking)
        keys.push_back(Key::S);
    else if (car.speed < kmh)
        keys.push_back(Key::W);
    return keys;
}

} // namespace lab
