/*
 * Throws pooled meteors, either down on targets (MeteorShower) or up out of a crater
 * (MeteorCrater). Both take an inactive meteor from a MeteorsPool, activate it and set its pose
 * and velocity. Activation also starts the meteor's lifetime, and its end deactivates the object,
 * which is what makes it free for the pool again. The active state is thus the pool's only record
 * of use, so a caller must activate a meteor before asking for the next.
 */
#include "game/modes/arena/meteors.hpp"

#include "engine/math/random.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/utils/collections.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

namespace {

constexpr float meteorGap = 0.2f; ///< Seconds between two meteors of an eruption.

Quat lookAlong(Vec3 direction, Vec3 up = Axis::up) {
    return lookRotation(direction, up);
}

} // namespace

void Meteor::onEnable() {
    startRoutine(expire());
}

Routine Meteor::expire() {
    co_await seconds(_lifeTime);
    object().setActive(false);
}

Meteor& MeteorsPool::CreateMeteor() {
    Object& made = _meteorPrefab.instantiate(&transform());
    made.setActive(false);
    Meteor& meteor = made.require<Meteor>();
    _meteors.push_back(meteor);
    return meteor;
}

void MeteorsPool::WarmUp() {
    for (int i = 0; i < _initialMeteorsCount; ++i)
        CreateMeteor();
}

// Reuses the first inactive meteor and skips empty references. If all are in flight the pool grows
// by one, so _initialMeteorsCount is no upper limit.
Meteor& MeteorsPool::GetMeteor() {
    for (const Ref<Meteor>& meteor : _meteors)
        if (meteor && !meteor->object().isActive())
            return *meteor;
    return CreateMeteor();
}

void MeteorShower::onCreate() {
    if (gameplayManager::instance && gameplayManager::instance->car) {
        _player = gameplayManager::instance->car->transform();
        _targets.push_back(_player);
    }
    // Paired with the removal in onDestroy, so that no car change is reported to a destroyed
    // shower.
    gameplayManager::OnChangeCar.add(this, &MeteorShower::changeCar);
}

void MeteorShower::onDestroy() {
    gameplayManager::OnChangeCar.remove(this, &MeteorShower::changeCar);
}

void MeteorShower::changeCar(QVL_CarControllerV3& car) {
    const Transform* old = _player.get();
    // Runs backwards so that erasing does not shift entries still to be checked. Empty references
    // go too: [old car, bot, empty] becomes [bot], then [bot, new car].
    for (auto entry = _targets.size(); entry-- > 0;)
        if (_targets[entry] == old || !_targets[entry])
            _targets.erase(_targets.begin() + static_cast<std::ptrdiff_t>(entry));
    _player = car.transform();
    _targets.push_back(_player);
}

void MeteorShower::AddTargets(const std::vector<Ref<Transform>>& targets) {
    // Duplicates are kept, so a target added twice holds two places in the random pick.
    _targets.insert(_targets.end(), targets.begin(), targets.end());
}

void MeteorShower::Play() {
    if (!_spawnRoutine.isRunning())
        _spawnRoutine = startRoutine(rain());
}

void MeteorShower::Stop() {
    // Ends only the spawning; meteors already falling live out their time. Play then starts with a
    // batch at once, as rain spawns before it waits.
    _spawnRoutine.stop();
    _spawnRoutine = {};
}

Routine MeteorShower::rain() {
    while (true) {
        SpawnBatch();
        co_await seconds(_spawnInterval);
    }
}

void MeteorShower::SpawnBatch() {
    for (int i = 0; i < _meteorsPerSpawn; ++i)
        spawnOne();
}

void MeteorShower::spawnOne() {
    if (_targets.empty() || !_meteorsPool)
        return;
    Random& random = Random::global();
    const Ref<Transform> target = qtx::Utils::GetRandomElement(_targets);
    if (!target)
        return;
    const Vec3 at = target->position();
    const Vec2 start = random.insideUnitCircle();
    const Vec2 aim = random.insideUnitCircle();
    const Vec3 spawn(at.x + start.x * _spawnRadius, at.y + _spawnHeight, at.z + start.y * _spawnRadius);
    const Vec3 aimPoint(at.x + aim.x * _aimRadius, at.y, at.z + aim.y * _aimRadius);
    // From a random point in a disc above the target to one in a disc at its height, taken once,
    // so a moving target is not followed. A start offset of (10, 50, 0) aimed at the centre gives
    // about (-0.2, -0.98, 0). Below a length of 0.01 it falls straight down, since a zero vector
    // cannot be normalized.
    const Vec3 way = aimPoint - spawn;
    const Vec3 direction = dot(way, way) < 0.0001f ? -Axis::up : glm::normalize(way);
    const float speed = random.range(_speedRange.x, _speedRange.y);
    const Quat rotation = lookAlong(direction);

    Meteor& meteor = _meteorsPool->GetMeteor();
    meteor.object().setActive(true);
    Rigidbody& body = meteor.Rigidbody();
    body.transform().setPose({spawn, rotation});
    body.setVelocity(direction * speed);
    body.setAngularVelocity(random.insideUnitSphere() * _angularSpeed);
}

void MeteorCrater::onStart() {
    if (_autoSpawn)
        StartAutoSpawn();
}

void MeteorCrater::StartAutoSpawn() {
    // Stops the old routine first, so that a second call restarts the wait instead of running two
    // schedules.
    _autoSpawnCoroutine.stop();
    _autoSpawnCoroutine = startRoutine(autoSpawn());
}

void MeteorCrater::StopAutoSpawn() {
    _autoSpawnCoroutine.stop();
    _autoSpawnCoroutine = {};
}

Routine MeteorCrater::autoSpawn() {
    while (_autoSpawn) {
        co_await seconds(_autoSpawnInterval);
        SpawnMeteor();
    }
}

void MeteorCrater::SpawnMeteor() {
    if (_meteorsPool)
        startRoutine(erupt());
}

// Runs as its own routine for each eruption, so StopAutoSpawn does not cut short one under way.
// Five meteors leave at 0, 0.2, 0.4, 0.6 and 0.8 s. As time passes between them, the pool is
// tested again and the spawn point read anew for each.
Routine MeteorCrater::erupt() {
    Random& random = Random::global();
    const int count = random.range(_spawnCountRange.x, _spawnCountRange.y + 1);
    for (int i = 0; i < count; ++i) {
        if (!_meteorsPool)
            co_return;
        Meteor& meteor = _meteorsPool->GetMeteor();
        const Transform& origin = _spawnPoint ? *_spawnPoint : transform();
        const Vec3 position = origin.position() + random.insideUnitSphere() * _spawnRadius;
        const Vec3 up = origin.up();
        const Vec3 direction = glm::normalize(RandomDirectionInCone(up, _coneAngle));
        const float speed = random.range(_speedRange.x, _speedRange.y);
        meteor.object().setActive(true);
        Rigidbody& body = meteor.Rigidbody();
        body.transform().setPose({position, lookAlong(direction, up)});
        // Clears what the meteor kept from its last flight.
        body.setVelocity(Vec3(0));
        body.setAngularVelocity(Vec3(0));
        Launch(meteor, direction * speed, random.insideUnitSphere() * _randomSpin);
        co_await seconds(meteorGap);
    }
}

void MeteorCrater::Launch(Meteor& meteor, Vec3 startVelocity, Vec3 startAngularVelocity) {
    Rigidbody& body = meteor.Rigidbody();
    // Comes before the velocities because a kinematic body is not driven by velocity or gravity.
    body.setKinematic(false);
    body.useGravity = true;
    body.setVelocity(startVelocity);
    body.setAngularVelocity(startAngularVelocity);
}

// Picks evenly over the cap of the unit sphere within coneAngleDeg of the axis: equal steps of z
// cover equal areas, whereas an even angle would crowd the middle. For 60 degrees c is 0.5; u =
// 0.5 gives z = 0.75 and r = 0.66, about 41 degrees off the axis. The result is built around
// forward and then turned onto the axis.
Vec3 MeteorCrater::RandomDirectionInCone(Vec3 axis, float coneAngleDeg) {
    const Vec3 along = glm::length(axis) < 0.00001f ? Vec3(0) : glm::normalize(axis);
    Random& random = Random::global();
    const float c = std::cos(glm::radians(coneAngleDeg));
    const float u = random.value();
    const float phi = random.value() * 2 * pi;
    const float z = c + (1 - c) * clamp01(u);
    // The max keeps rounding from putting a negative number under the root when z is close to 1.
    const float r = std::sqrt(std::max(0.f, 1 - z * z));
    return rotationBetween(Axis::forward, along) * Vec3(std::cos(phi) * r, std::sin(phi) * r, z);
}

} // namespace game
