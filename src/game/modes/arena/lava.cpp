/*
 * Makes lava hurt, burn and colour what touches it. One component keeps a list of the bots inside
 * and a flag for the player's car, and damages both on a shared timer. Another follows each
 * touching entity by its root transform and, while contact lasts, spawns effects at the surface,
 * raises a burn value on its materials and dents its body. Those effects carry a returner that
 * reports back when they have played out, which frees their place under the particle limits. The
 * last component styles the HUD overlay and scrolls its texture with the camera.
 */
#include "game/modes/arena/lava.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/damage/bots/soft_deformation.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/hud/views/panel_views.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

using namespace engine;
using game::HealthController;

namespace {

/// The HUD's underwater overlay, which the lava's maps style as molten, is shown while the player's car is in lava.
void showLavaOverlay(bool shown) {
    game::GameplayUiHolder* hud = game::GameplayUiHolder::Instance.get();
    if (!hud || !hud->UnderwaterView)
        return;
    shown ? hud->UnderwaterView->Show() : hud->UnderwaterView->Hide();
}

} // namespace

void LavaDamage::onTriggerEnter(Collider& other) {
    if (!useTrigger || !other.body())
        return;
    Object& owner = other.body()->object();
    HealthController* health = owner.get<HealthController>();
    if (health) {
        // A bot touches the lava with several colliders but must be listed once, or each tick
        // would hurt it several times.
        if (std::ranges::find(_botHealthConttrollers, Ref<HealthController>(*health)) != _botHealthConttrollers.end())
            return;
        _botHealthConttrollers.emplace_back(*health);
    }
    // The player's car is tracked by a flag and not by the list, because its damage goes to the
    // survival chance on the HUD.
    if (owner.get<game::QVL_CarControllerV3>()) {
        _isPlayerInLava = true;
        showLavaOverlay(true);
    }
}

void LavaDamage::onTriggerExit(Collider& other) {
    if (!useTrigger || !other.body())
        return;
    Object& owner = other.body()->object();
    if (HealthController* health = owner.get<HealthController>()) {
        const auto listed = std::ranges::find(_botHealthConttrollers, Ref<HealthController>(*health));
        if (listed == _botHealthConttrollers.end())
            return;
        _botHealthConttrollers.erase(listed);
    }
    if (owner.get<game::QVL_CarControllerV3>()) {
        _isPlayerInLava = false;
        showLavaOverlay(false);
    }
}

// The flag is cleared along with the overlay, and a pool that did not hold the player leaves the
// overlay alone, as another pool may be showing it.
void LavaDamage::onDisable() {
    // A pool that goes with its level hears no exit.
    if (std::exchange(_isPlayerInLava, false))
        showLavaOverlay(false);
}

void LavaDamage::onUpdate() {
    // A bot that died in the lava is switched off without leaving it: it is dropped, or it would burn wherever it
    // comes back.
    std::erase_if(_botHealthConttrollers, [](const Ref<HealthController>& health) {
        return !health || !health->object().isActiveInHierarchy();
    });
    // The timer runs whether or not anything is in the lava, so a bot that has just entered may be
    // hurt at once or up to one interval later.
    if (_timer < damageInterval) {
        _timer += Time::delta();
        return;
    }
    // The loop walks a copy, so it stays valid if the damage kills a bot and that changes the
    // list.
    for (const Ref<HealthController>& health : std::vector(_botHealthConttrollers))
        if (health)
            health->TakeDamage(damageAmount, &transform());
    if (_isPlayerInLava && game::CollisionManager::instance && game::CollisionManager::instance->chanceSurvival) {
        game::survivalChance& chance = *game::CollisionManager::instance->chanceSurvival;
        chance.SetCurrentChance(chance.curChance - damageAmount);
    }
    _timer = 0;
}

void PoolReturner::onCreate() {
    // The object's own particle system is preferred; failing that, one on a child is taken, even
    // on an inactive one.
    if (ParticleSystem* own = object().get<ParticleSystem>())
        _particleSystem = *own;
    else if (ParticleSystem* child = object().getInChildren<ParticleSystem>(Inactive::Include))
        _particleSystem = *child;
}

void PoolReturner::OnObjectSpawn() {
    if (_particleSystem)
        _particleSystem->play();
}

void PoolReturner::onUpdate() {
    if (!_particleSystem || _particleSystem->isAlive())
        return;
    // The callback runs before the object is destroyed, so the spawner's counts are already right
    // when the effect goes.
    if (OnReturn)
        OnReturn();
    object().destroy();
}

namespace {

/// The transform of the collider's body, or else the root of its object.
Transform& entityRoot(Collider& collider) {
    // Colliders of one car share a body, so they all lead to the same transform. It is the key of
    // every map below, which is how the parts are treated as one entity.
    return collider.body() ? collider.body()->transform() : collider.transform().root();
}

} // namespace

int LavaDamageVisuals::ParticlesOn(const Transform& root) const {
    const auto found = entityActiveParticles.find(&root);
    return found == entityActiveParticles.end() ? 0 : static_cast<int>(found->second->size());
}

void LavaDamageVisuals::onTriggerEnter(Collider& other) {
    if (useTrigger)
        enter(other);
}
void LavaDamageVisuals::onTriggerExit(Collider& other) {
    if (useTrigger)
        exit(other);
}
void LavaDamageVisuals::onTriggerStay(Collider& other) {
    if (useTrigger)
        stay(other);
}
void LavaDamageVisuals::onCollisionEnter(const Collision& collision) {
    if (!useTrigger)
        enter(collision.other);
}
void LavaDamageVisuals::onCollisionExit(const Collision& collision) {
    if (!useTrigger)
        exit(collision.other);
}
void LavaDamageVisuals::onCollisionStay(const Collision& collision) {
    if (!useTrigger)
        stay(collision.other);
}

void LavaDamageVisuals::enter(Collider& collider) {
    // Colliders are counted and not just noted, so that a car stays in the lava until its last
    // part has left it.
    ++entityColliderCount[&entityRoot(collider)];
}

void LavaDamageVisuals::exit(Collider& collider) {
    const Transform* root = &entityRoot(collider);
    const auto counted = entityColliderCount.find(root);
    if (counted == entityColliderCount.end())
        return;
    // With 3 colliders inside, the first two exits only bring the count down to 1. The third drops
    // the timers and the particle list, so a return to the lava starts afresh. Effects still
    // playing keep their own hold on the list.
    if (--counted->second > 0)
        return;
    entitySpawnTimers.erase(root);
    entityDeformTimers.erase(root);
    entityActiveParticles.erase(root);
    entityColliderCount.erase(counted);
}

bool LavaDamageVisuals::matches(const Object& candidate) const {
    // The player's car passes whatever its layer and tags are, but only while it can be
    // controlled.
    if (affectPlayerAlways)
        if (auto* car = candidate.getInParents<game::QVL_CarControllerV3>(); car && car->canControl)
            return true;
    if ((targetLayers & layerMask(candidate.layer())) != 0)
        return true;
    if (targetTags.empty())
        return false;
    // A tag on any parent is enough, so a part needs no tag of its own when its car has one.
    for (const Object* up = &candidate; up; up = up->parent())
        if (std::ranges::find(targetTags, up->tag) != targetTags.end())
            return true;
    return false;
}

void LavaDamageVisuals::stay(Collider& collider) {
    if (!matches(collider.object()))
        return;
    Transform& root = entityRoot(collider);
    if (!lavaParticlePrefabs.empty()) {
        // The timer belongs to the entity and not to the collider, and starts from zero at its
        // first contact, so the first effect appears only after an interval has built up.
        float& timer = entitySpawnTimers[&root];
        timer += Time::delta();
        if (timer >= spawnInterval) {
            timer = 0;
            spawnCycle(collider, root);
        }
    }
    // Burning has no interval: it adds a little at every call, scaled by the frame time.
    burn(root);
    if (applyDeformation) {
        float& timer = entityDeformTimers[&root];
        timer += Time::delta();
        if (timer >= deformationInterval) {
            timer = 0;
            dent(collider, root);
        }
    }
}

void LavaDamageVisuals::spawnCycle(Collider& collider, Transform& root) {
    // Two limits apply, one on all live effects and one per entity. They are tested again inside
    // the loop, because each spawned effect brings both closer.
    if (globalActiveParticleCount >= maxActiveParticles)
        return;
    std::shared_ptr<Positions>& positions = entityActiveParticles[&root];
    if (!positions)
        positions = std::make_shared<Positions>();
    if (std::ssize(*positions) >= maxParticlesPerEntity)
        return;
    const float surface = transform().position().y;
    const Bounds bounds = collider.bounds();
    const Vec3 c = bounds.center();
    const Vec3 e = bounds.extents();
    Random& random = Random::global();
    // The upper bound is exclusive, so the + 1 lets maxPointsPerCycle itself be drawn. The choice
    // of a prefab in spawnParticle relies on the same rule.
    const int count = random.range(minPointsPerCycle, maxPointsPerCycle + 1);
    for (int i = 0; i < count; ++i) {
        if (globalActiveParticleCount >= maxActiveParticles || std::ssize(*positions) >= maxParticlesPerEntity)
            break;
        const float x = random.range(c.x - e.x, c.x + e.x);
        const float z = random.range(c.z - e.z, c.z + e.z);
        // A random spot at the height of the lava is pulled onto the collider. If the result lies
        // too far from the surface, the body is not crossing it there: with the surface at 0 and a
        // tolerance of 0.2, a point at 0.5 is skipped. A cycle may therefore spawn fewer effects
        // than it drew.
        const Vec3 point = collider.closestPoint({x, surface, z});
        if (std::abs(point.y - surface) >= surfaceTolerance)
            continue;
        // Only effects still alive are in the list, so a spot becomes free again once its effect
        // has ended.
        const bool crowded = std::ranges::any_of(
            *positions, [&](Vec3 other) { return glm::distance(other, point) < minParticleDistance; });
        if (!crowded)
            spawnParticle(point, positions);
    }
}

void LavaDamageVisuals::spawnParticle(Vec3 point, const std::shared_ptr<Positions>& positions) {
    const Prefab& prefab = lavaParticlePrefabs[Random::global().range(0, static_cast<int>(lavaParticlePrefabs.size()))];
    if (!prefab)
        return;
    Object& copy = prefab.instantiate({point, Quat(1, 0, 0, 0)});
    PoolReturner& returner = copy.getOrAdd<PoolReturner>();
    ++globalActiveParticleCount;
    positions->push_back(point);
    // The list is shared: the entity may have left the lava, and its list been dropped, before the effect ends.
    returner.OnReturn = [count = globalCount, positions, point] {
        // The callback holds its own copies of what it needs and not the component, so it can
        // still run after the component is gone. The point is found by exact equality, which works
        // because the stored and the captured value are the same copy.
        --*count;
        if (const auto found = std::ranges::find(*positions, point); found != positions->end())
            positions->erase(found);
    };
}

void LavaDamageVisuals::burn(Transform& root) {
    if (burnShaderProperty.empty())
        return;
    for (Renderer* renderer : root.object().getAllInChildren<Renderer>())
        for (int slot = 0; slot < std::ssize(renderer->materials()); ++slot) {
            // Slots without the property are passed over before ownMaterial is called, so only
            // materials that can show the burn are touched.
            if (!renderer->material(slot) || !renderer->material(slot)->has(burnShaderProperty))
                continue;
            const std::shared_ptr<Material>& material = renderer->ownMaterial(slot);
            // The value only climbs and stops at 1: at a rate of 0.25 it takes 4 s of added time
            // from 0. Nothing here lowers it when the entity leaves.
            material->setFloat(burnShaderProperty,
                               std::clamp(material->getFloat(burnShaderProperty) + burnRate * Time::delta(), 0.f, 1.f));
        }
}

void LavaDamageVisuals::dent(Collider& collider, Transform& root) {
    game::SoftDeformation* soft = root.object().get<game::SoftDeformation>();
    if (!soft)
        soft = root.object().getInChildren<game::SoftDeformation>();
    if (!soft)
        return;
    // The dent is made at the point of the collider nearest to the lava's origin, with a force
    // straight down and a normal straight up, and is marked as coming from lasting contact and not
    // from an impact.
    soft->SetDamage({.DamagePoint = collider.closestPoint(transform().position()),
                     .DamageForce = Vec3(0, -1, 0) * deformationForce,
                     .Normal = {0, 1, 0},
                     .fromStayCollision = true,
                     .damageFactor = deformationFactor,
                     .DamagedObjectRoot = root});
}

void LavaUnderwaterColorChange::onStart() {
    startRoutine(setUp());
}

Routine LavaUnderwaterColorChange::setUp() {
    // The wait gives the camera and the HUD time to appear before they are looked up.
    co_await seconds(delay);
    mainCamera = Camera::main();
    if (mainCamera)
        lastCameraPosition = mainCamera->transform().position();

    game::UnderwaterView* overlay =
        game::GameplayUiHolder::Instance ? game::GameplayUiHolder::Instance->UnderwaterView.get() : nullptr;
    // Without a HUD holder, or with one that has no overlay set, the scene is searched, hidden
    // objects included, since the overlay is normally hidden at this point.
    if (!overlay)
        overlay = Object::findAny<game::UnderwaterView>(Inactive::Include);
    if (!overlay) {
        Log::warning("[LavaUnderwaterColorChange] Компонент UnderwaterView не найден на сцене.");
        co_return;
    }
    SpriteImage* image = overlay->object().getInChildren<SpriteImage>(Inactive::Include);
    if (!image) {
        Log::warning("[LavaUnderwaterColorChange] UI Image не найден на объекте UnderwaterView ({}).",
                     overlay->object().name);
        co_return;
    }
    image->setColor(underwaterColor);
    if (underwaterSprite)
        image->setSprite(underwaterSprite);
    // Tiled: the picture repeats at its own size, through a material of the image's own that can be scrolled.
    image->setMaterial(image->material() ? image->material()->copy() : Material::create("unlit_alpha"));
    // onUpdate does nothing until this is set, so the image only starts to scroll once its
    // material is ready.
    targetImage = *image;
    tile();
    Log::info("[LavaUnderwaterColorChange] Настроен Tiled Image и параллакс для '{}'.", image->object().name);
}

void LavaUnderwaterColorChange::onUpdate() {
    if (!targetImage || !targetImage->object().isActiveInHierarchy() || !mainCamera)
        return;
    // The automatic scroll goes on while the camera stands still.
    currentTotalOffset.y += autoVerticalScrollSpeed * Time::delta();
    const Vec3 position = mainCamera->transform().position();
    const Vec3 moved = position - lastCameraPosition;
    // The squared length is compared, so movements under 0.00001 units are ignored as jitter.
    if (dot(moved, moved) >= 1e-10f)
        currentTotalOffset += Vec2(moved.x + moved.z, invertVertical ? -moved.y : moved.y) * cameraScrollCoefficient;
    tile();
    lastCameraPosition = position;
}

void LavaUnderwaterColorChange::tile() {
    const std::shared_ptr<Material>& material = targetImage->material();
    if (!material)
        return;
    const Sprite* sprite = targetImage->sprite().get();
    // The tile size is the sprite's size, or 100 by 100 without one, divided by the multiplier,
    // which is kept above zero for the division. An 800 by 400 image with a 100 by 100 sprite and
    // a multiplier of 2 has tiles of 50, so the texture repeats 16 by 8 times. The scale is worked
    // out every frame and so follows a resized image.
    const Vec2 tileSize = (sprite ? sprite->size : Vec2(100)) / std::max(pixelsPerUnitMultiplier, 0.0001f);
    material->setTextureScale("_MainTex", targetImage->rect().size() / tileSize);
    material->setTextureOffset("_MainTex", currentTotalOffset);
}
