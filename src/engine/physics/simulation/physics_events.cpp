/*
 * Turns the pairs of a physics step into component hooks in two stages: record and jointBroke only
 * queue, and dispatch later empties both queues. The split lets a hook change the world, since
 * colliders and joints are held by Ref and tested again before use. A touch is stored once, from
 * the first collider's side, and turned round to serve the second. Triggers go before collisions,
 * and broken joints come last.
 */
#include "engine/physics/simulation/physics_events.hpp"

#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

/// The collider's object, and its body's if that is another.
std::array<Object*, 2> receiversOf(const Collider& collider) {
    Object* bodyObject = collider.body() ? &collider.body()->object() : nullptr;
    // The second entry is null if there is no body or it sits on the same object, so that no
    // component is told twice.
    return {&collider.object(), bodyObject != &collider.object() ? bodyObject : nullptr};
}

/// Finds its place again after each call, because a hook may add and remove components.
void forEachComponent(Object* object, FunctionRef<void(Component&)> action) {
    if (!object)
        return;
    const auto& components = object->components();
    for (auto next = components.begin(); next != components.end();) {
        Component& component = **next;
        action(component);
        // Needs the components sorted by ascending id. With ids 3, 5 and 8, if the hook on 5
        // removes 3, the search still lands on 8, where a kept position would skip it.
        next = std::ranges::upper_bound(components, component.instanceId(), {}, &Component::instanceId);
    }
}

} // namespace

void PhysicsEvents::Touch::turnRound() {
    // Velocity, impulse and normals are stored as `own` sees them, so they change sign with the
    // swap.
    std::swap(own, other);
    relativeVelocity = -relativeVelocity;
    impulse = -impulse;
    for (Contact& contact : contacts)
        contact.normal = -contact.normal;
}

bool PhysicsEvents::listens(const Component& component) {
    return component.stage_ == Component::Stage::Created && component.object().isActiveInHierarchy();
}

bool PhysicsEvents::wantsStay(const Collider& collider, bool isTrigger) {
    const auto hook = isTrigger ? Component::TriggerStay : Component::CollisionStay;
    const auto hasHook = [hook](const auto& component) { return !(component->unusedHooks_ & hook); };
    return std::ranges::any_of(receiversOf(collider), [&](const Object* object) {
        return object && std::ranges::any_of(object->components(), hasHook);
    });
}

void PhysicsEvents::record(const ColliderPair& pair, bool wasTouching) {
    if (!pair.touching && !wasTouching)
        return;
    const Phase phase = !pair.touching ? Phase::Exit : wasTouching ? Phase::Stay : Phase::Enter;
    Collider &a = pair.a->collider, &b = pair.b->collider;
    // Enters and exits are always queued, but a stay only if a component on either side has the
    // hook, which spares other resting contacts the copy.
    if (phase != Phase::Stay || wantsStay(a, pair.isTrigger) || wantsStay(b, pair.isTrigger))
        touches_.push_back({a, b, phase, pair.isTrigger, pair.contacts,
                            static_cast<std::size_t>(pair.touching ? pair.contactCount : 0), pair.relativeVelocity,
                            pair.impulse});
}

void PhysicsEvents::jointBroke(Joint& joint) {
    brokenJoints_.push_back(joint);
}

void PhysicsEvents::deliver(const Touch& touch, Component& component) {
    Collider& other = *touch.other;
    const Collision collision{*touch.own, other, touch.relativeVelocity, touch.impulse,
                              std::span(touch.contacts).first(touch.contactCount)};
    switch (touch.phase) {
    case Phase::Enter:
        return touch.isTrigger ? component.onTriggerEnter(other) : component.onCollisionEnter(collision);
    case Phase::Stay:
        return touch.isTrigger ? component.onTriggerStay(other) : component.onCollisionStay(collision);
    case Phase::Exit:
        return touch.isTrigger ? component.onTriggerExit(other) : component.onCollisionExit(collision);
    }
}

void PhysicsEvents::deliver(const Touch& touch) {
    // Hooks called for the first side may have left this empty before the touch was turned round.
    if (!touch.own)
        return;
    for (Object* object : receiversOf(*touch.own))
        forEachComponent(object, [&](Component& component) {
            // Tested anew for each component, since the hook before it may have destroyed a
            // collider or switched the object off.
            if (touch.own && touch.other && listens(component))
                component.guard([&] { deliver(touch, component); });
        });
}

void PhysicsEvents::dispatch() {
    for (const bool triggers : {true, false})
        for (Touch& touch : touches_) {
            // An earlier hook may have switched one off, and then no exit would ever follow this entry.
            if (touch.isTrigger != triggers || !touch.own || !touch.other ||
                (touch.phase != Phase::Exit && !(touch.own->isRunning() && touch.other->isRunning())))
                continue;
            deliver(touch);
            touch.turnRound();
            deliver(touch);
        }
    touches_.clear();

    for (const Ref<Joint>& joint : brokenJoints_) {
        if (!joint)
            continue;
        // Read before the hooks run, as one of them may destroy the joint; hence the second test
        // after them.
        const float force = length(joint->currentForce());
        forEachComponent(&joint->object(), [force](Component& component) {
            if (listens(component))
                component.guard([&] { component.onJointBreak(force); });
        });
        if (joint)
            joint->destroyNow();
    }
    brokenJoints_.clear();
}

} // namespace engine
