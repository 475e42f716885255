/*
 * Keeps the pairs of colliders that are near each other, finds their contacts and turns these into
 * the touch states that events are made from. beginStep opens a step. findContacts may then run
 * more than once, since waking one body can bring in the contacts of others, and report closes the
 * step once the bodies have moved. Step numbers stamped on pairs and proxies tell which contacts
 * are current and which pairs can be skipped. A dropped pair only loses its colliders; its storage
 * stays listed until report recycles it.
 */
#include "engine/core/log.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/simulation/bullet_math.hpp"
#include "engine/physics/simulation/contact_collector.hpp"
#include "engine/physics/simulation/simulation.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace engine {
namespace {

constexpr float touchDistance = 0.01f; // m

Vec3 velocityOf(const Collider& collider) {
    return collider.body() ? collider.body()->velocity() : Vec3(0);
}

// Entries past contactCount are left over from earlier steps.
std::span<Contact> contactsOf(ColliderPair& pair) {
    return std::span(pair.contacts).first(pair.contactCount);
}

// A contact may still have a gap. One of 0.005 m counts as touching in any case, one of 0.015 m
// only if the pair has an impulse.
bool isInContact(ColliderPair& pair) {
    return std::ranges::any_of(contactsOf(pair), [&](const Contact& contact) {
        return contact.separation < touchDistance || pair.impulse != Vec3(0);
    });
}

// Only the second may be concave. A pair's own order ensures that when its a is passed first.
bool overlaps(const ColliderProxy& convex, const ColliderProxy& other) {
    return convex.bounds.intersects(other.bounds) &&
           other.shape->overlaps(*convex.shape, other.pose.inverse() * convex.pose);
}

/// Of two colliders, the one that ranks higher is more likely to be the ground under the other.
auto groundRank(const ColliderProxy& proxy) {
    // Compared from left to right: concave first, then without a body, then a box. A sphere with a
    // body (false, false, false) and a box without one (false, true, true) make the box b.
    return std::tuple(!proxy.shape->isConvex(), !proxy.collider.body(),
                      proxy.shape->bullet().getShapeType() == BOX_SHAPE_PROXYTYPE);
}

void flipNormals(ColliderPair& pair) {
    for (Contact& contact : contactsOf(pair))
        contact.normal = -contact.normal;
}

void runModifiers(ColliderPair& pair) {
    Collider &a = pair.a->collider, &b = pair.b->collider;
    a.guard([&] { a.modifyContacts.raise(b, contactsOf(pair)); });
    // Each side is shown normals that point towards itself. They are turned back afterwards
    // because the pair stores them as a sees them.
    flipNormals(pair);
    b.guard([&] { b.modifyContacts.raise(a, contactsOf(pair)); });
    flipNormals(pair);
}

} // namespace

void CollisionWorld::addPair(ColliderProxy& a, ColliderProxy& b) {
    const auto isThisPair = [&](const ColliderPair* pair) {
        return (pair->a == &a && pair->b == &b) || (pair->a == &b && pair->b == &a);
    };
    // Both proxies list the pair, so searching the shorter list is enough. Two concave shapes get
    // no pair, as neither could be a.
    if (std::ranges::any_of((a.pairs.size() < b.pairs.size() ? a : b).pairs, isThisPair) ||
        !(a.shape->isConvex() || b.shape->isConvex()))
        return;

    if (sparePairs_.empty())
        sparePairs_.push_back(std::make_unique<ColliderPair>());
    ColliderPair& pair = *pairs_.emplace_back(std::move(sparePairs_.back()));
    sparePairs_.pop_back();
    // Assigning a whole new pair also clears whatever a recycled one still held. On equal rank the
    // order of the arguments stands.
    pair = groundRank(a) <= groundRank(b) ? ColliderPair{&a, &b} : ColliderPair{&b, &a};
    pair.isTrigger = a.collider.isTrigger() || b.collider.isTrigger();
    pair.birthStep = step_;
    a.pairs.push_back(&pair);
    b.pairs.push_back(&pair);
}

void CollisionWorld::releaseAlgorithm(ColliderPair& pair) {
    if (!pair.algorithm)
        return;
    // The memory belongs to the dispatcher, so the destructor runs by hand before it is given
    // back. The manifold goes with the algorithm, hence the reset below.
    pair.algorithm->~btCollisionAlgorithm();
    dispatcher_.freeCollisionAlgorithm(std::exchange(pair.algorithm, nullptr));
    pair.manifold = nullptr;
}

void CollisionWorld::drop(ColliderPair& pair) {
    releaseAlgorithm(pair);
    for (ColliderProxy* proxy : {pair.a, pair.b}) {
        std::erase(proxy->pairs, &pair);
        // Either body may just have lost what held it up, and asleep it would hang in the air.
        if (Rigidbody* body = proxy->collider.body(); body && pair.touching && !pair.isTrigger)
            body->wakeUp();
    }
    // The null marks the pair as dropped. It is not erased from pairs_ here, so its slot stays in
    // place until report clears it.
    pair.a = pair.b = nullptr;
}

void CollisionWorld::dropPairs(ColliderProxy& proxy) {
    while (!proxy.pairs.empty())
        drop(*proxy.pairs.back());
}

bool CollisionWorld::hasChanged(const ColliderPair& pair) const {
    // A collider that moved in step 9 counts as changed in steps 9 and 10, but not in 11. The
    // extra step matters because a move that report picks up is stamped with the ending step, and
    // the next findContacts must still see it.
    return std::max({pair.birthStep, pair.a->changeStep, pair.b->changeStep}) + 1 >= step_;
}

const Joint* CollisionWorld::jointBetween(const Rigidbody* a, const Rigidbody* b) {
    const Joint* found = nullptr;
    if (a && b)
        for (const auto& [body, other] : {std::pair(a, b), std::pair(b, a)})
            for (const Joint* joint : body->joints_)
                if (joint->connectedBody() == other && (!found || found->collideConnected))
                    found = joint;
    return found;
}

bool CollisionWorld::mayTouch(const Rigidbody* a, const Rigidbody* b) {
    const Joint* joint = jointBetween(a, b);
    return (!joint || joint->collideConnected) && !Simulation::oneCarriesTheOther(a, b);
}

void CollisionWorld::collide(ColliderPair& pair) {
    const Rigidbody *bodyA = pair.a->collider.body(), *bodyB = pair.b->collider.body();
    pair.contactCount = 0;
    if (!pair.a->bounds.grown(gContactBreakingThreshold).intersects(pair.b->bounds) || !mayTouch(bodyA, bodyB)) {
        // Old points must not return when the two meet again, but the algorithm is kept for that
        // moment.
        if (pair.manifold)
            pair.manifold->clearManifold();
        return;
    }

    const btCollisionObject &objectA = pair.a->object, &objectB = pair.b->object;
    const btCollisionObjectWrapper a(nullptr, objectA.getCollisionShape(), &objectA, objectA.getWorldTransform(), -1,
                                     -1);
    const btCollisionObjectWrapper b(nullptr, objectB.getCollisionShape(), &objectB, objectB.getWorldTransform(), -1,
                                     -1);
    ContactCollector collector(pair, a, b);
    // The shortcut needs a manifold, which comes from the algorithm, so a new pair goes through
    // the algorithm first.
    if (!pair.manifold || !collector.collideWithFace(*pair.manifold)) {
        if (!pair.algorithm)
            pair.algorithm = dispatcher_.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        pair.algorithm->processCollision(&a, &b, btDispatcherInfo(), &collector);
        manifolds_.resize(0);
        pair.algorithm->getAllContactManifolds(manifolds_);
        pair.manifold = manifolds_.size() > 0 ? manifolds_[0] : nullptr;
        if (!pair.manifold)
            return;
        collector.complete(*pair.manifold);
    }
    pair.joined = jointBetween(bodyA, bodyB);
    readContacts(pair);
}

void CollisionWorld::readContacts(ColliderPair& pair) {
    // Bullet may hold the two the other way round. Its A is then b, so taking the point on A and
    // negating the normal still gives a point on b and a normal towards a.
    const bool swapped = pair.manifold->getBody0() != &pair.a->object;
    pair.contactCount = pair.manifold->getNumContacts();
    for (int i = 0; i < pair.contactCount; ++i) {
        const btManifoldPoint& point = pair.manifold->getContactPoint(i);
        pair.contacts[i] = {fromBullet(swapped ? point.getPositionWorldOnA() : point.getPositionWorldOnB()),
                            fromBullet(point.m_normalWorldOnB) * (swapped ? -1.f : 1.f), point.getDistance()};
    }
}

void CollisionWorld::beginStep() {
    ++step_;
    findNewPairs();
    solving_.clear();
}

bool CollisionWorld::findContacts() {
    bool anyWoken = false;
    for (const auto& pair : pairs_) {
        if (!pair->a || pair->isTrigger || !(hasChanged(*pair) || isAwake(*pair)))
            continue;
        const bool wasInContact = pair->contactCount > 0;
        // The stamp lets a pair be computed, modified and listed for solving once per step,
        // however often findContacts runs. Waking is looked at on each call.
        if (std::exchange(pair->contactStep, step_) != step_)
            updateContacts(*pair);
        // Contact that has just ended counts too, so a body also wakes when its support is moved
        // away.
        if (pair->contactCount > 0 || wasInContact)
            anyWoken |= wakeOnContact(*pair);
    }
    return anyWoken;
}

void CollisionWorld::updateContacts(ColliderPair& pair) {
    collide(pair);
    pair.impulse = Vec3(0);
    if (pair.contactCount == 0)
        return;
    pair.relativeVelocity = velocityOf(pair.b->collider) - velocityOf(pair.a->collider);
    runModifiers(pair);
    solving_.push_back(&pair);
}

bool CollisionWorld::isAwake(const ColliderPair& pair) {
    const auto isSimulated = [](const Rigidbody* body) { return body && body->isSimulated(); };
    return isSimulated(pair.a->collider.body()) || isSimulated(pair.b->collider.body());
}

bool CollisionWorld::wakeOnContact(const ColliderPair& pair) const {
    for (const auto& [mover, touched] : {std::pair(pair.a, pair.b), std::pair(pair.b, pair.a)}) {
        const Rigidbody* body = mover->collider.body();
        Rigidbody* pushed = touched->collider.body();
        // Something that no force moves wakes a body only if it has itself changed lately.
        // Otherwise nothing could fall asleep on still ground.
        if (pushed && (!body || body->isKinematic()) && mover->changeStep + 1 >= step_) {
            const bool wasAsleep = pushed->isSleeping();
            pushed->wakeUp();
            if (wasAsleep)
                return true;
        }
    }
    return Simulation::wakeEachOther(pair.a->collider.body(), pair.b->collider.body());
}

void CollisionWorld::report(PhysicsEvents& events) {
    // Takes in the moves made since beginStep, so that triggers are tested where the colliders are
    // now.
    findNewPairs();
    for (auto& owned : pairs_) {
        ColliderPair& pair = *owned;
        // Both leaves exist while the pair lives, since whatever takes a leaf out of the tree
        // drops its pairs first.
        const bool near = pair.a && Intersect(pair.a->leaf->volume, pair.b->leaf->volume);
        if (pair.a && (pair.isTrigger || hasChanged(pair) || isAwake(pair))) {
            const bool wasTouching = pair.touching;
            // Solid pairs go by the contacts found earlier in the step, triggers by an exact
            // overlap test that is repeated only after a change.
            if (!pair.isTrigger)
                pair.touching = isInContact(pair);
            else if (hasChanged(pair))
                pair.touching = overlaps(*pair.a, *pair.b);
            events.record(pair, wasTouching);
        }
        // Comes after the recording, so that the end of a touch is reported before the pair goes.
        if (pair.a && !near && !pair.touching)
            drop(pair);
        if (!pair.a)
            sparePairs_.push_back(std::move(owned));
    }
    std::erase(pairs_, nullptr);
}

} // namespace engine
