/*
 * Appends quads, octagons and copies of meshes to one Mesh, while indices_ collects the triangles
 * of the current sub-mesh. A user clears, adds, ends sub-meshes where needed and calls finish,
 * whose pointer leads to the member itself, so its content lasts only until the next clear. The
 * free functions give the direction and the scale by which effects fit themselves to a view.
 */
#include "engine/render/effects/effect_mesh.hpp"

namespace engine {

Vec3 towardsEye(const View& view, Vec3 point) {
    return view.orthographic ? -view.forward() : normalized(view.position() - point);
}

float viewHeightAt(const View& view, Vec3 point) {
    // Clip space is 2w high, and the length of `up` in it is the projection's vertical scale. With
    // a 60 degree field of view that scale is 1.73, so at a depth of 10 m the screen spans 11.5 m.
    // An orthographic w is 1 everywhere.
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
    // The triangles 0-1-2 and 0-2-3 share the diagonal from bottom left to top right.
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void EffectMesh::addOctagon(const Quad& corners, Color color, float inner) {
    const Vec3 center = (corners[0] + corners[2]) * 0.5f;
    const Vec3 right = (corners[3] - corners[0]) * 0.5f;
    const Vec3 up = (corners[1] - corners[0]) * 0.5f;
    // `inner` measures to the middle of a side, and the corners lie further out: 0.9 gives 0.974.
    // The half step in the angle below turns the sides parallel to the quad's edges.
    const float reach = inner / std::cos(pi / 8);
    const int first = mesh_.vertexCount();
    for (int corner = 0; corner < 8; ++corner) {
        const float angle = (static_cast<float>(corner) + 0.5f) * pi / 4;
        const Vec2 at = Vec2(std::cos(angle), std::sin(angle)) * reach;
        mesh_.editVertices().push_back(center + right * at.x + up * at.y);
        mesh_.editUvs().push_back(0.5f + 0.5f * at);
    }
    // Fills in only the new vertices, which works because every add leaves as many colours as
    // vertices.
    mesh_.editColors().resize(mesh_.vertexCount(), Color32::from(color));
    for (int corner = 1; corner < 7; ++corner)
        indices_.insert(indices_.end(), {first, first + corner, first + corner + 1});
}

void EffectMesh::addMesh(const Mesh& source, const Pose& pose, float scale, Color color) {
    const int first = mesh_.vertexCount();
    const Mat3 rotation = mat3_cast(pose.rotation);
    // A source may lack normals or texture coordinates; the substitutes keep the streams as long
    // as the vertices.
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
