#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"
#include "game/softbody/net/simulate_cloth.hpp"

namespace engine {
class BoxCollider;
class Mesh;
class MeshCollider;
class SphereCollider;
} // namespace engine

namespace game {

class fastNode;

/// A square patch of ground that a car presses in: a grid of nodes joined by beams, like a car's panel, relaxed on the
/// main thread every frame while `playerInside` is set. Nodes are pushed out of listed spheres and boxes (the first box
/// being the player's car), the beams pull the net back together, and the patch's skinner bends the ground mesh after
/// the nodes. The dents stay unless `autoRepair` is on.
class DeformGround final : public engine::Component, public NodeNet {
public:
    float TOLERANCE = 0;                    ///< Metres by which a beam may be off before it is corrected.
    int iterations = 100;                   ///< Sweeps a frame.
    bool autoRepair = false;                ///< Nodes creep back to rest.
    std::vector<engine::Vec3> refVerts;     ///< The creep's speed of each node.
    float dampRepair = 0.1f;                ///< Seconds: the creep's smoothing time.
    std::vector<engine::Vec3> initVertices; ///< At rest, in the patch's space.
    std::vector<engine::Vec3> vertices;     ///< Now, in the patch's space.
    std::vector<engine::Vec3> oldPositions;
    float restLengthDiagonal = 0; ///< Metres: the grid's step across.
    std::vector<engine::Ref<engine::SphereCollider>> spheres;
    std::vector<engine::Ref<engine::BoxCollider>> boxes;    ///< The first becomes the player car's at start.
    std::vector<std::vector<engine::Vec3>> boxLatestNormal; ///< Per box, the last way out for each node.
    std::vector<engine::Vec3> lockedPositions;              ///< The four corners at start, in the world.
    std::vector<bool> isPositionLocked;                     ///< Per corner.
    bool drawGizmos = false;                                ///< Draws the net as debug lines.
    engine::Color gizmosColor{1, 1, 1, 1};
    engine::Color triangleColor{0, 1, 0, 1};
    std::string iconName = "nodeHandle small";
    bool resizeIcon = true;
    float f1 = 0.5f;   ///< The share of a beam's error by which each end moves.
    int blockSize = 7; ///< Nodes along a side, when the grid is made.
    float width = 3;   ///< Metres: the side.
    // Editing.
    std::shared_ptr<engine::Mesh> trianglesMesh;
    engine::Ref<engine::MeshCollider> colSoft;
    std::vector<engine::Vec3> softCollisionPoint;
    std::vector<int> nodeConnectedToLatest;
    int nodeForConstraint = 0;
    bool calculateLatestNormals = false;
    engine::Ref<fastNode> nodeController; ///< The patch's skinner.
    bool playerInside = false;            ///< The patch works only while this is set.

    int nodeOfSlot(int slot) const { return vertIndicesSorted.at(slot); }

    // The grid, step by step, beside those that every net has.
    void createNet();
    void prepareNet();
    void calculateBeams();
    void createMeshFromTriangles();

    void pointsToVertices();
    void repair() { vertices = initVertices; }
    void boxNormalsCalculating();
    void SatisfyEnvironmentConstraints(int index);
    void satisfyConnectedConstraints(int index);
    void SatisfyDistanceConstraintConnected(int indexA, int indexB);
    static bool PointInOABB(engine::Vec3 point, const engine::BoxCollider& box);

private:
    engine::Transform& netOwner() const override { return transform(); }
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    std::array<int, 4> cornerSlots() const;
    void pushOutOfSpheres(int node);
    void pushOutOfBoxes(int node);
    void correctBeam(int slotA, int slotB, float rest);
    void holdCorners();
    void drawNet() const;
};

/// A trigger round a ground patch that keeps it working while any part of the player's car is inside.
class GroundPatchZone final : public engine::Component {
public:
    engine::Ref<DeformGround> patch;

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDisable() override;

    std::vector<engine::Ref<engine::Collider>> inside_;
};

} // namespace game
