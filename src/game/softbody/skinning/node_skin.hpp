#pragma once

#include "engine/math/vector.hpp"

#include <span>
#include <vector>

namespace engine {
class Mesh;
}

namespace game {

/// Binds a mesh's vertices to the nodes near them, and moves them as those nodes move. Plain data, so `bend` may run
/// on a worker.
class NodeSkin {
public:
    /// A node pulls a vertex by 1 / distance ^ `falloff`. Shares of the total up to `smallestShare` are dropped, and
    /// the rest are not made up to one again.
    NodeSkin(const engine::Mesh& mesh, std::span<const engine::Vec3> nodes, float falloff, float smallestShare);

    const std::vector<engine::Vec3>& restNodes() const { return restNodes_; }
    /// A measure of what a bend costs.
    std::size_t influenceCount() const { return influences_.size(); }

    /// `nodes` is where they are now; `gain` multiplies their displacements.
    void bend(std::span<const engine::Vec3> nodes, float gain);
    void writeVertices(engine::Mesh& mesh) const;
    /// Turns the mesh's authored normals by as much as its surface has turned, so that smooth seams and creases look
    /// the same until they are bent.
    void writeNormals(engine::Mesh& mesh) const;
    /// Back to the rest shape, in the mesh too.
    void restore(engine::Mesh& mesh);

private:
    struct Influence {
        int node;
        float share;
    };

    std::vector<engine::Vec3> restNodes_;
    std::vector<engine::Vec3> restVertices_;
    std::vector<engine::Vec3> authoredNormals_;
    std::vector<engine::Vec3> restFaceNormals_; ///< What the rest shape's triangles alone give.
    std::vector<Influence> influences_;         ///< Of all the vertices, one after the other.
    std::vector<int> influenceEnds_;            ///< For each vertex, where its influences end.
    std::vector<engine::Vec3> displacements_;
    std::vector<engine::Vec3> vertices_;
};

} // namespace game
