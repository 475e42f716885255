/*
 * Stores a mesh's vertex streams, its triangles split into sub-meshes, and the version numbers
 * that show what changed. Writers go through `edit` or set the versions themselves; `isValid` and
 * `bounds` compare them to see whether their cached results still hold. All sub-meshes share one
 * index vector, cut by the running ends in `subMeshEnds_`, so resizing one moves the ends of those
 * after it. Setters check only that indices come in threes, so code that looks vertices up by
 * index calls `requireValid` first.
 */
#include "engine/render/mesh.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace engine {
namespace {

template <class T>
void assign(std::vector<T>& stream, std::span<const T> values) {
    // The values may be the front of this very stream. `vector::assign` must not read from the
    // vector it fills, so then only the length changes.
    if (values.data() == stream.data())
        stream.resize(values.size());
    else
        stream.assign(values.begin(), values.end());
}

void requireWholeTriangles(std::span<const int> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("A triangle needs three indices");
}

/// Unlike `normalized`, this keeps the direction of the very short sums that tiny triangles give.
Vec3 directionOr(Vec3 v, Vec3 fallback) {
    const float size = lengthSquared(v);
    // A sum 1e-10 long has a squared length of 1e-20 and still gives a direction; only lengths up
    // to about 1e-15 take the fallback.
    return size > 1e-30f ? v / std::sqrt(size) : fallback;
}

/// Keeps a stream as long as the vertices once either side of an append has it.
template <class T>
void appendValue(std::vector<T>& stream, std::size_t at, std::optional<T> value, T fallback) {
    if (!value && stream.empty())
        return;
    // With 4 vertices and no UVs so far, the first vertex appended with a UV brings 4 fallbacks
    // and then its own. An overlong stream is cut, so the value lands at its vertex's index.
    stream.resize(at, fallback);
    stream.push_back(value.value_or(fallback));
}

} // namespace

void Mesh::setVertices(ListOf<Vec3> vertices) {
    assign(editVertices(), vertices);
}

void Mesh::setNormals(ListOf<Vec3> normals) {
    assign(editNormals(), normals);
}

void Mesh::setTangents(ListOf<Vec4> tangents) {
    assign(editTangents(), tangents);
}

void Mesh::setUvs(ListOf<Vec2> uvs) {
    assign(editUvs(), uvs);
}

void Mesh::setColors(ListOf<Color32> colors) {
    assign(editColors(), colors);
}

std::span<const int> Mesh::triangles(int subMesh) const {
    // `at` throws for a negative number too, which turns into a huge index, so the unchecked
    // look-up below stays in range.
    const int end = subMeshEnds_.at(subMesh);
    const int begin = subMesh > 0 ? subMeshEnds_[subMesh - 1] : 0;
    return std::span(triangles_).subspan(begin, end - begin);
}

void Mesh::setTriangles(ListOf<int> indices) {
    requireWholeTriangles(indices);
    if (indices.data() >= triangles_.data() && indices.data() < triangles_.data() + triangles_.size())
        edit(Triangles, triangles_) = std::vector(indices.begin(), indices.end());
    else
        assign(edit(Triangles, triangles_), indices);
    subMeshEnds_.assign(1, static_cast<int>(triangles_.size()));
}

void Mesh::setTriangles(ListOf<int> indices, int subMesh) {
    requireWholeTriangles(indices);
    const std::vector<int> replacement(indices.begin(), indices.end()); // They may be this mesh's own.
    if (subMesh < subMeshCount()) {
        const int oldSize = static_cast<int>(triangles(subMesh).size());
        const auto end = triangles_.begin() + subMeshEnds_[subMesh];
        // With ends {6, 15, 18}, giving sub-mesh 1 three indices erases 6..15 and leaves {6, 6,
        // 9}; `insertTriangles` then makes that {6, 9, 12} and marks the change.
        triangles_.erase(end - oldSize, end);
        for (int& later : std::span(subMeshEnds_).subspan(subMesh))
            later -= oldSize;
    }
    insertTriangles(replacement, subMesh);
}

void Mesh::insertTriangles(std::span<const int> indices, int subMesh) {
    if (subMesh >= subMeshCount())
        subMeshEnds_.resize(subMesh + 1, static_cast<int>(triangles_.size()));
    // Goes in at the sub-mesh's end, so `append` adds to what is there. The indices must not lie
    // in `triangles_`, which moves here; both callers pass a vector of their own.
    edit(Triangles, triangles_).insert(triangles_.begin() + subMeshEnds_.at(subMesh), indices.begin(), indices.end());
    for (int& later : std::span(subMeshEnds_).subspan(subMesh))
        later += static_cast<int>(indices.size());
}

bool Mesh::isValid() const {
    // The largest index is sought again only after the triangles change. The vertex count is
    // compared on every call, so adding or removing vertices needs no new search.
    if (std::exchange(verticesNeededVersion_, version(Triangles)) != version(Triangles)) {
        verticesNeeded_ = 0;
        for (const unsigned index : triangles_) // A negative index turns into a huge one.
            verticesNeeded_ = std::max(verticesNeeded_, std::size_t{index} + 1);
    }
    return verticesNeeded_ <= vertices_.size();
}

void Mesh::requireValid() const {
    if (!isValid())
        throw std::out_of_range(fmt::format("Mesh \"{}\" has an index that names no vertex", name));
}

void Mesh::append(const Mesh& source, int sourceSubMesh, const Mat4& matrix, int subMesh) {
    // Appending grows the vectors that are being read, so a mesh added to itself is read from a
    // copy.
    if (&source == this)
        return append(Mesh(source), sourceSubMesh, matrix, subMesh);
    source.requireValid();
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: where x
    // is doubled, a normal's x is halved before it is made unit length again.
    const Mat3 normalMatrix = transpose(inverse(Mat3(matrix)));
    const bool mirrored = determinant(Mat3(matrix)) < 0;

    // Maps source vertices to new ones, with -1 for those not yet copied, so that triangles
    // sharing a vertex still share it.
    std::vector<int> newIndexOf(source.vertices_.size(), -1);
    std::vector<int> indices;
    for (const int index : source.triangles(sourceSubMesh)) {
        if (newIndexOf[index] < 0) {
            newIndexOf[index] = vertexCount();
            appendVertex(source, index, matrix, normalMatrix, mirrored);
        }
        indices.push_back(newIndexOf[index]);
    }
    // Mirroring turns the front of a triangle to the other side; making (0, 1, 2) into (0, 2, 1)
    // turns it back to agree with the normals.
    for (std::size_t i = 0; mirrored && i < indices.size(); i += 3)
        std::swap(indices[i + 1], indices[i + 2]);
    insertTriangles(indices, subMesh);
    // `appendVertex` writes the streams without marking them. This must follow `insertTriangles`,
    // which raises the version; before it, `bounds` would keep its old box.
    streamVersions_.fill(version_);
}

void Mesh::appendVertex(const Mesh& source, int index, const Mat4& matrix, const Mat3& normalMatrix, bool mirrored) {
    const auto read = [&]<class T>(const std::vector<T>& stream) {
        return stream.size() == source.vertices_.size() ? std::optional(stream[index]) : std::nullopt;
    };
    std::optional<Vec3> normal = read(source.normals_);
    if (normal)
        normal = directionOr(normalMatrix * *normal, Axis::up);
    std::optional<Vec4> tangent = read(source.tangents_);
    // A tangent lies in the surface, so it takes the matrix itself. Mirroring reverses the cross
    // product with the normal, and w changes sign to keep pointing along growing v.
    if (tangent)
        tangent = Vec4(directionOr(Mat3(matrix) * Vec3(*tangent), Axis::right), mirrored ? -tangent->w : tangent->w);

    // Counted before the new vertex is added, since it is also that vertex's index in the other
    // streams.
    const std::size_t at = vertices_.size();
    vertices_.emplace_back(matrix * Vec4(source.vertices_[index], 1));
    appendValue(normals_, at, normal, Axis::up);
    appendValue(tangents_, at, tangent, Vec4(Axis::right, 1));
    appendValue(uvs_, at, read(source.uvs_), Vec2(0));
    appendValue(colors_, at, read(source.colors_), Color32::from(Color::white));
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    subMeshEnds_.clear();
    blendShapes_.clear();
    // One step of the version marks every stream as changed. The name and the identity stay.
    streamVersions_.fill(++version_);
}

const Bounds& Mesh::bounds() const {
    if (boundsVersion_ != version(Vertices)) {
        bounds_ = Bounds::around(vertices_);
        boundsVersion_ = version(Vertices);
    }
    return bounds_;
}

void Mesh::recalculateNormals() {
    requireValid();
    editNormals().assign(vertices_.size(), Vec3(0));
    for (std::size_t i = 0; i < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // The length of this cross product is twice the triangle's area, so plain sums are
        // weighted by area. Vertices in no triangle keep a zero sum and end up with `Axis::up`.
        const Vec3 weighted = cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += weighted;
        normals_[b] += weighted;
        normals_[c] += weighted;
    }
    for (Vec3& normal : normals_)
        normal = directionOr(normal, Axis::up);
}

void Mesh::recalculateTangents() {
    requireValid();
    if (normals_.size() != vertices_.size() || uvs_.size() != vertices_.size())
        return;
    editTangents().assign(vertices_.size(), Vec4(0));
    for (std::size_t i = 0; i < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        const Vec3 toB = vertices_[b] - vertices_[a], toC = vertices_[c] - vertices_[a];
        const Vec2 uvToB = uvs_[b] - uvs_[a], uvToC = uvs_[c] - uvs_[a];
        const float uvArea = uvToB.x * uvToC.y - uvToC.x * uvToB.y;
        // The bracket points along growing u, times `uvArea`; the sign turns it round for mirrored
        // UVs. UV edges (1, 0) and (0, 1) give area 1 and `toB`; (-1, 0) and (0, 1) give area -1
        // and `-toB`. The areas add up in w, whose sign is kept at the end.
        const Vec4 weighted((toB * uvToC.y - toC * uvToB.y) * signOf(uvArea), uvArea);
        tangents_[a] += weighted;
        tangents_[b] += weighted;
        tangents_[c] += weighted;
    }
    for (std::size_t i = 0; i < tangents_.size(); ++i) {
        const Vec3 sum(tangents_[i]);
        // Takes out the part along the normal, which is exact only for normals of unit length. A
        // zero result means that no direction is left, and a perpendicular one is made up.
        const Vec3 along = directionOr(sum - normals_[i] * dot(sum, normals_[i]), Vec3(0));
        tangents_[i] = Vec4(along == Vec3(0) ? perpendicularTo(normals_[i]) : along, signOf(tangents_[i].w));
    }
}

void Mesh::addBlendShape(BlendShape shape) {
    if (shape.vertexOffsets.size() != vertices_.size() ||
        (!shape.normalOffsets.empty() && shape.normalOffsets.size() != vertices_.size()))
        throw std::invalid_argument(fmt::format("Blend shape \"{}\" needs an offset for each vertex", shape.name));
    blendShapes_.push_back(std::move(shape));
    // No stream has changed, so only the overall version rises; that is enough for
    // `MeshRenderer::blended` to start afresh.
    ++version_;
}

} // namespace engine
