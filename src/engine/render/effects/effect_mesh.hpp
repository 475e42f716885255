#pragma once

#include "engine/render/mesh.hpp"
#include "engine/render/view.hpp"

namespace engine {

/// Corners in the order bottom left, top left, top right, bottom right.
using Quad = std::array<Vec3, 4>;

/// `right` and `up` reach from the centre to the edges.
inline Quad quadAround(Vec3 center, Vec3 right, Vec3 up) {
    return {center - right - up, center - right + up, center + right + up, center + right - up};
}

/// The texture coordinates of a quad's corners.
inline std::array<Vec2, 4> cornersOf(const Rect& uv) {
    return {uv.min, {uv.min.x, uv.max.y}, uv.max, {uv.max.x, uv.min.y}};
}

inline constexpr Rect wholeTexture{{0, 0}, {1, 1}};

/// The unit vector from a point towards whoever looks at it.
Vec3 towardsEye(const View& view, Vec3 point);
/// How much of the world the screen's height spans at that point, in metres; negative behind the camera.
float viewHeightAt(const View& view, Vec3 point);

/// A mesh that is written anew whenever it is needed, and allocates nothing once it has had its size.
class EffectMesh {
public:
    void clear();
    void addQuad(const Quad& corners, Color color, const Rect& uv = wholeTexture) {
        addQuad(corners, color, color, uv);
    }
    void addQuad(const Quad& corners, Color left, Color right, const Rect& uv);
    /// The regular octagon centred in a quad of the whole texture whose sides lie `inner` of the way from the centre to
    /// the quad's edges (at most the cosine of 22.5 degrees, so that its corners stay inside): a round picture drawn
    /// without the empty corners of its square.
    void addOctagon(const Quad& corners, Color color, float inner);
    /// A copy of a valid mesh. Do not mix these with quads if the normals matter.
    void addMesh(const Mesh& source, const Pose& pose, float scale, Color color);
    /// What is added from now on goes into the next sub-mesh.
    void endSubMesh();

    /// Ends the last sub-mesh. Null if nothing was added.
    const Mesh* finish();
    const Mesh& mesh() const { return mesh_; }

private:
    Mesh mesh_;
    std::vector<int> indices_; ///< Of the sub-mesh under way.
    int subMesh_ = 0;
};

} // namespace engine
