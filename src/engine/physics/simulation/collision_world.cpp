/*
 * Tracks where colliders are in a tree of roomy boxes, from which it draws both candidate pairs
 * and the answers to box and ray queries. Changes are lazy: a collider is marked stale, and the
 * next search or query refreshes its shape, pose and box. A collider that outgrows its box in the
 * tree gets a new one and is listed to seek pairs, which findNewPairs then does. The lists hold
 * plain pointers, so a proxy must be taken out with remove before it dies.
 */
#include "engine/physics/simulation/collision_world.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/physics/simulation/bullet_math.hpp"

namespace engine {
namespace {

constexpr float treeMargin = 0.1f;  // m
constexpr float maxLookAhead = 2;   // m that a moving collider's box in the tree reaches ahead of it.
constexpr float longestCast = 1e5f; // m

Bounds boundsOf(const btDbvtNode& node) {
    return {fromBullet(node.volume.Mins()), fromBullet(node.volume.Maxs())};
}

void walk(const btDbvtNode& node, FunctionRef<bool(const Bounds&)> enters, FunctionRef<void(ColliderProxy&)> action) {
    if (!enters(boundsOf(node)))
        return;
    if (node.isleaf()) {
        action(*static_cast<ColliderProxy*>(node.data));
        return;
    }
    walk(*node.childs[0], enters, action);
    walk(*node.childs[1], enters, action);
}

bool isDynamic(const Rigidbody* body) {
    return body && !body->isKinematic();
}

} // namespace

CollisionWorld::CollisionWorld() {
    layerMatrix_.fill(allLayers);
    dispatcher_.setDispatcherFlags(0); // One contact threshold for all, not one that grows with the shape.
}

CollisionWorld::~CollisionWorld() = default;

void CollisionWorld::setLayersCollide(int a, int b, bool collide) {
    // Both entries are set, so the matrix stays symmetric and the order of the layers does not
    // matter.
    for (const auto& [row, column] : {std::pair(a, b), std::pair(b, a)})
        layerMatrix_.at(row) =
            collide ? layerMatrix_.at(row) | layerMask(column) : layerMatrix_.at(row) & ~layerMask(column);
    walkTree([](const Bounds&) { return true; }, [this](ColliderProxy& proxy) { refilter(proxy); });
}

bool CollisionWorld::mayMeet(const Collider& a, const Collider& b) const {
    // Two colliders without a body also compare equal here, so they never meet, even if one is a
    // trigger.
    if (a.body() == b.body() || !layersCollide(a.object().layer(), b.object().layer()))
        return false;
    // Kinematic bodies and scenery do not react to each other, so they pair up only for a trigger.
    return a.isTrigger() || b.isTrigger() || isDynamic(a.body()) || isDynamic(b.body());
}

void CollisionWorld::markStale(ColliderProxy& proxy) {
    proxy.stale = true;
    // The two flags differ because a direct refresh clears stale but leaves the proxy in the list.
    // Marking it again must not list it twice, and refreshAll skips it if it is up to date.
    if (!std::exchange(proxy.listedStale, true))
        stale_.push_back(&proxy);
}

void CollisionWorld::refreshAll() {
    for (ColliderProxy* proxy : stale_) {
        proxy->listedStale = false;
        if (proxy->stale)
            refresh(*proxy);
    }
    stale_.clear();
}

void CollisionWorld::refresh(ColliderProxy& proxy) {
    const Transform& transform = proxy.collider.transform();
    proxy.stale = false;
    const Vec3 scale = transform.scale();
    // The tolerance is relative, so rounding in the transform does not cause a costly rebuild. For
    // a scale of (1, 1, 1) it is about 0.00017.
    const bool rescaled = distance(scale, proxy.scale) > 1e-4f * length(scale);
    if (proxy.shapeStale || rescaled) {
        const bool hadShape = proxy.shape != nullptr;
        rebuildShape(proxy, scale);
        // A new mesh keeps the body's mass where it was, but a body that grows spreads its mass with it.
        if (rescaled && hadShape && proxy.collider.body())
            proxy.collider.body()->distribution_.reset();
    }

    const Pose pose = transform.pose() * proxy.offset;
    // The proxy keeps its last good pose and box.
    if (!isFinite(pose.position) || !std::isfinite(pose.rotation.w))
        return; // One such box would spoil the whole tree.
    // Without a leaf there is no earlier place to measure from, so a first placement is not taken
    // for a long move.
    const Vec3 travel = proxy.leaf ? pose.position - proxy.pose.position : Vec3(0);
    proxy.pose = pose;
    proxy.bounds = (proxy.shape ? proxy.shape->bounds() : Bounds()).transformed(pose.matrix());
    proxy.object.setWorldTransform(toBullet(pose));
    proxy.changeStep = step_;
    if (proxy.shape && proxy.collider.isRunning())
        placeInTree(proxy, travel);
}

void CollisionWorld::rebuildShape(ColliderProxy& proxy, Vec3 scale) {
    const int oldType = proxy.shape ? proxy.shape->bullet().getShapeType() : INVALID_SHAPE_PROXYTYPE;
    proxy.offset = proxy.collider.buildShape(proxy.shape, scale);
    proxy.scale = scale;
    proxy.shapeStale = false;
    if (proxy.shape)
        proxy.object.setCollisionShape(const_cast<btCollisionShape*>(&proxy.shape->bullet()));

    // A pair's order and algorithm depend on the type of shape, so a new type means new pairs. The
    // leaf goes as well, so that placeInTree inserts it afresh and seeks them.
    if (!proxy.shape || proxy.shape->bullet().getShapeType() != oldType) {
        dropPairs(proxy);
        if (proxy.leaf)
            tree_.remove(std::exchange(proxy.leaf, nullptr));
    } else if (oldType != CONVEX_POINT_CLOUD_SHAPE_PROXYTYPE) {
        // Only a hull that bends a little at a time keeps its contacts.
        for (ColliderPair* pair : proxy.pairs)
            releaseAlgorithm(*pair);
    }
}

void CollisionWorld::placeInTree(ColliderProxy& proxy, Vec3 travel) {
    const Bounds needed = proxy.bounds.grown(gContactBreakingThreshold);
    // Pairs are sought only when the leaf changes, so the leaf must hold the bounds and the
    // contact threshold around them.
    if (proxy.leaf && boundsOf(*proxy.leaf).contains(needed.min) && boundsOf(*proxy.leaf).contains(needed.max))
        return;
    Bounds roomy = proxy.bounds.grown(treeMargin);
    // Reaches eight times the last move ahead: 0.05 m gives 0.4 m, while 0.5 m would give 4 m and
    // is cut to 2 m. A steady mover thus changes the tree only every few steps.
    const Vec3 ahead = clampLength(travel * 8.f, maxLookAhead);
    roomy.include({roomy.min + ahead, roomy.max + ahead});

    btDbvtVolume volume = btDbvtVolume::FromMM(toBullet(roomy.min), toBullet(roomy.max));
    if (proxy.leaf) {
        tree_.update(proxy.leaf, volume);
    } else {
        proxy.leaf = tree_.insert(volume, &proxy);
        // Maps are built in rows, which would grow the tree into a chain.
        constexpr int smallTree = 32;
        // Rebuilds at 32 leaves, then 64, then 128, so the cost per insertion stays small. Leaf
        // nodes survive a rebuild, which keeps the pointers in the proxies valid.
        if (tree_.m_leaves >= std::max(smallTree, 2 * balancedLeaves_)) {
            tree_.optimizeTopDown(smallTree / 4);
            balancedLeaves_ = tree_.m_leaves;
        }
    }
    seekPairs(proxy);
}

void CollisionWorld::remove(ColliderProxy& proxy) {
    dropPairs(proxy);
    if (proxy.leaf)
        tree_.remove(std::exchange(proxy.leaf, nullptr));
    // Lowered with the tree, or a small map after a big one would wait for twice the big one's
    // count before it is balanced.
    balancedLeaves_ = std::min(balancedLeaves_, tree_.m_leaves);
    if (std::exchange(proxy.listedStale, false))
        std::erase(stale_, &proxy);
    if (std::exchange(proxy.seeksPairs, false))
        std::erase(seeking_, &proxy);
}

void CollisionWorld::refilter(ColliderProxy& proxy) {
    // Runs backwards because drop erases the entry from this very list.
    for (std::size_t i = proxy.pairs.size(); i-- > 0;)
        if (ColliderPair& pair = *proxy.pairs[i]; !mayMeet(pair.a->collider, pair.b->collider))
            drop(pair);
    seekPairs(proxy);
}

void CollisionWorld::seekPairs(ColliderProxy& proxy) {
    if (!std::exchange(proxy.seeksPairs, true))
        seeking_.push_back(&proxy);
}

void CollisionWorld::findNewPairs() {
    // Must come first, as refreshing moves leaves and adds to the seekers.
    refreshAll();
    for (ColliderProxy* proxy : seeking_) {
        proxy->seeksPairs = false;
        if (!proxy->leaf)
            continue;
        const Bounds box = boundsOf(*proxy->leaf);
        // The proxy meets its own leaf here too, and mayMeet turns it down for having the same
        // body. Two seekers that find each other are caught by addPair.
        walkTree([&](const Bounds& node) { return node.intersects(box); },
                 [&](ColliderProxy& other) {
                     if (mayMeet(proxy->collider, other.collider))
                         addPair(*proxy, other);
                 });
    }
    seeking_.clear();
}

void CollisionWorld::walkTree(FunctionRef<bool(const Bounds&)> enters, FunctionRef<void(ColliderProxy&)> action) {
    if (tree_.m_root)
        walk(*tree_.m_root, enters, action);
}

void CollisionWorld::visit(const Bounds& box, Visitor visitor) {
    refreshAll();
    walkTree([&](const Bounds& node) { return node.intersects(box); }, visitor);
}

void CollisionWorld::visit(const Ray& ray, float radius, float maxDistance, Visitor visitor) {
    refreshAll();
    // Division by zero gives infinity, and infinity times zero would give NaN for an origin right
    // on a box's side. The clamp makes that product 0.
    const Vec3 inverse = glm::clamp(1.f / ray.direction, -1e20f, 1e20f);
    const auto crosses = [&](const Bounds& node) {
        const Vec3 toMin = (node.min - radius - ray.origin) * inverse,
                   toMax = (node.max + radius - ray.origin) * inverse;
        // The ray is inside the box from the last entry over the axes to the first exit. With the
        // origin at x = 0, direction +x, a box from 2 to 3 and a radius of 0.5, it enters at 1.5
        // and leaves at 3.5. The 0 covers a start inside.
        return std::max(maxComponent(glm::min(toMin, toMax)), 0.f) <=
               std::min(-maxComponent(-glm::max(toMin, toMax)), maxDistance);
    };
    walkTree(crosses, visitor);
}

std::optional<RayHit> CollisionWorld::castNearest(const Ray& ray, float radius, float maxDistance, Filter filter) {
    std::optional<RayHit> nearest;
    visit(ray, radius, maxDistance, [&](const ColliderProxy& proxy) {
        // The best distance so far limits the next cast, so a later hit can simply replace the
        // earlier one.
        if (filter(proxy.collider))
            if (const auto hit = cast(proxy, ray, radius, nearest ? nearest->distance : maxDistance))
                nearest = hit;
    });
    return nearest;
}

std::optional<RayHit> CollisionWorld::cast(const ColliderProxy& proxy, const Ray& ray, float radius,
                                           float maxDistance) {
    if (!proxy.shape || ray.direction == Vec3(0) || !isFinite(ray.origin))
        return std::nullopt;
    // The pose only turns and shifts, so distances along the local ray hold in the world as well.
    const Ray local{proxy.pose.toLocal(ray.origin), conjugate(proxy.pose.rotation) * ray.direction};
    const auto found = proxy.shape->cast(local, radius, std::min(maxDistance, longestCast));
    if (!found)
        return std::nullopt;
    const Vec3 normal = proxy.pose.rotation * found->normal;
    // The distance is that of the sphere's centre, so stepping back by the radius along the normal
    // gives the point on the surface.
    RayHit hit{proxy.collider, ray.pointAt(found->distance) - normal * radius, normal, found->distance,
               found->triangle};
    if (hit.triangle >= 0)
        hit.uv = proxy.collider.uvAt(hit.triangle, hit.point);
    return hit;
}

} // namespace engine
