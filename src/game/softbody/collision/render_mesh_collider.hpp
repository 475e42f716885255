#pragma once

#include "engine/physics/collider.hpp"

namespace engine {
class MeshFilter;
}

namespace game {

class fastNode;

/// Lets the car's solid body carry it, but at speed lets walls into it, where only the nodes hold them off.
class testModifyContacts final : public engine::Component {
public:
    static inline engine::Ref<testModifyContacts> instance;

    engine::Ref<engine::MeshCollider> col; ///< The car's solid body.

    /// Takes the object's mesh collider, and starts changing its contacts.
    void init();

private:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onPhysicsStep() override;
    void onDisable() override;

    void ModificationEvent(engine::Collider& other, std::span<engine::Contact> contacts);
    void followNet();

    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<fastNode> shaper_;  ///< The hull's skinner, which bends the mesh that the collider takes.
    std::uint32_t meshVersion_ = 0; ///< Of the collider's snapshot.
    double nextShapeAt_ = 0;        ///< Physics time.
    // The car as it was at the start of this physics step.
    engine::Vec3 vel; ///< Only its direction.
    engine::Vec3 tUp;
    float magnitude = 0; ///< m/s.
};

/// Gives the car its solid body, which has the shape of the body's net, and can show that shape.
class renderMeshCollider final : public engine::Component {
public:
    static inline engine::Ref<renderMeshCollider> instance;

    engine::Ref<engine::MeshFilter> renderFilter;
    engine::Ref<engine::MeshCollider> col; ///< The hull's.
    bool rend = false;                     ///< Shows the shape.
    engine::Ref<testModifyContacts> contactModifier;

    void repair();

private:
    void onCreate() override;
    void onEnable() override { repair(); }
};

/// Follows the car's solid body, and takes its mesh.
class positionCopier final : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    bool useUpdate = false;
    bool useFixedUpdate = false;
    bool useLateUpdate = false;

    void setNewTarget();
    void pos();

private:
    void onUpdate() override { followIf(useUpdate); }
    void onPhysicsStep() override { followIf(useFixedUpdate); }
    void onLateUpdate() override { followIf(useLateUpdate); }
    void followIf(bool wanted);
};

} // namespace game
