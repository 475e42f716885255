#pragma once

#include "engine/physics/simulation/collision_world.hpp"

namespace engine {

class Joint;

/// Gathers what happens in a step, and tells the components once the world is whole again.
class PhysicsEvents {
public:
    void record(const ColliderPair& pair, bool wasTouching);
    void jointBroke(Joint& joint);
    void dispatch();

private:
    enum class Phase { Enter, Stay, Exit };

    /// As `own` sees it.
    struct Touch {
        Ref<Collider> own;
        Ref<Collider> other;
        Phase phase;
        bool isTrigger;
        std::array<Contact, MANIFOLD_CACHE_SIZE> contacts;
        std::size_t contactCount;
        Vec3 relativeVelocity;
        Vec3 impulse;

        void turnRound();
    };

    static bool listens(const Component& component);
    static bool wantsStay(const Collider& collider, bool isTrigger);
    static void deliver(const Touch& touch);
    static void deliver(const Touch& touch, Component& component);

    std::vector<Touch> touches_;
    std::vector<Ref<Joint>> brokenJoints_;
};

} // namespace engine
