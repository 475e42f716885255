#include "engine/render/effects/effect_mesh.hpp"

namespace engine {

Vec3 towardsEye(const View& view, Vec3 point) {
    return view.orthographic ? -view.forward() : normalized(view.position() - point);
}

float viewHeightAt(const View& view, Vec3 point) {
    const float depth = (view.worldToClip * Vec4(point, 1)).w;
    return 2 * depth / std::abs((view.worldToClip * Vec4(view.up(), 0)).y);
}

void EffectMesh::clear() {
    mesh_.clear();
    indices_.clear();
    subMesh_ = 0;
}

void EffectMesh::addQuad(const Quad& corners, Color left, Color right, const Rect& uv) {
    const auto append = [](auto& stream, const auto& four) { stream.insert(stream.end(), four.begin(), four.end()); };
    const int first = mesh_.vertexCount();
    const Color32 leftBytes = Color32::from(left);
    const Color32 rightBytes = Color32::from(right);
    append(mesh_.editVertices(), corners);
    append(mesh_.editUvs(), cornersOf(uv));
    append(mesh_.editColors(), std::array{leftBytes, leftBytes, rightBytes, rightBytes});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void EffectMesh::addMesh(const Mesh& source, const Pose& pose, float scale, Color color) {
    const int first = mesh_.vertexCount();
    const Mat3 rotation = mat3_cast(pose.rotation);
    const auto valueAt = [](const auto& stream, std::size_t i, auto missing) {
        return i < stream.size() ? stream[i] : missing;
    };
    for (std::size_t i = 0; i < source.vertices().size(); ++i) {
        mesh_.editVertices().push_back(pose.position + rotation * source.vertices()[i] * scale);
        mesh_.editNormals().push_back(rotation * valueAt(source.normals(), i, Axis::up));
        mesh_.editUvs().push_back(valueAt(source.uvs(), i, Vec2(0)));
    }
    mesh_.editColors().resize(mesh_.vertexCount(), Color32::from(color));
    for (const int index : source.triangles())
        indices_.push_back(first + index);
}

void EffectMesh::endSubMesh() {
    mesh_.setTriangles(indices_, subMesh_++);
    indices_.clear();
}

const Mesh* EffectMesh::finish() {
    if (!indices_.empty())
        endSubMesh();
    return mesh_.triangles().empty() ? nullptr : &mesh_;
}

} // namespace engine
