#pragma once

#include "engine/core/object.hpp"
#include "game/damage/damage_data.hpp"

#include <deque>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshCollider;
class MeshFilter;
} // namespace engine

namespace game {

/// What the worker does for one dent of a prop: the vertices near the hit move along it, fading with distance; a prop
/// that has lost its collider is also roughened.
struct DamageCalculation {
    const engine::Vec3* OriginalVerties = nullptr;
    engine::Vec3* NewVerties = nullptr;
    engine::Vec3 impactPoint; ///< In the prop's space.
    float impactVelocity = 0;
    float deformationStrength = 0;
    float noizeSize = 0;
    float maxRadius = 0;
    engine::Vec3 normal; ///< The way the dent goes, in the prop's space.
    bool collider = true;

    void Execute(int index) const;
    /// 0 beyond `radius`, else a bell over the distance.
    static float Weight(engine::Vec3 center, engine::Vec3 vertex, float radius);
    /// Gradient noise in about -1..1.
    static float Noise(float x, float y);
};

/// A prop that dents where a car hits it.
class ObjectDeformation final : public engine::Component {
public:
    static constexpr float slowestDent = 3;            ///< m/s below which a collision leaves no mark.
    static constexpr float colliderRefreshTime = 0.1f; ///< Seconds at least between two rebuilds of the collider.

    engine::Event<float> OnGetDamage; ///< After each dent, with the length of its force.

    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshCollider> _meshCollider;
    float _maxDeformationRadius = 1;   ///< Metres.
    float _noiseSize = 0.0105f;        ///< Of the roughening, in metres.
    float _deformationStrength = 0.1f; ///< Metres at most that a vertex moves in one hit.
    float _maxCollisionMagnitude = 50; ///< m/s that a hit's force is cut down to.
    engine::LayerMask _ignoreLayers = 0;
    bool _resetPosition = true; ///< A reset also puts the prop back where it stood.

    void SetDamage(const DamageData& data);
    /// Queues a hit at `point` by `other`, coming at the prop with `relativeVelocity`; `normal` points into the prop.
    void takeHit(engine::Vec3 point, engine::Vec3 normal, engine::Vec3 relativeVelocity, engine::Object& other);
    void ResetObject();
    void MarkColliderForUpdate() { _needsColliderUpdate = true; }

private:
    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void refreshCollider();

    std::vector<engine::Vec3> _startVertices;
    std::vector<engine::Vec3> _verticesNativeArray;
    std::vector<engine::Vec3> _newVerticesNativeArray;
    std::shared_ptr<engine::Mesh> _mesh;
    std::deque<DamageData> _damageQueue;
    engine::Vec3 _startPosition;
    engine::Quat _startRotation{1, 0, 0, 0};
    bool _needsColliderUpdate = false;
    float _lastColliderUpdateTime = 0;
};

/// A tank that blows up when it is dented hard enough, and stands whole again when the player's car is reset or
/// changed.
class Cistern final : public engine::Component {
public:
    static constexpr float explodingForce = 5; ///< Of a dent, above which it blows up.

    engine::Ref<ObjectDeformation> _objectDeformation;
    engine::Ref<engine::Object> _explosion;

private:
    void onEnable() override;
    void onDisable() override;

    void onGetDamage(float magnitude);
    void restore();
};

} // namespace game
