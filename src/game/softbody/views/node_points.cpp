#include "game/softbody/views/node_points.hpp"

#include "engine/math/random.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/deformation_test.hpp"

namespace game {

using namespace engine;

void nodePoints::onStart() {
    const char* meshName = backBumper ? "backBumper" : frontBumper ? "frontBumper" : hood ? "hood" : body ? "body" : "";
    const deformationTest& deform = *deformationTest::instance;
    const auto& filters = deform.deformableMeshFilters;
    const auto found =
        std::ranges::find(filters, meshName, [](const Ref<MeshFilter>& filter) { return filter->name(); });
    if (found == filters.end()) {
        object().setActive(false);
        return;
    }
    const std::vector<Vec3>& vertices = deform.originalMeshData.at(found - filters.begin()).meshVerts;
    for (int& index : randomNodes) {
        index = Random::global().range(0, static_cast<int>(vertices.size()));
        poses.push_back(vertices.at(index));
    }
}

Vec3 nodePoints::Splash(Vec3 position, Vec3 normal) const {
    constexpr float hover = 0.01f; // m
    const Vec3 up = normalized(planeNormal);
    const float cosine = dot(normalized(position - planePoint), up);
    if (cosine >= 0.5f)
        return position;

    const float height = dot(position - planePoint, up);
    const float sideways = 1 - std::abs(dot(Vec3(dot(position, normal)), planeNormal));
    float spread = sideways * splashAmplitude * (1 - clamp01(splashDeformation));
    if (cosine < 0)
        position -= up * height;
    else if (const float gap = distance(up * height, Vec3(height)); cosine > 0 && gap < splashMinDist)
        spread *= 1 - gap / splashMinDist;
    else
        spread = 0;
    return position + projectOnPlane(normal * spread, up) + up * hover;
}

} // namespace game
