#pragma once

#include "game/softbody/light/octree.hpp"

#include <optional>
#include <span>

namespace game {

/// The arrays of a flattened tree, as the queries read them.
struct OctreeArrays {
    std::span<const octreeNodeNative> nodes;
    std::span<const engine::Vec3> worldVertices;
    std::span<const int> triangles;
    std::span<const int> trianglesIds;

    static OctreeArrays of(const octreeHolderNative& tree) {
        return {tree.nodes, tree.worldVertices, tree.triangles, tree.trianglesIds};
    }
};

/// Where a point meets a triangle, and the triangle's normal.
struct LightContact {
    engine::Vec3 point;
    engine::Vec3 normal;
};

/// The triangles of the leaf that holds the point: where they start among the tree's triangle ids, and how many. A
/// point in no leaf, or exactly on a cube's face, leaves them as they were.
void findLeaf(const OctreeArrays& tree, engine::Vec3 point, int& first, int& length);
/// The first of those triangles whose plane lies within `planeLimit` of the point and which holds the point's foot.
std::optional<LightContact> triangleContact(const OctreeArrays& tree, engine::Vec3 point, int first, int length,
                                            float planeLimit);

/// The light node collision, one node per index: a node that is nearer to a triangle than `radius` is pushed out
/// along its normal and pushes the car back.
struct testOcTreeCollision {
    static constexpr int batch = 24; ///< Nodes per worker's share.

    float radius = 0.2f;
    std::span<const engine::Vec3> controlPoints;
    OctreeArrays tree;
    engine::Vec3 rigidUp, rigidRight, rigidVelNorm;
    float rigidVelMagnitude = 0; ///< m/s.
    std::span<engine::Vec3> resultControlPoints;
    std::span<engine::Vec3> forceDirs; ///< N.
    std::span<engine::Vec3> forceP;    ///< Where each force acts.

    void Execute(int index) const;
    /// Runs every node on the workers and returns when all are done.
    void Schedule() const;
    static bool isAvaibleCollision(engine::Vec3 /*normal*/) { return true; }
};

/// The same for one point, keeping to contacts that the car drives into or that lie beside it.
struct testOcTreeCollisionSingle {
    float radius = 0.2f;
    engine::Vec3 controlPoint;
    OctreeArrays tree;
    engine::Vec3 rigidUp, rigidRight, rigidVelNorm;
    engine::Vec3 resultControlPoint;

    void Execute();
};

/// Marks which points lie inside any of the first three boxes.
struct testOABBJob {
    static constexpr engine::Vec3 halfSize{12.5f, 12.5f, 0.5f}; ///< Metres.

    std::span<const engine::Quat> preBoxRot;
    std::span<const engine::Vec3> preBoxPos;
    std::span<const engine::Vec3> controlPointsPos;
    std::span<bool> resultPointsInPrebox;

    void Execute(int index) const;
};

/// Follows a transform through a tree each physics step, to try the query by hand.
class manualCollisionTest final : public engine::Component {
public:
    engine::Ref<octreeHolderNative> octotreeTestCopy;
    engine::Ref<engine::Transform> s;
    float radius = 0.2f; ///< Metres.
    int trianglesIdsFirst = 0, trianglesIdsLength = 0;
    bool collided = false;
    engine::Vec3 p, n;
    bool drawGizmos = false; ///< Marks the candidate triangles with debug lines.

    static engine::Vec3 TPoint(engine::Vec3 localPoint, engine::Vec3 objectPosition, engine::Quat rotation,
                               engine::Vec3 scale) {
        return octreeNode::TPoint(localPoint, objectPosition, rotation, scale);
    }

private:
    void onStart() override;
    void onPhysicsStep() override;
    void onLateUpdate() override;

    OctreeArrays tree_;
};

/// Registers its object's collider in one of the collision manager's lists, which nothing reads.
class IAC final : public engine::Component {
public:
    engine::Ref<engine::Collider> col;

private:
    void onStart() override;
};

class ISC final : public engine::Component {
public:
    engine::Ref<engine::Collider> col;

private:
    void onStart() override;
};

} // namespace game
