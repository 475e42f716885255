#include "engine/physics/simulation/simulation.hpp"

#include "engine/core/time.hpp"

namespace engine {
namespace {

int depthOf(const Transform& transform) {
    return transform.parent() ? 1 + depthOf(*transform.parent()) : 0;
}

} // namespace

void Simulation::add(Rigidbody& body) {
    bodies_.push_back(&body);
    hierarchyChanged();
}

void Simulation::wakeEachOther(Rigidbody* a, Rigidbody* b) {
    if (a && b && (a->isRestless() || b->isRestless())) {
        a->wakeUp();
        b->wakeUp();
    }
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

void Simulation::simulate(float dt) {
    lastStep_ = dt;
    sortParentsFirst();
    readBodies(dt);

    const std::vector<ColliderPair*>& contacts = collisions_.findContacts();
    acting_.clear();
    for (Constraint* constraint : constraints_)
        if (constraint->prepare(dt))
            acting_.push_back(constraint);

    for (Rigidbody* body : bodies_)
        if (body->isSimulated())
            body->integrateVelocity(dt, gravity);
    solver_.solve(contacts, acting_, dt);
    for (Constraint* constraint : acting_)
        constraint->conclude(dt);

    moveBodies(dt);
    collisions_.report(events_);
    events_.dispatch();
}

void Simulation::moveBodies(float dt) {
    for (Rigidbody* body : bodies_)
        if (body->isSimulated())
            body->integratePose(body->continuous ? dt * freeShareOfTravel(*body, dt) : dt);

    for (Rigidbody* body : bodies_) {
        if (body->isKinematic())
            continue;
        if (body->isSimulated() || body->transformChanged_)
            body->writeTransform();
        if (body->isSimulated())
            body->countRest(dt);
    }
}

/// Sweeps a ball that fits inside the body. Stopped there, the body overlaps what it hit, and the next step solves
/// that.
float Simulation::freeShareOfTravel(const Rigidbody& body, float dt) {
    // A collider whose contacts are modified may be meant to pass through things.
    const auto solid = std::ranges::find_if(body.colliders(), [](const Collider* collider) {
        return !collider->isTrigger() && collider->modifyContacts.empty() && collider->proxy().shape;
    });
    if (solid == body.colliders().end())
        return 1;
    const ColliderProxy& proxy = (*solid)->proxy();
    const float radius = -maxComponent(-proxy.shape->bounds().extents()) * 0.7f;
    const float travel = body.speed() * dt;
    if (travel <= radius)
        return 1;
    const auto hit = collisions_.castNearest(
        {proxy.bounds.center(), body.velocity() / body.speed()}, radius, travel, [&](const Collider& other) {
            return !other.isTrigger() && !other.transform().isUnder(body.transform()) && other.modifyContacts.empty() &&
                   collisions_.mayMeet(**solid, other);
        });
    return hit ? hit->distance / travel : 1;
}

void Simulation::afterSteps() {
    const auto share = static_cast<float>((Time::now() - Time::physics()) / lastStep_);
    for (Rigidbody* body : bodies_) {
        body->readTransform();
        body->interpolate(share);
    }
}

} // namespace engine
