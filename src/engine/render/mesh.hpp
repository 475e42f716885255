#pragma once

#include "engine/math/color.hpp"
#include "engine/math/geometry.hpp"
#include "engine/render/identity.hpp"

#include <array>
#include <string>
#include <vector>

namespace engine {

/// An argument that may be a vector, an array, a span or a list in braces.
template <class T>
struct ListOf : std::span<const T> {
    using std::span<const T>::span;
    ListOf(std::span<const T> values) : std::span<const T>(values) {}
    ListOf(std::initializer_list<T> values) : std::span<const T>(values.begin(), values.size()) {}
};

/// Triangles as plain data, uploaded when changed. The front of a triangle is the side that cross(b - a, c - a) points
/// to, from which its corners run clockwise. A stream that is not as long as the vertices counts as missing.
///
/// Nothing allocates once a stream has had its size, so a mesh may be rewritten every frame.
class Mesh {
public:
    enum Stream { Vertices, Normals, Tangents, Uvs, Colors, Triangles, StreamCount };

    /// What a weight of 100 adds to each vertex.
    struct BlendShape {
        std::string name;
        std::vector<Vec3> vertexOffsets;
        std::vector<Vec3> normalOffsets; ///< May be empty.
    };

    std::string name;

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    /// Along growing u; w is 1 or -1, so that cross(normal, tangent) * w points along growing v.
    const std::vector<Vec4>& tangents() const { return tangents_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Color32>& colors() const { return colors_; }

    void setVertices(ListOf<Vec3> vertices);
    void setNormals(ListOf<Vec3> normals);
    void setTangents(ListOf<Vec4> tangents);
    void setUvs(ListOf<Vec2> uvs);
    void setColors(ListOf<Color32> colors);

    // For writing in place. The call is what counts as the change, so ask again for each round of writes.
    std::vector<Vec3>& editVertices() { return edit(Vertices, vertices_); }
    std::vector<Vec3>& editNormals() { return edit(Normals, normals_); }
    std::vector<Vec4>& editTangents() { return edit(Tangents, tangents_); }
    std::vector<Vec2>& editUvs() { return edit(Uvs, uvs_); }
    std::vector<Color32>& editColors() { return edit(Colors, colors_); }

    /// Three vertex indices for each triangle, of all sub-meshes in their order.
    const std::vector<int>& triangles() const { return triangles_; }
    /// Throws for a sub-mesh that does not exist.
    std::span<const int> triangles(int subMesh) const;
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    /// Sub-mesh n is drawn with its renderer's material n.
    int subMeshCount() const { return static_cast<int>(subMeshEnds_.size()); }
    /// Makes these the only sub-mesh.
    void setTriangles(ListOf<int> indices);
    /// Replaces one sub-mesh, adding empty ones up to it if need be.
    void setTriangles(ListOf<int> indices, int subMesh);
    /// Whether every index names a vertex. A mesh that fails this is not drawn.
    bool isValid() const;

    /// Adds a transformed copy of one sub-mesh of another mesh, with only the vertices that it uses, to a sub-mesh of
    /// this one. Throws if the source is not valid.
    void append(const Mesh& source, int sourceSubMesh, const Mat4& matrix, int subMesh = 0);
    /// Empties it and keeps the memory.
    void clear();

    /// Always those of the present vertices.
    const Bounds& bounds() const;
    /// Each vertex gets the mean of its triangles' normals, weighted by their area.
    void recalculateNormals();
    /// Does nothing without normals and UVs.
    void recalculateTangents();

    const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
    /// Throws unless there is an offset for each vertex.
    void addBlendShape(BlendShape shape);

    /// Grows with each change.
    std::uint32_t version() const { return version_; }
    /// What `version` was just after the stream's latest change.
    std::uint32_t version(Stream stream) const { return streamVersions_[stream]; }
    const Identity& identity() const { return identity_; }

private:
    template <class T>
    std::vector<T>& edit(Stream stream, std::vector<T>& values) {
        streamVersions_[stream] = ++version_;
        return values;
    }
    void appendVertex(const Mesh& source, int index, const Mat4& matrix, const Mat3& normalMatrix, bool mirrored);
    void insertTriangles(std::span<const int> indices, int subMesh);
    void requireValid() const;

    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec4> tangents_;
    std::vector<Vec2> uvs_;
    std::vector<Color32> colors_;
    std::vector<int> triangles_;
    std::vector<int> subMeshEnds_; ///< Places in `triangles_`.
    std::vector<BlendShape> blendShapes_;

    std::uint32_t version_ = 0;
    std::array<std::uint32_t, StreamCount> streamVersions_{};
    mutable Bounds bounds_;
    mutable std::uint32_t boundsVersion_ = 0;
    mutable std::size_t verticesNeeded_ = 0;
    mutable std::uint32_t verticesNeededVersion_ = 0;
    Identity identity_;
};

} // namespace engine
