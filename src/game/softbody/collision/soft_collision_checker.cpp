/*
 * Keeps track of what the car's hull trigger overlaps, and decides from that whether the car is in
 * a collision. The trigger callbacks fill and empty the lists of colliders, octrees and moving
 * colliders, and NUpdate turns them into the penetrating flag at a fixed period. Contact points
 * for the sparks take a separate path: forgetContacts empties them, noteContact gathers them, and
 * scrape then places, starts or stops the sparks.
 */
#include "game/softbody/collision/soft_collision_checker.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/environment/trees.hpp"
#include "game/layers.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"
#include "game/softbody/light/octree.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/sound/reverb_zones.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float checkPeriod = 0.002f; // s
constexpr float restingSpeed = 0.2f;  // m/s
constexpr std::string_view treeBoxTag = "treeBox";

} // namespace

void softCollisionChecker::onCreate() {
    object().setLayer(layers::hull);
    if (!gameplayManager::instance) {
        setEnabled(false);
        return;
    }
    instance = this;
    colSoft->setTrigger(true);
}

void softCollisionChecker::onStart() {
    transform().setLocalScale(_scale);
    callEvery(checkPeriod, &softCollisionChecker::NUpdate);
}

void softCollisionChecker::onTriggerEnter(Collider& other) {
    const Object& thing = other.object();
    // The car's own parts and other hulls are not obstacles here.
    if (thing.layer() == layers::hull || thing.layer() == layers::car)
        return;
    if (thing.tag == treeBoxTag)
        if (auto* tree = thing.get<treeHoldCollider>())
            tree->enter();
    if (thing.tag == reverbZone::triggerTag) {
        if (reverbZone::instance)
            reverbZone::instance->OnTriggerReverb(other);
        return;
    }
    // The list holds a collider once at most, so a single erase on exit is enough.
    if (thing.tag == "wet" || other.isTrigger() || std::ranges::count(penetrateMeshes, &other, &Ref<Collider>::get) > 0)
        return;
    penetrateMeshes.push_back(other);
    // Without this the light path would have nothing to push the nodes out of, and the car would drive through walls.
    if (octreeHolderNative* tree = thing.get<octreeHolderNative>();
        tree && std::ranges::count(penetrateOctrees, tree, &Ref<octreeHolderNative>::get) == 0)
        penetrateOctrees.push_back(tree);
    dynamicCollider* tracker = thing.get<dynamicCollider>();
    if (tracker && std::ranges::count(penetrateDynamicColliders, tracker, &Ref<dynamicCollider>::get) == 0) {
        // These two lists run in parallel, with the same index for the same collider. Add to both
        // here, and remove only through forgetTrackers.
        penetrateDynamicColliders.push_back(tracker);
        penetrateDynamicCollidersInstanceID.push_back(other.instanceId());
    }
}

void softCollisionChecker::onTriggerExit(Collider& other) {
    if (other.object().tag == treeBoxTag)
        if (auto* tree = other.object().get<treeHoldCollider>())
            tree->exit();
    if (other.object().tag == reverbZone::triggerTag && reverbZone::instance)
        reverbZone::instance->OffTriggerReverb(other);
    // A collider that was never let into the list, such as a trigger or a wet surface, has nothing
    // more to undo.
    if (std::erase(penetrateMeshes, &other) == 0)
        return;
    // Several colliders of one object can share an octree, so it stays until the last of them has
    // left. The collider must already be out of penetrateMeshes, or it would count as one of those
    // left.
    if (const octreeHolderNative* tree = other.object().get<octreeHolderNative>();
        tree && std::ranges::none_of(penetrateMeshes, [&](const Ref<Collider>& left) {
            return left && left->object().get<octreeHolderNative>() == tree;
        }))
        std::erase(penetrateOctrees, tree);
    const dynamicCollider* tracker = other.object().get<dynamicCollider>();
    forgetTrackers([&](std::size_t index) { return penetrateDynamicColliders[index] == tracker; });
}

void softCollisionChecker::forgetTrackers(FunctionRef<bool(std::size_t)> isGone) {
    // Going backwards keeps the indices still to be visited valid: erasing index 1 of 3 moves the
    // entry at 2 down to 1, but 2 has already been judged.
    for (std::size_t index = penetrateDynamicColliders.size(); index-- > 0;)
        if (isGone(index)) {
            penetrateDynamicColliders.erase(penetrateDynamicColliders.begin() + index);
            penetrateDynamicCollidersInstanceID.erase(penetrateDynamicCollidersInstanceID.begin() + index);
        }
}

bool softCollisionChecker::isMoving(const Collider& collider) const {
    return std::ranges::count(penetrateDynamicCollidersInstanceID, collider.instanceId()) > 0;
}

float softCollisionChecker::fastestColliderSpeed() const {
    float fastest = 0;
    // Empty references are skipped because this can be called between two sweeps of NUpdate. With
    // nothing moving inside the hull the result is 0.
    for (const Ref<dynamicCollider>& tracker : penetrateDynamicColliders)
        if (tracker)
            fastest = std::max(fastest, tracker->speed);
    return fastest;
}

void softCollisionChecker::NUpdate() {
    // Drops trackers that no longer exist, together with their ids, so isMoving stops reporting
    // them.
    forgetTrackers([this](std::size_t index) { return !penetrateDynamicColliders[index]; });
    calculateAll();
}

void softCollisionChecker::calculateAll() {
    // Overlap alone is not enough: a car resting against a wall at 0.1 m/s is not penetrating, but
    // a standing car touched by a collider moving at 3 m/s is.
    penetrating = !penetrateMeshes.empty() && (rigid->speed() > restingSpeed || fastestColliderSpeed() > restingSpeed);
    // The exchange stores the new state and returns the old one, so this is true for just one
    // check, when true turns to false. It must run on every check, whatever the time scale.
    const bool contactEnded = std::exchange(wasAnyPenetrate, penetrating) && !penetrating;
    if (contactEnded && Time::scale() == 1 && CollisionManager::instance) {
        // The normals and the redraw wait for the end of contact rather than being done on each
        // check.
        CollisionManager::instance->updAllNormals();
        CollisionManager::instance->forceRedraw();
    }
}

void softCollisionChecker::repair() {
    // The lists must be empty before the overlaps are forgotten, since onTriggerEnter turns away a
    // collider that is still listed.
    penetrateMeshes.clear();
    penetrateOctrees.clear();
    forgetTrackers([](std::size_t) { return true; });
    penetrating = false;
    airBagsShoted = false;
    colliderRebuilder->repair();
    // What is still inside must come in again, or the car would drive through the walls of a one-piece map.
    colSoft->forgetOverlaps();
}

void softCollisionChecker::sparksControl() {
    if (!sparks)
        return;
    if (!collisionDirs.empty()) {
        sparks->UpdateVel();
        if (!sparks->isPlaying)
            sparks->startEmit();
    }
    // The shortest of the three lists sets the limit. Emitters beyond it keep their last pose.
    const std::size_t placed = std::min({collisionDirs.size(), collisionPoints.size(), sparks->tr.size()});
    for (std::size_t k = 0; k < placed; ++k)
        if (const Ref<Transform>& emitter = sparks->tr[k])
            emitter->setPose({collisionPoints[k], rotationBetween(Axis::up, collisionDirs[k])});
}

void softCollisionChecker::forgetContacts() {
    collisionDirs.clear();
    collisionPoints.clear();
}

void softCollisionChecker::noteContact(Vec3 point, Vec3 normal) {
    // One contact per emitter: with 4 emitters, the fifth contact of a round is dropped. Points
    // and directions are added together, so they stay the same length.
    if (!sparks || collisionDirs.size() >= sparks->tr.size())
        return;
    collisionPoints.push_back(point);
    collisionDirs.push_back(normal);
}

// Call this after the round's contacts have been noted. It does not clear them, so forgetContacts
// must come before the next round, or the list would never be empty and the sparks would not stop.
void softCollisionChecker::scrape() {
    sparksControl();
    // Nothing else stops them, and sparks that went on after the car had left the wall would be plainly wrong.
    if (sparks && sparks->isPlaying && collisionDirs.empty())
        sparks->endEmit();
}

} // namespace game
