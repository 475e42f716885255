/*
 * Drives the race bots down a straight road whose lanes are world x positions. The caster rebuilds
 * its list of blocked lanes in each physics step. The driver sets its throttle, picks a lane,
 * steers towards it and checks for a fall, in that order, so steering uses the lane just picked.
 * Both work on the same lane list, handed over through Enemy::Initialize, so a lane index means
 * the same to each. Falls and restarts share one path: reset the pose, take the nearest lane, then
 * give the start speed.
 */
#include "game/modes/road/race_bots.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/modes/road/traffic.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float behindPlayer = 10; ///< Metres behind the player that a fallen bot comes back.

// std::fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270,
// while 450 becomes 90 directly.
float wrapDegrees(float degrees) {
    const float wrapped = std::fmod(degrees, 360.f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

} // namespace

std::vector<int> EnemyObstacleCaster::GetFreeLanesIndex() const {
    std::vector<int> free;
    for (int lane = 0; lane < static_cast<int>(_lanes.size()); ++lane)
        if (std::ranges::find(_obstacleLaneIndices, lane) == _obstacleLaneIndices.end())
            free.push_back(lane);
    return free;
}

void EnemyObstacleCaster::onPhysicsStep() {
    _obstacleLaneIndices.clear();
    if (_lanes.empty())
        return;
    const Vec3 own = transform().position();
    // A direction too short to normalise becomes zero instead of being divided by a length near
    // zero.
    const Vec3 direction = length(_raycastDirection) <= 0.00001f ? Vec3(0) : normalize(_raycastDirection);
    // The rays start behind the bot, so that a car beside it blocks its lane too; the one in its own lane passes
    // through its own body, an obstacle to the bots behind it, and would read its lane as always blocked.
    const Rigidbody* self = object().get<Rigidbody>();
    for (int lane = 0; lane < static_cast<int>(_lanes.size()); ++lane) {
        // Only height and z come from the bot. With a lane at 3.5 and no x offset the ray starts
        // at x 3.5 wherever the bot drives.
        const Vec3 origin{_lanes[static_cast<std::size_t>(lane)] + _rayCastOffset.x, own.y + _rayCastOffset.y,
                          own.z + _rayCastOffset.z};
        // Takes all hits rather than the nearest, since the bot's own body or something harmless
        // may come before the obstacle.
        for (const RayHit& hit : Physics::raycastAll({origin, direction}, _raycastDistance)) {
            if (self && hit.collider->body() == self)
                continue;
            // Also a body that is marked as a whole, as the player's car is: none of its colliders carries the mark,
            // and without this the bots would run into the back of it rather than change lanes round it.
            const Object* body = hit.collider->body() ? &hit.collider->body()->object() : nullptr;
            const bool isObstacle =
                hit.collider->object().get<Obstacle>() || (body && (body->get<TrafficCar>() || body->get<Obstacle>()));
            if (isObstacle) {
                _obstacleLaneIndices.push_back(lane);
                // One obstacle is enough, and stopping here keeps each lane in the list at most
                // once.
                break;
            }
        }
    }
}

void Enemy::onCreate() {
    const Vec3 euler = toEuler(transform().rotation());
    _defaultRotation = {wrapDegrees(euler.x), wrapDegrees(euler.y), wrapDegrees(euler.z)};
    _startPosition = transform().position();
    // Held from creation to destruction, not just while enabled, so a disabled bot still learns of
    // a new car.
    gameplayManager::OnChangeCar.add(this, &Enemy::onCarChanged);
}

void Enemy::onDestroy() {
    gameplayManager::OnChangeCar.remove(this, &Enemy::onCarChanged);
}

void Enemy::onEnable() {
    if (_healthController)
        _healthController->OnDeath.add(this, &Enemy::onDeath);
}

void Enemy::onDisable() {
    if (_healthController)
        _healthController->OnDeath.remove(this, &Enemy::onDeath);
}

void Enemy::onCarChanged(QVL_CarControllerV3& car) {
    _targetCar = car;
}

void Enemy::onDeath(Transform*) {
    // The throttle stays at 0 because onPhysicsStep returns early for a dead bot and checkSpeed
    // cannot raise it again.
    if (_carController)
        _carController->motorInput = 0;
}

void Enemy::onStart() {
    // The car may have been set before this bot began to listen for changes, so the current one is
    // read here.
    if (gameplayManager::instance)
        _targetCar = gameplayManager::instance->car;
    if (_carController)
        _carController->motorInput = 1;
    _lastPosition = transform().position();
    takeNearestLane();
}

void Enemy::onPhysicsStep() {
    if (!_healthController || !_healthController->IsAlive())
        return;
    checkSpeed();
    chooseLane();
    steer();
    checkFall();
}

void Enemy::checkSpeed() {
    if (!_rigidbody || !_carController)
        return;
    // From m/s to km/h: 50 m/s gives 180. The whole velocity counts, vertical speed included.
    const float speed = length(_rigidbody->velocity()) * 3.6f;
    _carController->motorInput = speed > _maxSpeed ? 0.f : 1.f;
}

void Enemy::chooseLane() {
    if (!_enemyObstacleCaster || _lanes.empty())
        return;
    const std::vector<int> free = _enemyObstacleCaster->GetFreeLanesIndex();
    const bool currentFree = std::ranges::find(free, _currentLaneIndex) != free.end();
    if (currentFree) {
        // Counts only time in a free lane; a blocked lane sets it back to 0 below.
        _laneChangeTimer += Time::delta();
        if (_laneChangeTimer > _laneChangeInterval) {
            // Draws from all lanes, so it may keep the current one or pick a blocked one, which a
            // later step then swaps for a free lane.
            _currentLaneIndex = Random::global().range(0, static_cast<int>(_lanes.size()));
            _laneChangeTimer = 0;
        }
        return;
    }
    // Every lane blocked: there is nowhere better to go, so it keeps its own.
    if (!free.empty())
        _currentLaneIndex = free[static_cast<std::size_t>(Random::global().range(0, static_cast<int>(free.size())))];
    _laneChangeTimer = 0;
}

void Enemy::steer() {
    if (!_carController || !_rigidbody || _lanes.empty())
        return;
    const float target =
        _lanes[static_cast<std::size_t>(std::clamp(_currentLaneIndex, 0, static_cast<int>(_lanes.size()) - 1))];
    // The sideways speed is subtracted to damp the swing across the lane. With the default
    // multipliers, a lane 3 m away and 2 m/s towards it give 3 - 0.4 = 2.6, clamped to 1 and
    // scaled to a steer input of 0.1.
    const float error =
        (target - transform().position().x) * _steeringMultiplier - _rigidbody->velocity().x * _velocityDempfMultiplier;
    _carController->steerInput = std::clamp(error, -1.f, 1.f) * _finalSteerMultiplier;
}

void Enemy::checkFall() {
    if (transform().position().y >= _fallHeight || _lanes.empty())
        return;
    const float x = _lanes[static_cast<std::size_t>(Random::global().range(0, static_cast<int>(_lanes.size())))];
    const float z = _targetCar ? _targetCar->transform().position().z - behindPlayer : _startPosition.z;
    // Uses the height at creation, since the bot's own height is below the road by now.
    resetPose({x, _startPosition.y, z});
    // The lane was drawn at random, so the index has to follow the new x; otherwise the bot would
    // steer back to its old lane.
    takeNearestLane();
    HotStart();
}

void Enemy::resetPose(Vec3 position) {
    Log::info("spawn");
    const Quat rotation = fromEuler(_defaultRotation);
    transform().setPose({position, rotation});
    if (_rigidbody) {
        // The body may sit on another object than this component, so it is placed as well.
        _rigidbody->transform().setPose({position, rotation});
        // Without this the speed and spin of the fall would carry over into the new start.
        _rigidbody->setVelocity(Vec3(0));
        _rigidbody->setAngularVelocity(Vec3(0));
    }
    _laneChangeTimer = 0;
    _stuckTimer = 0;
    _lastPosition = position;
    if (_botManager)
        _botManager->Repair(true);
}

void Enemy::Reload() {
    resetPose(_startPosition);
    takeNearestLane();
    HotStart();
}

void Enemy::takeNearestLane() {
    if (_lanes.empty())
        return;
    const float x = transform().position().x;
    // With lanes at -4, 0 and 4 and the bot at x 2 the gaps are 6, 2 and 2, so index 1 is taken.
    const auto gap = [x](float lane) { return std::abs(lane - x); };
    // The first of the nearest, so that of two lanes as near the lower wins.
    _currentLaneIndex = static_cast<int>(std::ranges::min_element(_lanes, {}, gap) - _lanes.begin());
}

// Replaces the velocity rather than adding to it, so repeated calls do not build up speed. It has
// to follow resetPose, which turns the body and zeroes its velocity.
void Enemy::HotStart() {
    if (_rigidbody)
        _rigidbody->setVelocity(_rigidbody->transform().forward() * _hotStartForce);
}

void Enemy::SetMaxSpeed(float speed) {
    // A tuned speed of 50 becomes 100 and 2000 becomes 999. The default top speed does not pass
    // through here and stays above the range until tuned.
    _maxSpeed = std::clamp(speed, minSpeed, maxSpeed);
}

void Enemy::SetHotStartForce(float force) {
    _hotStartForce = force;
    HotStart();
}

void Enemy::Initialize(std::vector<float> lanes) {
    // Copied here first, because the caster then takes the argument by move.
    _lanes = lanes;
    if (_enemyObstacleCaster)
        _enemyObstacleCaster->Initialize(std::move(lanes));
}

} // namespace game
