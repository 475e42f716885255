#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"
#include "game/softbody/net/simulate_cloth.hpp"

#include <optional>

namespace engine {
class SphereCollider;
}

namespace game {

/// Squashes a tyre where it touches the world: a cylinder of nodes in five rings across the tread (a sidewall ring,
/// three tread rings, a sidewall ring) springs back to rest every frame, and each tread node that comes near a touching
/// collider is pushed out along its normal, its direct neighbours by a smaller share. Only the nodes move; a skinner
/// bends the mesh after them.
class DeformTire final : public engine::Component {
public:
    static constexpr int rings = 5;

    engine::Ref<engine::Transform> singleSphereTransform; ///< The probe, which is moved onto each node in turn.
    engine::Ref<engine::SphereCollider> singleSphere;     ///< Added to it at start.
    float TOLERANCE = 0.1f;                               ///< Metres; for the correction operations only.
    float f1 = 0.005f;                                    ///< Likewise.
    std::vector<bm> beams;                                ///< By node.
    std::vector<dst> initDist;
    int countLine = 0;                                  ///< Nodes in a ring.
    std::vector<engine::Ref<engine::Transform>> points; ///< The ring being built.
    float radius = 0;     ///< Metres: of the tread rings, and the unit of the offsets across the tyre.
    float sideRadius = 0; ///< Metres: of the sidewall rings.
    float wheelWidth = 0; ///< The outer tread rings' offset, in units of `radius`.
    float sideWidth = 0;  ///< The sidewall rings' offset, likewise.
    bool drawGizmos = false, drawNodes = false;
    float gizmosRad = 0;
    engine::Color gizmosCol{0, 0, 0, 0};
    std::vector<engine::Ref<engine::Transform>> allLines; ///< All nodes, ring by ring.
    std::vector<engine::Ref<engine::Transform>> controlPoints;
    std::vector<engine::Vec3> controlPointsOriginal;   ///< At rest, in the tyre's space.
    std::vector<engine::Ref<engine::Collider>> meshes; ///< What touches the tyre now.
    float rangeNode = 0.1f;            ///< Metres: how near a node comes to a surface before it gives way.
    std::vector<bool> deformableLines; ///< Per node: on a tread ring.
    float addRadiusVal = 0;            ///< Metres that `AddRadius` takes off the tread.
    engine::Vec3 timedN, timedP;       ///< The last contact's normal and point.
    float maxReduce = 0.9f;            ///< The share of a push passed on to each neighbour.
    int maxDepth = 2;                  ///< 2: the node and its direct neighbours.

    // Building, in this order.
    void calculateAllPoints();
    void calculatePointsLine(float offset, bool side);
    void buildVars();
    void createBeams();
    void addBeamLine(int lineN);
    void calculateInitDistances();
    void nodesDistCalculate(int index);
    float distIds(int id1, int id2) const;

    void AddRadius();
    void SatisfyClothConstraints(int index);
    void SatisfyDistanceConstraint(int indexA, int indexB, float distance);

    /// Whether the sphere overlaps the target; then the normal out of it and the point on its surface.
    static bool CheckSphereExtra(const engine::Collider* target, const engine::SphereCollider* sphere,
                                 engine::Vec3& surfaceNormal, engine::Vec3& closestPoint);
    /// Pushes a tread node by minus `offset`, and its neighbours by less.
    void waveForce(engine::Vec3 offset, int cp, int depth, int maxDepth);

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    bool isTread(int node) const { return node < std::ssize(deformableLines) && deformableLines[node]; }
};

} // namespace game
