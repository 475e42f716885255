#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class dynamicCollider;
class fastNode;
class octreeHolderNative;
class SimulateCloth;
class sparksController;

/// The hull: a trigger round the player's car that lists what is near enough to matter. While it lists nothing, or
/// nothing moves, the whole soft body rests.
class softCollisionChecker final : public engine::Component {
public:
    static inline engine::Ref<softCollisionChecker> instance;

    engine::Ref<SimulateCloth> soft;       ///< The body, whose net it follows.
    engine::Ref<engine::Collider> colSoft; ///< Its own.
    engine::Ref<engine::Rigidbody> rigid;  ///< The car's.
    engine::Ref<fastNode> colliderRebuilder;
    engine::Ref<sparksController> sparks; ///< The scene's scrape sparks, which register themselves.
    engine::Vec3 _scale{1.5f};            ///< How much larger than the net it is.

    bool penetrating = false;                                   ///< It lists something, and that or the car is moving.
    bool airBagsShoted = false;                                 ///< Since the last repair.
    std::vector<engine::Ref<engine::Collider>> penetrateMeshes; ///< The solid colliders inside it.
    std::vector<engine::Ref<dynamicCollider>> penetrateDynamicColliders; ///< The trackers of those that move.
    std::vector<engine::InstanceId> penetrateDynamicCollidersInstanceID; ///< For each tracker, its collider.
    std::vector<engine::Ref<octreeHolderNative>> penetrateOctrees;       ///< The trees of those that have one.

    // Scrape sparks: a place and a direction for each emitter of `sparks`, filled by the collision tick.
    std::vector<engine::Vec3> collisionDirs;
    std::vector<engine::Vec3> collisionPoints;

    /// Whether a surface with that normal lies under the car.
    static bool carriesCar(engine::Vec3 normal, engine::Vec3 carUp) { return dot(normal, carUp) > 0.45f; }
    /// Whether the car is driving into it.
    static bool opposes(engine::Vec3 normal, engine::Vec3 heading) { return dot(normal, heading) < -0.5f; }

    bool isMoving(const engine::Collider& collider) const;
    /// m/s; 0 if it lists no moving collider.
    float fastestColliderSpeed() const;

    void calculateAll();
    void repair();
    /// Puts an emitter of sparks on each place of contact, pointing along its direction, and sets them going.
    void sparksControl();
    /// Starts the collision tick's list of contacts afresh.
    void forgetContacts();
    /// Lists a place where a node met something, while the sparks have an emitter left for it.
    void noteContact(engine::Vec3 point, engine::Vec3 normal);
    /// After each collision tick: the sparks go where the car touches, and stop once it touches nothing.
    void scrape();
    /// Does nothing: the collision tick reports the contacts.
    void feedbackCollision() {}

private:
    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void NUpdate();
    void forgetTrackers(engine::FunctionRef<bool(std::size_t index)> isGone);

    bool wasAnyPenetrate = false;
};

} // namespace game
