#pragma once

#include "engine/core/object.hpp"
#include "engine/render/compute.hpp"
#include "game/softbody/light/octree.hpp"

namespace game {

/// The light node collision on the graphics device: the same contacts as `testOcTreeCollision`, but a node that is not
/// moved comes back at the origin.
class collisionCheckOne final : public engine::Component {
public:
    /// Three corners, as the kernel reads them.
    struct Triangle {
        engine::Vec3 p1, p2, p3;
    };
    static_assert(sizeof(Triangle) == 36);

    static constexpr int groupSize = 64; ///< Threads in a work group.

    std::shared_ptr<engine::ComputeShader> collisionShader; ///< "light_collision" unless set.
    std::vector<engine::Vec3> sPos;                         ///< The nodes, in and out.
    float radius = 0.2f;                                    ///< Metres.

    std::unique_ptr<engine::ComputeBuffer> worldVerticesBuffer, trianglesBuffer, trianglesIdsBuffer, nodesBuffer,
        forceDirsBuffer, forcePBuffer, trianglesDataBuffer, sposBuffer;

    std::vector<octreeNodeNative> nodes;
    std::vector<engine::Vec3> worldVertices;
    std::vector<int> triangles;
    std::vector<int> trianglesIds;
    engine::Vec3 rigidUp, rigidRight, rigidVelNorm;
    float rigidVelMagnitude = 0; ///< m/s.
    std::vector<engine::Vec3> forceDirs, forceP;
    bool inited = false;

    /// Makes the buffers, releasing any from before, and uploads the tree.
    void init();
    /// Runs the kernel on `sPos`. False if it could not run; then nothing has moved.
    bool Tick();

private:
    void onDestroy() override { releaseBuffers(); }
    void releaseBuffers();
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

} // namespace game
