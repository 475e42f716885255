#include "engine/physics/simulation/simulation.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/joint.hpp"

namespace engine {
namespace {

int depthOf(const Transform& transform) {
    return transform.parent() ? 1 + depthOf(*transform.parent()) : 0;
}

} // namespace

void Simulation::setGravity(Vec3 gravity) {
    if (std::exchange(gravity_, gravity) != gravity)
        std::ranges::for_each(bodies_, &Rigidbody::wakeUp);
}

void Simulation::add(Rigidbody& body) {
    bodies_.push_back(&body);
    hierarchyChanged();
}

void Simulation::remove(Rigidbody& body) {
    std::erase(bodies_, &body);
    hierarchyChanged();
    for (Rigidbody* other : bodies_)
        for (const Joint* joint : other->joints_)
            if (joint->connectedBody() == &body)
                other->wakeUp();
}

bool Simulation::wakeEachOther(Rigidbody* a, Rigidbody* b) {
    if (!a || !b)
        return false;
    const auto restTimeOf = [](const Rigidbody& body) {
        return !body.isKinematic() ? body.restTime_ : body.isRestless() ? 0 : Rigidbody::timeToSleep;
    };
    const bool anyAsleep = a->isSleeping() || b->isSleeping();
    a->restTime_ = b->restTime_ = std::min(restTimeOf(*a), restTimeOf(*b));
    return anyAsleep && !a->isSleeping() && !b->isSleeping();
}

bool Simulation::oneCarriesTheOther(const Rigidbody* a, const Rigidbody* b) {
    return a && b && ((a->isKinematic() && a->carrier_ == b) || (b->isKinematic() && b->carrier_ == a));
}

/// Moving a parent drags its children's transforms along, so a child must be written after it.
void Simulation::sortParentsFirst() {
    if (std::exchange(sorted_, true))
        return;
    std::ranges::stable_sort(bodies_, {}, [](const Rigidbody* body) { return depthOf(body->transform()); });
    for (Rigidbody* body : bodies_) {
        const Object* parent = body->object().parent();
        body->carrier_ = parent ? parent->getInParents<Rigidbody>() : nullptr;
    }
}

void Simulation::readBodies(float dt) {
    for (Rigidbody* body : bodies_) {
        body->readTransform();
        if (body->isKinematic())
            body->deriveKinematicVelocity(dt);
        else if (body->isSimulated())
            body->previousPose_ = body->pose_;
        else
            body->previousPose_.reset();
    }
}

bool Simulation::wakeJoinedBodies() {
    bool anyWoken = false;
    for (Rigidbody* body : bodies_)
        for (const Joint* joint : body->joints_)
            if (Rigidbody* other = joint->connectedBody(); other && other->isRunning())
                anyWoken |= wakeEachOther(body, other);
    return anyWoken;
}

void Simulation::findContacts() {
    collisions_.beginStep();
    for (bool anyWoken = true; anyWoken;) {
        anyWoken = wakeJoinedBodies();
        anyWoken |= collisions_.findContacts();
    }
}

void Simulation::simulate(float dt) {
    lastStep_ = dt;
    sortParentsFirst();
    readBodies(dt);
    findContacts();

    acting_.clear();
    for (Constraint* constraint : constraints_)
        if (constraint->prepare(dt))
            acting_.push_back(constraint);

    for (Rigidbody* body : bodies_)
        if (body->isSimulated())
            body->integrateVelocity(dt, gravity_);
    solver_.solve(collisions_.contacts(), acting_, dt);
    for (Constraint* constraint : acting_)
        constraint->conclude(dt);

    moveBodies(dt);
    collisions_.report(events_);
    events_.dispatch();
}

void Simulation::moveBodies(float dt) {
    for (Rigidbody* body : bodies_)
        if (body->isSimulated()) {
            body->integratePose(dt);
            body->pose_.position -= overshoot(*body, dt);
        }

    for (Rigidbody* body : bodies_) {
        if (body->isKinematic())
            continue;
        if (body->isSimulated() || body->transformChanged_)
            body->writeTransform();
        if (body->isSimulated())
            body->countRest(dt);
    }
}

/// The part of this step's move that would take the body too deep into something for contacts to bring it back, across
/// the surface that it would enter.
/// Without it the body still overlaps what it hit, and the next step solves that. Every body keeps its middle out of
/// the scenery; a continuous one sweeps a ball that fits inside it, and against other bodies too.
Vec3 Simulation::overshoot(const Rigidbody& body, float dt) {
    // A collider whose contacts are modified may be meant to pass through things.
    const auto isSolid = [](const Collider* collider) {
        return !collider->isTrigger() && collider->modifyContacts.empty() && collider->proxy().shape;
    };
    const auto solid = std::ranges::find_if(body.colliders(), isSolid);
    if (solid == body.colliders().end())
        return {};
    const ColliderProxy& own = (*solid)->proxy();
    const float radius = -maxComponent(-own.shape->bounds().extents()) * 0.7f;
    if (body.speed() * dt <= radius || !own.shape->isConvex())
        return {};

    // What is taken back for one surface leaves the rest of the move running along it, which may enter another that
    // the first sweep passed by: that rest is swept again, a few times at most.
    constexpr int sweeps = 3;
    Vec3 taken, takenBefore;
    Vec3 path = body.velocity() * dt;
    const auto sweepAgainst = [&](const ColliderProxy& proxy) {
        const Rigidbody* other = proxy.collider.body();
        if ((other && !body.continuous) || !isSolid(&proxy.collider) || !collisions_.mayMeet(**solid, proxy.collider) ||
            !CollisionWorld::mayTouch(&body, other))
            return;
        const Vec3 move = path - (other ? other->velocity() * dt : Vec3(0));
        const Ray ray{own.bounds.center(), normalized(move)};
        const auto ballHit = body.continuous ? CollisionWorld::cast(proxy, ray, radius, length(move)) : std::nullopt;
        const auto hit = ballHit ? ballHit : CollisionWorld::cast(proxy, ray, 0, length(move));
        if (!hit)
            return;
        // Only the part of the move that goes into the surface is taken back: a body that grazes it slides on. Into a
        // corner, what is taken back for one surface may not be enough for the next.
        const float excess = length(move) - std::max(0.f, hit->distance - (ballHit ? 0 : radius));
        const float deeper = excess * -dot(ray.direction, hit->normal) - dot(taken - takenBefore, -hit->normal);
        if (excess > 0 && deeper > 0)
            taken -= hit->normal * deeper;
    };
    for (int sweep = 0; sweep < sweeps && length(path) > radius; ++sweep) {
        takenBefore = taken;
        collisions_.visit({own.bounds.center(), normalized(path)}, radius, length(path), sweepAgainst);
        if (taken == takenBefore)
            break;
        path = body.velocity() * dt - taken;
    }
    return taken;
}

void Simulation::afterSteps() {
    const auto share = static_cast<float>((Time::now() - Time::physics()) / lastStep_);
    for (Rigidbody* body : bodies_) {
        body->readTransform();
        body->interpolate(share);
    }
}

} // namespace engine
