/*
 * Turns contacts and wheel slip into sparks, tyre smoke, broken glass, a timed blast and bursting
 * rubbish. The components keep separate state. The longest path is the rubbish: a hit goes through
 * hitBy and counts, starts mainSequence, waits out waitingRounds and ends in CancelSequence, which
 * spawns the burst. Its triggered and cancelled flags let that path run once.
 */
#include "game/environment/contact_effects.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

namespace game {

using namespace engine;

void sparksController::onStart() {
    if (!softCollisionChecker::instance)
        return;
    softCollisionChecker::instance->sparks = this;
    rigid = softCollisionChecker::instance->rigid;
}

void sparksController::UpdateVel() {
    const Vec3 velocity = rigid ? rigid->velocity() : Vec3{};
    for (const Ref<ParticleSystem>& sparks : pts)
        if (sparks)
            sparks->life.drift = velocity;
}

void sparksController::startEmit() {
    isPlaying = true;
    for (const Ref<ParticleSystem>& sparks : pts)
        if (sparks)
            sparks->play();
}

void sparksController::endEmit() {
    isPlaying = false;
    for (const Ref<ParticleSystem>& sparks : pts)
        if (sparks)
            sparks->stop();
}

void burnoutSize::onStart() {
    manager = gameplayManager::instance;
    particle = object().get<ParticleSystem>();
    if (burnoutCircle) {
        sizeCircle = 0.2f;
        maxCircle = 0.08f;
        minSize = 0.06f;
    } else {
        maxSize = 0.5f;
        minSize = 0.2f;
    }
}

void burnoutSize::onUpdate() {
    if (!wc) {
        wc = object().getInParents<QVL_WheelCollider>();
        return;
    }
    if (!particle)
        return;
    if (manager) {
        gray = manager->curGray;
        if (gray != latestGray) {
            particle->start.color = Color(gray * whiteColor.r, gray * whiteColor.g, gray * whiteColor.b, 1);
            latestGray = gray;
        }
    }
    float size = std::abs(wc->wheelSlipAmountForward) + std::abs(wc->wheelSlipAmountSideways);
    // For the circle, a slip of 0.35 gives 0.07 and is kept, 0.25 gives 0.05 and drops to 0 below,
    // and 0.4 or more stays at 0.08. Plain smoke shows nothing under 0.2 and grows no further over
    // 0.5.
    size = burnoutCircle ? std::min(size * sizeCircle, maxCircle) : std::min(size, maxSize);
    if (size < minSize)
        size = 0;
    particle->start.size = {0, size};
}

void GlassEffect::onTriggerEnter(Collider& other) {
    if (!other.object().get<softCollisionChecker>())
        return;
    if (glassEffect)
        glassEffect->setActive(true);
    // What shattered is gone; the shards fly on.
    if (auto* pane = object().get<MeshRenderer>())
        pane->setEnabled(false);
    if (fmodAudioController::instance)
        fmodAudioController::instance->PlayGlassSound();
}

void Boltmere::Explosion::onEnable() {
    startRoutine([this]() -> Routine {
        co_await seconds(lifetime);
        object().setActive(false);
    });
}

void TrashParticle::TriggerForwarder::onTriggerEnter(Collider& other) {
    if (owner)
        owner->hitBy(other);
}

void TrashParticle::TriggerForwarder::onCollisionEnter(const Collision& collision) {
    if (owner)
        owner->hitBy(collision.other);
}

void TrashParticle::onCreate() {
    if (!triggerCollider)
        triggerCollider = object().get<Collider>();
    // A collider on this object reports through the overrides of this class. One elsewhere needs a
    // forwarder, which has a single owner, so the last prop to name a shared collider gets its
    // hits.
    if (triggerCollider && &triggerCollider->object() != &object())
        triggerCollider->object().getOrAdd<TriggerForwarder>().owner = this;
}

void TrashParticle::onCollisionEnter(const Collision& collision) {
    hitBy(collision.other);
}

// Layer and tag are tested apart on the collider's object, its root and its body's object, so the
// layer may match on one and the tag on another.
bool TrashParticle::counts(const Collider& other) const {
    const Object& thing = other.object();
    const Object& root = other.transform().root().object();
    const Object* body = other.body() ? &other.body()->object() : nullptr;
    const auto inLayers = [&](const Object& o) { return (triggerLayers & (1u << o.layer())) != 0; };
    if (!inLayers(thing) && !inLayers(root) && !(body && inLayers(*body)))
        return false;
    const auto tagged = [&](const Object& o) { return std::ranges::count(triggerTags, o.tag) > 0; };
    return tagged(root) || tagged(thing) || (body && tagged(*body));
}

void TrashParticle::hitBy(Collider& other) {
    if (triggered || cancelled || !counts(other))
        return;
    triggered = true;
    main_ = startRoutine(mainSequence());
}

Routine TrashParticle::mainSequence() {
    if (initialDelay > 0)
        co_await seconds(initialDelay);
    // Cleared before the start: with no rounds to wait, the other routine could set it at once,
    // and clearing it afterwards would keep the loop below waiting for good.
    roundsOver = false;
    wait_ = startRoutine(waitingRounds());
    while (!roundsOver)
        co_await nextFrame();
    onComplete.raise();
    // With destroyOnComplete off the sequence ends without a burst, as CancelSequence is what
    // spawns it.
    if (destroyOnComplete)
        CancelSequence();
}

Routine TrashParticle::waitingRounds() {
    // The defaults give eight rounds of 0.5 s, about 4 s after the initial delay. A round ends on
    // a whole frame, so at 0.2 s a frame it takes 0.6 s.
    for (int round = 0; round < initialPoolSize && !cancelled; ++round) {
        if (spawnInterval <= 0) {
            co_await nextFrame();
            continue;
        }
        for (float waited = 0; waited < spawnInterval && !cancelled; waited += Time::delta())
            co_await nextFrame();
    }
    roundsOver = true;
}

void TrashParticle::CancelSequence() {
    if (cancelled)
        return;
    // Set before the listeners are called, so that one calling back into CancelSequence returns at
    // once.
    cancelled = true;
    main_.stop();
    wait_.stop();
    if (qtx::ObjectPool::instance)
        if (Object* burst = qtx::ObjectPool::instance->SpawnFromPool(particlePoolName))
            burst->transform().setPosition(transform().position());
    onComplete.raise();
    if (destroyOnComplete) {
        object().setActive(false);
        object().destroy();
    }
}

} // namespace game
