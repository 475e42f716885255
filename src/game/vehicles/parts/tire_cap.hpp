#pragma once

#include "engine/core/object.hpp"

namespace engine {
class MeshCollider;
class Rigidbody;
} // namespace engine

namespace game {

class bodyMesh;

/// A hub cap, which flies off when its wheel is knocked askew and goes back on at a repair.
class tireCap final : public engine::Component {
public:
    int id = 0;          ///< The wheel it sits on, by number.
    bool pulled = false; ///< It has come off.

    /// Sends it off with twice this velocity, unless it is off already.
    void pull(engine::Vec3 force);
    void repair();

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    engine::Ref<engine::Transform> parentTr; ///< The wheel.
    engine::Vec3 initPos;
    engine::Vec3 intiRot; ///< Degrees.
    engine::Ref<engine::Rigidbody> rigid;
    bool assigned = false; ///< Its collider has been shaped.
};

/// A strip of spikes on the road, which bursts any tyre of the player's car that rolls over it.
class spikeStrip final : public engine::Component {
private:
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
