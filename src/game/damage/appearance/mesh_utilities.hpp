#pragma once

#include "engine/core/object.hpp"
#include "engine/render/mesh.hpp"

namespace game {

struct MeshExtension {
    /// The streams of a mesh. One that the mesh lacks is empty. Our meshes have one texture channel, no bone
    /// weights and always wide indices, so these are all the streams that a cut has to carry.
    struct Vertices {
        std::vector<engine::Vec3> verts;
        std::vector<engine::Vec2> uv1;
        std::vector<engine::Vec3> normals;
        std::vector<engine::Vec4> tangents;
        std::vector<engine::Color32> colors;

        Vertices() = default;
        explicit Vertices(const engine::Mesh& aMesh);

        /// Appends a vertex of `aOther`, and gives its index here.
        int Add(const Vertices& aOther, int aIndex);
        void AssignTo(engine::Mesh& aTarget) const;
    };

    /// One sub-mesh with only the vertices that it uses, in the order of their first use. Null if there is none such.
    static std::shared_ptr<engine::Mesh> GetSubmesh(const engine::Mesh& aMesh, int aSubMeshIndex);
};

/// At its start, merges the active meshes at and below its object into one on that object, and switches the pieces
/// off. The result is in the world's space, so the object belongs at the origin.
class fastCombine final : public engine::Component {
public:
    // For each piece, in the order of the tree; the lists may be short.
    std::vector<bool> extractSubmesh;  ///< Only one sub-mesh of it counts,
    std::vector<int> idExtractSubmesh; ///< and which.

private:
    void onStart() override;
};

class MeshCombiner final : public engine::Component {
public:
    /// Gives its object one mesh of all those at and below it, with a sub-mesh for each material. They stay as they
    /// are.
    void Combine();
};

} // namespace game
