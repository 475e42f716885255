/*
 * Chooses marker places on a car mesh and works out how surface points spread against a plane. At
 * start the flags select a mesh by name, its index in the damage controller becomes the key to
 * register under, and vertices are drawn from it. `Splash` stands apart from this and uses only
 * the plane and splash fields.
 */
#include "game/softbody/views/node_points.hpp"

#include "engine/math/random.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"

namespace game {

using namespace engine;

void nodePoints::onStart() {
    deform = deformationTest::instance;
    if (!deform)
        return;
    const std::pair<bool, const char*> meshes[] = {
        {body, "body"}, {hood, "hood"}, {frontBumper, "frontBumper"}, {backBumper, "backBumper"}};
    // One marked mesh that is missing switches the whole object off. When several are found, each
    // overwrites `nArrayInDeform`.
    for (const auto& [wanted, name] : meshes)
        if (wanted && !findMesh(name)) {
            object().setActive(false);
            return;
        }
    if (nArrayInDeform < 0)
        return;
    haveAny = true;
    deform->pointsNodes.at(nArrayInDeform) = this;
    pickVertices();
}

bool nodePoints::findMesh(const char* name) {
    if (const Transform* part = deform->meshBody->transform().parent()->find(name))
        filter = part->object().get<MeshFilter>();
    const auto& filters = deform->deformableMeshFilters;
    const auto found = std::ranges::find(filters, name, [](const Ref<MeshFilter>& mesh) { return mesh->name(); });
    if (found == filters.end())
        return false;
    nArrayInDeform = static_cast<int>(found - filters.begin());
    return true;
}

void nodePoints::pickVertices() {
    const std::vector<Vec3>& vertices =
        deform->crashed ? filter->mesh()->vertices() : deform->originalMeshData.at(nArrayInDeform).meshVerts;
    // Not from the game's own sequence, which lays the roads and traffic alike on every run with the same seed.
    Random picker(static_cast<std::uint64_t>(nArrayInDeform));
    poses.clear();
    // The seed is the mesh's index, so the same mesh with the same number of vertices gives the
    // same picks each time.
    for (int& index : randomNodes) {
        index = picker.range(0, static_cast<int>(vertices.size()));
        poses.push_back(vertices.at(index));
    }
}

Vec3 nodePoints::Splash(Vec3 position, Vec3 normal) const {
    constexpr float hover = 0.01f; // m
    const Vec3 up = normalized(planeNormal);
    const float cosine = dot(normalized(position - planePoint), up);
    // A point whose direction from `planePoint` is within 60 degrees of the plane's normal stays
    // where it is.
    if (cosine >= 0.5f)
        return position;

    const float height = dot(position - planePoint, up);
    const float sideways = 1 - std::abs(dot(Vec3(dot(position, normal)), planeNormal));
    // A `splashDeformation` of 0.25 keeps three quarters of the spread, and 1 or more keeps none.
    float spread = sideways * splashAmplitude * (1 - clamp01(splashDeformation));
    // A point 0.2 m behind the plane is lifted by 0.2 m on to it, and ends up `hover` above it.
    if (cosine < 0)
        position -= up * height;
    else if (const float gap = distance(up * height, Vec3(height)); cosine > 0 && gap < splashMinDist)
        spread *= 1 - gap / splashMinDist;
    else
        spread = 0;
    // Only the part of the spread that lies along the plane is used, so spreading does not change
    // the point's height.
    return position + projectOnPlane(normal * spread, up) + up * hover;
}

} // namespace game
