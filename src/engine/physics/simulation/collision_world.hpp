#pragma once

#include "engine/physics/collider.hpp"
#include "engine/physics/simulation/shape.hpp"

#include <btBulletCollisionCommon.h>

#include <array>

namespace engine {

class Joint;
class PhysicsEvents;
struct ColliderPair;

/// A collider as the collision world knows it.
struct ColliderProxy {
    explicit ColliderProxy(Collider& collider) : collider(collider) {}

    Collider& collider;
    std::unique_ptr<Shape> shape; ///< Null for a mesh collider without a mesh.
    Vec3 scale;                   ///< What the shape was made for.
    Pose offset;                  ///< Of the shape, in its object's frame.
    Pose pose;
    Bounds bounds;
    btCollisionObject object;
    btDbvtNode* leaf = nullptr; ///< Its box is larger than `bounds`, so that small moves leave the tree alone.
    std::vector<ColliderPair*> pairs;
    std::uint64_t changeStep = 0; ///< The last step that it moved or changed for.

    bool stale = false; ///< Pose and bounds lag behind the transform.
    bool shapeStale = true;
    bool listedStale = false;
    bool seeksPairs = false;
};

/// Two colliders whose boxes in the tree overlap and which may touch or trigger. If one is concave, it is `b`.
struct ColliderPair {
    ColliderProxy* a; ///< Null once the pair is dropped.
    ColliderProxy* b;
    bool isTrigger = false;
    bool touching = false;
    bool joined = false; ///< A joint ties their bodies together.
    std::uint64_t birthStep = 0;
    std::uint64_t contactStep = 0; ///< The last step that its contacts were found for.

    btCollisionAlgorithm* algorithm = nullptr;
    btPersistentManifold* manifold = nullptr; ///< Owned by the algorithm.

    // Of this step, as `a` sees them, index for index with the manifold.
    std::array<Contact, MANIFOLD_CACHE_SIZE> contacts;
    int contactCount = 0;
    Vec3 relativeVelocity;
    Vec3 impulse;
};

/// Knows where every collider is and which ones meet. Scenery that does not move costs a step nothing.
class CollisionWorld {
public:
    using Filter = FunctionRef<bool(const Collider&)>;
    using Visitor = FunctionRef<void(const ColliderProxy&)>;

    CollisionWorld();
    ~CollisionWorld();

    bool layersCollide(int a, int b) const { return layerMatrix_.at(a) & layerMask(b); }
    void setLayersCollide(int a, int b, bool collide);
    /// By layer and body.
    bool mayMeet(const Collider& a, const Collider& b) const;
    /// Not if one carries the other, or a joint between them forbids it. Either may be null.
    static bool mayTouch(const Rigidbody* a, const Rigidbody* b);

    /// Also how a collider comes in.
    void markStale(ColliderProxy& proxy);
    void refresh(ColliderProxy& proxy);
    void remove(ColliderProxy& proxy);
    /// What it may meet has changed.
    void refilter(ColliderProxy& proxy);
    void dropPairs(ColliderProxy& proxy);

    void beginStep();
    /// For the bodies that are awake. True if that woke others, whose contacts the next call finds.
    bool findContacts();
    /// The pairs with contacts to solve, after the modifiers have had their say.
    const std::vector<ColliderPair*>& contacts() const { return solving_; }
    /// Once the bodies have moved: finds the trigger overlaps, and reports what began, went on and ended.
    void report(PhysicsEvents& events);

    void visit(const Bounds& box, Visitor visitor);
    void visit(const Ray& ray, float radius, float maxDistance, Visitor visitor);
    std::optional<RayHit> castNearest(const Ray& ray, float radius, float maxDistance, Filter filter);
    static std::optional<RayHit> cast(const ColliderProxy& proxy, const Ray& ray, float radius, float maxDistance);

private:
    void refreshAll();
    void rebuildShape(ColliderProxy& proxy, Vec3 scale);
    void placeInTree(ColliderProxy& proxy, Vec3 travel);
    void seekPairs(ColliderProxy& proxy);
    void findNewPairs();
    void addPair(ColliderProxy& a, ColliderProxy& b);
    void drop(ColliderPair& pair);
    void releaseAlgorithm(ColliderPair& pair);
    bool hasChanged(const ColliderPair& pair) const;
    static bool isAwake(const ColliderPair& pair);
    bool wakeOnContact(const ColliderPair& pair) const;
    /// Of several, one that keeps the bodies from colliding.
    static const Joint* jointBetween(const Rigidbody* a, const Rigidbody* b);
    void updateContacts(ColliderPair& pair);
    void collide(ColliderPair& pair);
    static void readContacts(ColliderPair& pair);
    void walkTree(FunctionRef<bool(const Bounds&)> enters, FunctionRef<void(ColliderProxy&)> action);

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvt tree_;
    int balancedLeaves_ = 0; ///< How many the tree had when it was last rebuilt.
    std::array<LayerMask, 32> layerMatrix_;
    std::vector<ColliderProxy*> stale_;
    std::vector<ColliderProxy*> seeking_;
    std::vector<std::unique_ptr<ColliderPair>> pairs_; ///< In the order they were found, which no address affects.
    std::vector<std::unique_ptr<ColliderPair>> sparePairs_;
    std::vector<ColliderPair*> solving_;
    btManifoldArray manifolds_;
    std::uint64_t step_ = 1;
};

} // namespace engine
