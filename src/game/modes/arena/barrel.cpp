/*
 * Runs a one-shot chain blast. A contact, from the barrel itself or passed on by a forwarder on
 * another object, must pass a layer and a tag test, which stores the barrel's pose and starts the
 * main routine. That routine waits out the delay, lets a second routine release pooled spheres one
 * at a time, and then raises the completion event and tears the barrel down. Each sphere grows in
 * a routine of its own. All of them share `_cancelled`, which ends the growth routines too, since
 * no handle to those is kept.
 */
#include "game/modes/arena/barrel.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/utils/object_pool.hpp"

#include <cmath>

using namespace engine;

void BarelExplode::TriggerForwarder::onTriggerEnter(Collider& other) {
    if (_owner)
        _owner->HandleTriggerInternal(other);
}

void BarelExplode::TriggerForwarder::onCollisionEnter(const Collision& collision) {
    if (_owner)
        _owner->HandleTriggerInternal(collision.other);
}

void BarelExplode::onCollisionEnter(const Collision& collision) {
    HandleTriggerInternal(collision.other);
}

void BarelExplode::onCreate() {
    if (!_triggerCollider)
        if (Collider* own = object().get<Collider>())
            _triggerCollider = *own;
    // Contacts are reported to the object that holds the collider, so a collider on another object
    // needs a forwarder there. When the collider is the barrel's own, its own callbacks do the
    // work.
    if (_triggerCollider && &_triggerCollider->object() != &object())
        _triggerCollider->object().getOrAdd<TriggerForwarder>().Initialize(*this);
    InitializePool(_initialPoolSize);
}

void BarelExplode::onDestroy() {
    _spherePool.clear();
    _activeSpheres.clear();
}

Object& BarelExplode::makeSphere() {
    // The sphere becomes a sibling of the barrel, not a child, so the barrel's own scale does not
    // distort it. It stays inactive until SpawnOneSphere has placed it.
    Object& sphere = Object::create("WaveSphere");
    sphere.setActive(false);
    if (Object* parent = object().parent())
        sphere.transform().setParent(&parent->transform());
    sphere.add<SphereCollider>(0.5f);
    return sphere;
}

void BarelExplode::InitializePool(int capacity) {
    // Zero or a negative capacity still makes one sphere.
    for (int i = 0; i < std::max(1, capacity); ++i)
        _spherePool.emplace_back(makeSphere());
}

bool BarelExplode::IsTagMatch(const Object& candidate) const {
    return std::ranges::find(_triggerTags, candidate.tag) != _triggerTags.end();
}

void BarelExplode::HandleTriggerInternal(Collider& collider) {
    // One barrel goes off once: later contacts, also those during the initial delay, end here.
    if (_triggered || _cancelled)
        return;
    Object& root = collider.transform().root().object();
    Rigidbody* body = collider.body();
    const auto inLayers = [this](const Object& candidate) {
        return (_triggerLayers & layerMask(candidate.layer())) != 0;
    };
    // Each test passes if the collider's object, its root or its body's object fits, and the two
    // need not agree on which: a wheel's layer together with its root's tag is enough.
    const bool layerMatch = inLayers(collider.object()) || inLayers(root) || (body && inLayers(body->object()));
    const bool tagMatch = IsTagMatch(root) || IsTagMatch(collider.object()) || (body && IsTagMatch(body->object()));
    if (!layerMatch || !tagMatch)
        return;
    // The pose is fixed at the moment of contact, so every sphere starts from the same place even
    // if the barrel is knocked away during the sequence.
    _triggerPosition = transform().position();
    _triggerRotation = transform().rotation();
    _triggerLayer = object().layer();
    _triggered = true;
    _mainRoutine = startRoutine(MainSequence());
}

Routine BarelExplode::MainSequence() {
    if (_initialDelay > 0)
        co_await seconds(_initialDelay);
    _spawning = true;
    _spawnRoutine = startRoutine(SpawnSpheresCoroutine());
    while (_spawning && !_cancelled)
        co_await nextFrame();
    if (_cancelled)
        co_return;
    // Listeners are told while the barrel still exists. The particle blast belongs to
    // CancelSequence, so it comes after the event, and only when the barrel is to be destroyed.
    _onComplete.raise();
    if (_destroyOnComplete) {
        CancelSequence();
        object().setActive(false);
        object().destroy();
    }
}

Routine BarelExplode::SpawnSpheresCoroutine() {
    for (int k = 0; k < std::max(0, _initialPoolSize) && !_cancelled; ++k) {
        SpawnOneSphere(k);
        // The wait follows the last sphere as well, so that one gets its interval to grow before
        // `_spawning` falls: 8 spheres at 0.5 s take about 4 s. Without an interval, one sphere
        // comes per frame.
        if (_spawnInterval > 0) {
            float waited = 0;
            while (waited < _spawnInterval && !_cancelled) {
                waited += Time::delta();
                co_await nextFrame();
            }
        } else {
            co_await nextFrame();
        }
    }
    _spawning = false;
}

Object& BarelExplode::GetSphereFromPool() {
    // References whose sphere has been destroyed are dropped on the way, and a pool that runs dry
    // is topped up with a new sphere.
    while (!_spherePool.empty()) {
        Ref<Object> sphere = _spherePool.front();
        _spherePool.pop_front();
        if (sphere)
            return *sphere;
    }
    return makeSphere();
}

void BarelExplode::SpawnOneSphere(int index) {
    if (_cancelled)
        return;
    Object& sphere = GetSphereFromPool();
    sphere.setLayer(_triggerLayer);
    sphere.transform().setPose({_triggerPosition, _triggerRotation});
    sphere.transform().setLocalScale(Vec3(_sphereBaseScale));
    // A sphere that finished growing lost its collider then, so a reused one needs a new one
    // before it can push anything.
    if (!sphere.get<Collider>())
        sphere.add<SphereCollider>(0.5f);
    sphere.setActive(true);
    _activeSpheres.emplace_back(sphere);
    // With base 0.5, multiplier 2 and increase 1.2, sphere 0 grows to 1, sphere 1 to 1.2 and
    // sphere 7 to about 3.58.
    const Vec3 target =
        Vec3(1) * _sphereBaseScale * _scaleMultiplier * std::pow(_scaleMultiplierIncrease, static_cast<float>(index));
    startRoutine(ScaleAndRemoveColliderAndReturn(sphere, target, _scaleDuration));
}

Routine BarelExplode::ScaleAndRemoveColliderAndReturn(Ref<Object> sphere, Vec3 targetScale, float duration) {
    if (!sphere)
        co_return;
    const Vec3 from = sphere->transform().localScale();
    if (duration > 0) {
        float elapsed = 0;
        while (elapsed < duration && !_cancelled) {
            elapsed += Time::delta();
            // The sphere can be destroyed between two frames, so it is tested again after every
            // wait.
            if (!sphere)
                co_return;
            sphere->transform().setLocalScale(from + (targetScale - from) * std::clamp(elapsed / duration, 0.f, 1.f));
            co_await nextFrame();
        }
    }
    if (!sphere)
        co_return;
    sphere->transform().setLocalScale(targetScale);
    // CancelSequence clears the active list itself, so a cancelled growth only hands its sphere
    // back.
    if (_cancelled) {
        ReturnSphereToPool(*sphere);
        co_return;
    }
    if (Collider* collider = sphere->get<Collider>())
        collider->destroy();
    std::erase(_activeSpheres, sphere);
    ReturnSphereToPool(*sphere);
}

void BarelExplode::ReturnSphereToPool(Object& sphere) {
    sphere.setActive(false);
    sphere.transform().setLocalScale(Vec3(_sphereBaseScale));
    // On a cancel, both CancelSequence and the sphere's own routine may return the same sphere.
    // Pooled twice, it could be handed out for two spawns at once.
    if (std::ranges::find(_spherePool, Ref<Object>(sphere)) == _spherePool.end())
        _spherePool.emplace_back(sphere);
}

void BarelExplode::CancelSequence() {
    if (_cancelled)
        return;
    // The flag goes up before anything is stopped or returned, as it is the only thing that ends
    // the growth routines.
    _cancelled = true;
    _mainRoutine.stop();
    _spawnRoutine.stop();
    if (qtx::ObjectPool::instance)
        if (Object* blast = qtx::ObjectPool::instance->SpawnFromPool(_particlePoolName))
            blast->transform().setPosition(transform().position());
    for (const Ref<Object>& sphere : std::vector(_activeSpheres))
        if (sphere)
            ReturnSphereToPool(*sphere);
    _activeSpheres.clear();
}
