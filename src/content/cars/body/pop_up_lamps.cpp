#include "content/cars/body/pop_up_lamps.hpp"

#include "content/cars/finish.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/render/mesh.hpp"

#include <numbers>

namespace content {

using namespace engine;

namespace {

constexpr float lidThickness = 0.012f; // m
constexpr float lidLift = 0.003f; // m above the hood's highest point under it, so that the hood never shows through.
constexpr float housingInset = 0.008f; // m in from the lid's edges.
constexpr float lensInset = 0.014f;    // m in from the housing's.
constexpr float lensThickness = 0.004f;

/// In the space of the pod's hinge: x across, z along the lid from the hinge forwards, y out of the hood. Turned up a
/// right angle, the lamp on its underside looks forwards.
MeshBuilder podShape(float width, float length, float depth) {
    MeshBuilder pod = Coat{Surface::Paint}(box(Bounds{{-width / 2, -lidThickness, 0}, {width / 2, 0, length}}));
    const float housing = width / 2 - housingInset;
    pod.add(matte(0x121315)(
        box(Bounds{{-housing, -depth, housingInset}, {housing, -lidThickness, length - housingInset}})));
    const float lens = housing - lensInset;
    pod.add(Coat{Surface::Light}(box(Bounds{{-lens, -depth - lensThickness, housingInset + lensInset},
                                            {lens, -depth, length - housingInset - lensInset}})));
    return pod;
}

/// The lid wears the hood's paint as it lies there, so that a painted picture or dirt runs on across it.
void takeHoodUvs(MeshBuilder& pod, const Pose& pose, const CarPart& hood) {
    const std::vector<Vec3>& vertices = hood.mesh->vertices();
    for (MeshBuilder::Vertex& vertex : pod.vertices) {
        const Vec3 at = hood.pose.toLocal(pose.toWorld(vertex.position));
        const auto nearest = std::ranges::min_element(vertices, {}, [&](Vec3 v) { return distance(v, at); });
        vertex.uv = hood.mesh->uvs()[nearest - vertices.begin()];
    }
}

CarPart partOf(std::string name, const MeshBuilder& shape, const Pose& pose) {
    CarPart part{std::move(name), pose};
    for (int surface = 0; surface < static_cast<int>(Surface::Count); ++surface)
        if (std::ranges::find(shape.faces, surface, &MeshBuilder::Face::slot) != shape.faces.end())
            part.surfaces.push_back(static_cast<Surface>(surface));
    MeshBuilder slotted = shape;
    for (MeshBuilder::Face& face : slotted.faces)
        face.slot = part.slotOf(static_cast<Surface>(face.slot));
    part.mesh = slotted.build();
    part.mesh->name = part.name;
    return part;
}

} // namespace

std::vector<PopUpLamp> popUpLamps(const CarRecord& car, const BodySkin& skin, const CarPart& hood) {
    if (!car.popUpLights)
        return {};
    const PopUpLights& lights = *car.popUpLights;
    const float rear = lights.front - lights.length;
    const float width = lights.outer - lights.inner;
    const float middle = (lights.inner + lights.outer) / 2;
    const auto highest = [&](float z) {
        return std::max({skin.top(lights.inner, z).y, skin.top(middle, z).y, skin.top(lights.outer, z).y}) + lidLift;
    };
    const float hingeHeight = highest(rear);
    // Degrees by which the lid follows the hood down towards the nose.
    const float tilt = std::atan2(hingeHeight - highest(lights.front), lights.length) * 180 / std::numbers::pi_v<float>;
    const MeshBuilder well = matte(0x121315)(
        box(Bounds{{-width / 2, -lidThickness - 0.003f, 0}, {width / 2, -lidThickness - 0.001f, lights.length}}));

    std::vector<PopUpLamp> lamps;
    for (const float side : {-1.f, 1.f}) {
        const Pose pose{{side * middle, hingeHeight, rear}, fromEuler(tilt, 0, 0)};
        MeshBuilder pod = podShape(width, lights.length, lights.depth);
        takeHoodUvs(pod, pose, hood);
        const std::string name = side < 0 ? "Pop-up light L" : "Pop-up light R";
        lamps.push_back(
            {.pod = partOf(name, pod, pose), .well = partOf(name + " well", well, pose), .openAngle = -90 - tilt});
    }
    return lamps;
}

} // namespace content
