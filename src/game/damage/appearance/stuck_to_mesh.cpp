/*
 * Ties an object to three vertices of a mesh. stick chooses them and stores the object's pose
 * relative to the frame they span; each late update builds that frame again from where the
 * vertices are now and applies the stored pose. Until stick is called, the object is left alone.
 */
#include "game/damage/appearance/stuck_to_mesh.hpp"

#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace game {

using namespace engine;

void StuckToMesh::stick(MeshFilter& filter, int subMesh) {
    const std::vector<Vec3>& vertices = filter.mesh()->vertices();
    const std::span<const int> triangles = filter.mesh()->triangles(subMesh);
    if (triangles.empty())
        throw std::invalid_argument("Nothing to stick to in that sub-mesh");
    // The two corners furthest apart, and the one furthest off the line between them.
    const auto furthestFrom = [&](auto&& away) {
        return *std::ranges::max_element(triangles, {}, [&](int corner) { return away(vertices[corner]); });
    };
    const int first = furthestFrom([&](Vec3 at) { return distance(at, vertices[triangles[0]]); });
    // On a flat rectangle, starting from one corner, the first search finds the opposite corner
    // and this one comes back along the diagonal.
    const int second = furthestFrom([&](Vec3 at) { return distance(at, vertices[first]); });
    const Vec3 along = normalize(vertices[second] - vertices[first]);
    const int third = furthestFrom([&](Vec3 at) {
        const Vec3 off = at - vertices[first];
        // Taking away the part along the line leaves the distance from it.
        return length(off - along * dot(off, along));
    });
    filter_ = &filter;
    corners_ = {first, second, third};
    // The inverse makes the first update give back the present pose, so gluing causes no jump.
    inFrame_ = (filter.transform().pose() * frame()).inverse() * transform().pose();
}

Pose StuckToMesh::frame() const {
    const std::vector<Vec3>& vertices = filter_->mesh()->vertices();
    const Vec3 a = vertices[corners_[0]], b = vertices[corners_[1]], c = vertices[corners_[2]];
    // The three corners must not lie on one line, or the cross product is zero and gives no
    // direction.
    return {(a + b + c) / 3.f, lookRotation(cross(b - a, c - a), b - a)};
}

void StuckToMesh::onLateUpdate() {
    if (filter_ && filter_->mesh())
        transform().setPose(filter_->transform().pose() * frame() * inFrame_);
}

} // namespace game
