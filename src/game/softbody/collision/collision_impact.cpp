#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/damage/appearance/painter_mask.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/simulate_single.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/parts/airbags.hpp"
#include "game/vehicles/parts/door_joint.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float kmhPerMps = 3.6f;
constexpr float forceThresholdInertion = 500000;    // N, at the shortest step.
constexpr float effectsCooldown = 0.35f;            // s
constexpr float effectsCountdownPerTick = 1 / 60.f; // s
constexpr float farthestContact = 10; // m from the car, beyond which the last contact was not this impact.
constexpr float airbagSpeed = 22;     // km/h

constexpr float rattleSize = 0.05f;      // m
constexpr float strongRattleSpeed = 80;  // km/h below which it is half that.
constexpr float delaySpeed = 25;         // m/s at which it spreads through the car.
constexpr float speedRatteTest = 25;     // 1/s at which it rises and falls.
constexpr float impulseDistConst = 0.8f; // How quickly it weakens with distance.
constexpr float nearestRattle = 0.2f;    // m. Any nearer, and it would grow without bound.
constexpr float rattleBeat = 1 / 60.f;   // s of game time between two moves of the shake.

constexpr float parkingSpeed = 40;    // km/h up to which scenery pushes back twice as hard.
constexpr float softeningSpeed = 130; // km/h above which the push-back softens.
constexpr float softeningSpan = 200;  // km/h for each unit of `collisionForce`.
constexpr float maxSoftening = 10;

} // namespace

/// A repair stops the car dead, which the next impact check takes for a crash.
void CollisionManager::restartCooldown() {
    canPlaySfxTime = effectsCooldown;
}

/// The cooldown counts down by a frame of the game's 60 a second at each tick, not by the last frame's length: ticks
/// come about once a physics step, so the frame's length counted it down twice as fast at 30 frames a second as at 60
/// and six times as fast at 10, and a crash's effects and rattle came again within the same crash at some frame rates
/// and not at others.
void CollisionManager::rearmEffects() {
    if (canPlaySfx)
        return;
    canPlaySfx = canPlaySfxTime <= 0;
    canPlaySfxTime = canPlaySfx ? effectsCooldown : canPlaySfxTime - effectsCountdownPerTick;
}

void CollisionManager::checkInertion() {
    isCollisionAboveCar = latestPointCollision.y > rigid->transform().position().y;
    if (chanceSurvival)
        updateSurvival();

    const Vec3 velocity = rigid->velocity();
    const Vec3 change = velocity - std::exchange(previousVelocity, velocity);
    const float force = length(change) * rigid->mass() / Time::stepLength();
    if (force <= forceThresholdInertion / multiplierForceDynamic)
        return;
    if (std::exchange(canPlaySfx, false))
        playCrashEffects();
    OnColision.raise(force);
    OnColisionInfo.raise(latestPointCollision, change * rigid->mass(), normalized(change));
}

void CollisionManager::updateSurvival() {
    const auto attached =
        std::ranges::count_if(allWheels, [](const Ref<simulateSingle>& wheel) { return !wheel->pooled; });
    health = 1;
    for (const Ref<SimulateCloth>& part : allCloth)
        health *= part->currentHealth;
    const bool drivable = attached > 2 || allWheels.empty();
    health = drivable ? health * static_cast<float>(100 - allWheels.size()) + static_cast<float>(attached) : 0;
    chanceSurvival->SetCurrentChance(health);
}

void CollisionManager::playCrashEffects() {
    updAllNormals();
    ApplyRattle();

    const bool bodyWasHit = !approximately(latestPointCollision, Vec3(0)) &&
                            distance(latestPointCollision, rigid->transform().position()) <= farthestContact;
    if (bodyWasHit && rigid->speed() * kmhPerMps > airbagSpeed)
        fireAirbags();
    if (bodyWasHit)
        for (const Ref<doorJoint>& part : allDoorJoint)
            part->enableJoint();
    if (fmodAudioController::instance && bodyWasHit)
        fmodAudioController::instance->PlayCrash();
    else if (fmodAudioController::instance)
        fmodAudioController::instance->PlayCrashSuspension();

    const bool withSparks = !QVL_Settings::Instance()->dontUseAnyParticleEffects;
    for (int sprays = withSparks ? 2 : 1; sprays > 0 && PainterMask::instance; --sprays)
        PainterMask::instance->Paint(latestPointCollision + latestNormalCollision, latestPointCollision);
    if (withSparks)
        deformationTest::instance->sparkle.instantiate(Pose{latestPointCollision, transform().rotation()});
}

void CollisionManager::fireAirbags() {
    if (!std::exchange(collisionChecker->airBagsShoted, true) && deformationTest::instance->AirBags)
        deformationTest::instance->AirBags->PlayAirbags();
}

void CollisionManager::ApplyRattle() {
    const float strongRattle = rigid->speed() * kmhPerMps < strongRattleSpeed ? 0.5f : 1;
    displaceRattle = latestNormalCollision * rattleSize * strongRattle;
    rattleClock_ = 0;
    for (int index = 0; index < std::ssize(allControlPoints); ++index) {
        const float delay = distance(allControlPoints[index]->position(), latestPointCollision);
        rattles_[index] = {.delay = delay, .left = delay, .stage = Rattle::Stage::Waiting};
        RattleNode(index, 0);
    }
}

/// The wave reaches the node after its delay, pushes its wrapper out and lets it back, a beat at a time.
void CollisionManager::RattleNode(int index, float elapsed) {
    Rattle& rattle = rattles_[index];
    const auto shift = [&] {
        if (const Ref<Transform>& wrapper = offsetControlPoints[index])
            wrapper->setLocalPosition(displaceRattle * clamp01(rattle.share) /
                                      (std::max(rattle.delay, nearestRattle) * impulseDistConst));
    };
    using enum Rattle::Stage;
    switch (rattle.stage) {
    case Waiting:
        rattle.left -= elapsed * delaySpeed;
        if (rattle.left > 0)
            return;
        rattle.stage = Rising;
        rattle.share = 0;
        return shift();
    case Rising:
        rattle.share += elapsed * speedRatteTest;
        if (rattle.share >= 1) {
            rattle.stage = Falling;
            rattle.share = 1;
        }
        return shift();
    case Falling:
        rattle.share -= elapsed * speedRatteTest;
        if (rattle.share > 0)
            return shift();
        rattle.stage = Still;
        return;
    case Still:
        return;
    }
}

/// The shake moves the nodes that the collision tick probes and that the parts relax into the dent, so it goes by beats
/// of game time, counted from the impact, in the physics steps: moved on once a frame, it would dent a car deeper or
/// shallower by the frame rate, and time a prop's hit by it.
void CollisionManager::advanceRattles() {
    for (rattleClock_ += Time::delta(); rattleClock_ >= rattleBeat; rattleClock_ -= rattleBeat)
        for (int index = 0; index < std::ssize(rattles_); ++index)
            RattleNode(index, rattleBeat);
}

void CollisionManager::stopRattles() {
    for (Rattle& rattle : rattles_)
        rattle.stage = Rattle::Stage::Still;
}

void CollisionManager::calculateCollisionForce() {
    if (!dynamicCollisionForce || !rigid || !collisionChecker)
        return;
    const float speed = rigid->speed() * kmhPerMps;
    if (speed <= parkingSpeed) {
        latestCollisionForce = 1;
        collisionForce = collisionChecker->penetrateDynamicColliders.empty() ? 0.5f : 1;
        return;
    }

    const bool fading = latestCollisionForce > 1;
    latestCollisionForce -= fading ? Time::delta() : 0;
    collisionForce = fading ? latestCollisionForce : 1;
    if (speed <= softeningSpeed)
        return;
    const float wanted = speed / softeningSpan + 1;
    const bool rising = latestCollisionForce <= wanted;
    latestCollisionForce = rising ? wanted : latestCollisionForce - 3 * Time::delta();
    collisionForce = rising ? std::min(wanted, maxSoftening) : latestCollisionForce;
}

} // namespace game
