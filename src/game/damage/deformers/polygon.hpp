#pragma once

#include "engine/math/vector.hpp"

#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace game {

/// Triangles on their way to becoming a mesh.
class MeshData {
public:
    std::vector<engine::Vec3> vertices;
    std::vector<int> triangles; ///< Sized by whoever adds to it.
    std::vector<engine::Vec3> normals;
    std::vector<engine::Vec2> uvs;
    int triangleCount = 0; ///< Indices written so far.
    std::shared_ptr<engine::Mesh> mesh;

    /// A new mesh named "Polygon", which is also kept in `mesh`.
    std::shared_ptr<engine::Mesh> CreateMesh(bool recalculateNormals);
    void addTriangle(int a, int b, int c);
};

namespace Facetra {

/// Loose vertices, taken three at a time as triangles.
class Polygon {
public:
    std::shared_ptr<MeshData> mesh = std::make_shared<MeshData>();
    std::vector<engine::Vec3> vertices;
    std::vector<int> indexes;

    explicit Polygon(std::vector<engine::Vec3> points);
    virtual ~Polygon() = default;

    engine::Vec3 GetCenterOfTriangle(int firstIndexOfTriangle) const;
    /// Not normalised.
    engine::Vec3 GetNormalOfTriangle(int firstIndexOfTriangle) const;
    void ReverseSurface(int firstIndexOfTriangle);
    virtual void OptimizeIndexes() = 0;
    MeshData& BuildMesh();
    MeshData& Build();
};

/// Turns every triangle to face away from the middle.
class Polygon3D final : public Polygon {
public:
    using Polygon::Polygon;

    /// Of the distinct vertices.
    engine::Vec3 GetCentroid() const;
    void OptimizeIndexes() override;
};

} // namespace Facetra
} // namespace game
