/*
 * Four independent components for map parts that react to the ground or to cars. The saw sparks
 * re-aim two emitters in every update from a downward ray. The animated part and the detachable
 * part answer to tagged colliders, and the animated one can also check distances in the physics
 * step. For the pick-up, a player's collider leads to activate, which places the bonus at the
 * car's centre of mass and starts cooldown; that routine hides the pick-up, destroys the bonus and
 * brings the pick-up back. While _isProcessing or _isCooldown is set, further entries are ignored.
 */
#include "game/modes/arena/level_gadgets.hpp"

#include "engine/animation/tween.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/light.hpp"
#include "engine/render/renderer.hpp"
#include "game/vehicles/car/car_controller.hpp"

using namespace engine;

void SawDepthSparks::onCreate() {
    setRates(0);
}

void SawDepthSparks::setRates(float rate) {
    for (const Ref<ParticleSystem>& sparks : {sparksLeft, sparksRight})
        if (sparks)
            sparks->emission.perSecond = rate;
}

// Each early return sets the rate to 0 first, because the emitters would otherwise go on at the
// rate of the last update.
void SawDepthSparks::onUpdate() {
    if (!rayOrigin) {
        setRates(0);
        return;
    }
    const std::optional<RayHit> hit = Physics::raycast({rayOrigin->position(), -Axis::up}, rayDistance, groundLayer);
    if (!hit) {
        setRates(0);
        return;
    }
    // The height of the disk's lowest point above the hit.
    const float depth = (transform().position().y - diskRadius) - hit->point.y;
    if (depth <= minPenetration) {
        setRates(0);
        return;
    }
    const float intensity = std::clamp(depth / diskRadius, 0.f, 1.f);
    Vec3 along = transform().forward();
    // Takes the part along the normal out of the disk's forward, so that the sparks follow a
    // slope. Forward (0, 0, 1) on normal (0, 0.8, -0.6) gives (0, 0.48, 0.64), normalized to (0,
    // 0.6, 0.8). If forward is parallel to the normal nothing is left, and the disk's own rotation
    // is used instead.
    if (glm::length(hit->normal) > 1e-5f)
        along -= hit->normal * glm::dot(along, hit->normal);
    along = glm::length(along) > 1e-5f ? glm::normalize(along) : Vec3(0);
    const Quat rotation = glm::length(along) > 0 ? lookRotation(along, hit->normal) : transform().rotation();
    // Half the thickness to either side puts one emitter at each face of the disk: 0.05 from the
    // hit for a thickness of 0.1.
    const Vec3 side = transform().right() * (diskThickness / 2);
    if (sparksLeft)
        sparksLeft->transform().setPose({hit->point - side, rotation});
    if (sparksRight)
        sparksRight->transform().setPose({hit->point + side, rotation});
    setRates(intensity * maxSparkRate);
}

void CarWheelDetect::onTriggerEnter(Collider& other) {
    if (!_isProcessing && std::ranges::find(triggerTags, other.object().tag) != triggerTags.end())
        startAnimation();
}

// The flag is tested before the search by tag, so the search runs only while the part is idle. One
// object in range is enough, and a distance equal to detectionRadius counts.
void CarWheelDetect::onPhysicsStep() {
    if (!useDistanceDetection || _isProcessing)
        return;
    const Vec3 pivot = (!triggerTags.empty() && proximityPivot ? *proximityPivot : transform()).position();
    for (const std::string& tag : triggerTags)
        for (Object* tagged : Object::findByTag(tag))
            if (glm::distance(tagged->transform().position(), pivot) <= detectionRadius) {
                startAnimation();
                return;
            }
}

// Swings back by a tenth, goes to the full offset, then returns to the pose read here. With
// targetMove (0, 1, 0) and duration 1, y goes to start - 0.1 in 0.5 s, to start + 1 in 1 s and
// back in 1 s. The flag must hold until the end: a start read halfway would become the new rest
// pose.
void CarWheelDetect::startAnimation() {
    _isProcessing = true;
    Sequence sequence = Sequence::create();
    if (animationType == AnimationType::Move) {
        const Vec3 start = transform().localPosition();
        sequence.append(Tween::moveLocal(transform(), start - targetMove * 0.1f, duration * 0.5f))
            .append(Tween::moveLocal(transform(), start + targetMove, duration))
            .append(Tween::moveLocal(transform(), start, duration));
    } else {
        const Vec3 start = transform().localEuler();
        sequence.append(Tween::rotateLocal(transform(), start - targetRotate * 0.1f, duration * 0.5f))
            .append(Tween::rotateLocal(transform(), start + targetRotate, duration))
            .append(Tween::rotateLocal(transform(), start, duration));
    }
    sequence.delay(delayTime).ease(easeType).target(*this).onComplete([this] { _isProcessing = false; });
}

void DisableParenting::onCreate() {
    if (!_triggerCollider)
        if (Collider* own = object().get<Collider>())
            _triggerCollider = *own;
    if (_triggerCollider)
        _triggerCollider->setTrigger(true);
    else
        Log::warning("[DisableParenting] Триггер-коллайдер не найден на объекте {}. Пожалуйста, добавьте Collider.",
                     object().name);
}

void DisableParenting::onTriggerEnter(Collider& other) {
    // An empty tag list detaches nothing.
    if (_triggerTags.empty() || std::ranges::find(_triggerTags, other.object().tag) == _triggerTags.end())
        return;
    Object* parent = object().parent();
    if (!parent)
        return;
    Log::info("[DisableParenting] Объект {} отсоединен от родителя {} по триггеру от {}.", object().name, parent->name,
              other.object().name);
    transform().setParent(nullptr);
}

void ArenaBonusActivator::BonusFollower::onPhysicsStep() {
    if (Target)
        transform().setPose(Target->pose());
}

void ArenaBonusActivator::onCreate() {
    if (!_triggerCollider)
        if (Collider* own = object().get<Collider>())
            _triggerCollider = *own;
    if (!_triggerCollider) {
        Log::error("[BonuActivator] НА ОБЪЕКТЕ '{}' ОТСУТСТВУЕТ КОЛЛАЙДЕР! Пожалуйста, добавьте коллайдер и установите "
                   "галочку IsTrigger.",
                   object().name);
        return;
    }
    if (!_triggerCollider->isTrigger()) {
        Log::warning("[BonuActivator] Коллайдер на '{}' не помечен как триггер. Исправляю...", object().name);
        _triggerCollider->setTrigger(true);
    }
}

void ArenaBonusActivator::onStart() {
    // Kept because cooldown shrinks the object to zero, after which its own scale no longer tells
    // what size to grow back to.
    _initialScale = transform().localScale();
}

void ArenaBonusActivator::onTriggerEnter(Collider& other) {
    if (_isCooldown)
        return;
    // The tag may sit on the collider's own object or on the object that holds its rigid body, so
    // a collider on an untagged child of the car still counts.
    Object* player = nullptr;
    if (other.object().tag == "Player")
        player = &other.object();
    else if (other.body() && other.body()->object().tag == "Player")
        player = &other.body()->object();
    if (player)
        activate(*player);
}

// Tries the car controller's COM, then a direct child named "COM", then deeper ones, and falls
// back to the player's own transform, so there is always an anchor.
Transform& ArenaBonusActivator::centreOfMass(Object& player) {
    if (auto* car = player.getInParents<game::QVL_CarControllerV3>(Inactive::Include); car && car->COM)
        return *car->COM;
    for (Transform* child : player.transform().children())
        if (child->object().name == "COM")
            return *child;
    // Depth first, in child order.
    std::vector<Transform*> open(player.transform().children().rbegin(), player.transform().children().rend());
    while (!open.empty()) {
        Transform* next = open.back();
        open.pop_back();
        if (next->object().name == "COM")
            return *next;
        // Children go on the stack in reverse so that the first is popped first. With children A
        // and B, all of A's subtree is searched before B.
        open.insert(open.end(), next->children().rbegin(), next->children().rend());
    }
    return player.transform();
}

void ArenaBonusActivator::activate(Object& player) {
    // Returns before cooldown starts, so without a bonus the pick-up stays visible and ready.
    if (!_bonusObject) {
        Log::warning("[BonuActivator] Объект бонуса не назначен в инспекторе!");
        return;
    }
    Transform& anchor = centreOfMass(player);
    Object& bonus = _bonusObject.instantiate(anchor.pose(), _attachToParent ? &anchor : nullptr);
    // A bonus without a parent would stay where it was made, so the follower copies the anchor's
    // pose in each physics step.
    if (!_attachToParent)
        bonus.add<BonusFollower>().Target = anchor;
    bonus.setActive(true);
    _spawnedBonus = bonus;
    startRoutine(cooldown());
}

Routine ArenaBonusActivator::scaleTo(Vec3 target, float duration) {
    const Vec3 start = transform().localScale();
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += Time::delta();
        transform().setLocalScale(start + (target - start) * std::clamp(elapsed / duration, 0.f, 1.f));
        co_await nextFrame();
    }
    // Lands exactly on the target, and is the only step taken when duration is 0.
    transform().setLocalScale(target);
}

// Switches the parts one by one and leaves the object itself active while cooldown waits.
void ArenaBonusActivator::show(bool shown) {
    for (Renderer* renderer : object().getAllInChildren<Renderer>(Inactive::Include))
        renderer->setEnabled(shown);
    if (_triggerCollider)
        _triggerCollider->setEnabled(shown);
    for (Light* light : object().getAllInChildren<Light>(Inactive::Include))
        light->setEnabled(shown);
    for (ParticleSystem* particles : object().getAllInChildren<ParticleSystem>(Inactive::Include))
        shown ? particles->play() : particles->stop();
}

// With the defaults the pick-up shrinks for 0.5 s, stays hidden for 16 s and grows for 0.5 s,
// about 17 s in all; the bonus goes just before the growth, some 16.5 s after it was made. The
// collider is back on during the growth, but the flag still blocks a new bonus until full size.
Routine ArenaBonusActivator::cooldown() {
    _isCooldown = true;
    co_await startRoutine(scaleTo(Vec3(0), _scaleDuration));
    show(false);
    co_await seconds(_deactivationTime);
    if (_spawnedBonus)
        _spawnedBonus->destroy();
    show(true);
    co_await startRoutine(scaleTo(_initialScale, _scaleDuration));
    _isCooldown = false;
}
