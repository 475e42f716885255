#include "content/cars/player/player_car.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"

#include <numbers>

namespace content {

using namespace engine;

namespace {

// A pod's sub-meshes.
constexpr int lidSlot = 0;
constexpr int housingSlot = 1;
constexpr int lensSlot = 2;

constexpr float lidThickness = 0.012f; // m
constexpr float lidLift = 0.003f; // m above the hood's highest point under it, so that the hood never shows through.
constexpr float housingInset = 0.008f; // m in from the lid's edges.
constexpr float lensInset = 0.014f;    // m in from the housing's.

/// The lid, and under it the housing with the lamp on its underside, in the space of the pod's hinge: x across, z
/// along the lid from the hinge forwards, y out of the hood. Turned up a right angle, the lamp looks forwards.
MeshBuilder podShape(float width, float length, float depth) {
    MeshBuilder pod = box(Bounds{{-width / 2, -lidThickness, 0}, {width / 2, 0, length}}).slot(lidSlot);
    const float housing = width / 2 - housingInset;
    pod.add(box(Bounds{{-housing, -depth, housingInset}, {housing, -lidThickness, length - housingInset}})
                .slot(housingSlot));
    const float lens = housing - lensInset;
    pod.add(box(Bounds{{-lens, -depth - 0.004f, housingInset + lensInset},
                       {lens, -depth, length - housingInset - lensInset}})
                .slot(lensSlot));
    return pod;
}

/// The lid wears the hood's paint where it lies, so that a painted picture or dirt runs on across it.
void takeHoodUvs(MeshBuilder& pod, const Pose& podInCar, const CarPart& hood) {
    const std::vector<Vec3>& vertices = hood.mesh->vertices();
    for (MeshBuilder::Vertex& vertex : pod.vertices) {
        const Vec3 at = hood.pose.toLocal(podInCar.toWorld(vertex.position));
        const auto nearest = std::ranges::min_element(vertices, {}, [&](Vec3 v) { return distance(v, at); });
        vertex.uv = hood.mesh->uvs()[nearest - vertices.begin()];
    }
}

} // namespace

void addPopUpLights(const PlayerCar& car) {
    const CarRecord& record = *car.model.record;
    if (!record.popUpLights)
        return;
    const PopUpLights& lights = *record.popUpLights;
    const BodySkin& skin = car.model.skin;
    const CarPart& hoodPart = car.model.part("hood");
    Object& hood = car.part("hood");

    const float rear = lights.front - lights.length;
    const float width = lights.outer - lights.inner;
    const float middle = (lights.inner + lights.outer) / 2;
    const auto highest = [&](float z) {
        return std::max({skin.top(lights.inner, z).y, skin.top(middle, z).y, skin.top(lights.outer, z).y}) + lidLift;
    };
    const float hingeHeight = highest(rear);
    // Degrees by which the lid follows the hood down towards the nose.
    const float tilt = std::atan2(hingeHeight - highest(lights.front), lights.length) * 180 / std::numbers::pi_v<float>;

    game::bodyMesh& looks = car.appearance();
    looks.haveMovebleLights = true;
    looks.idLightsMat = lensSlot;
    looks.lightsBodyMat = lidSlot;
    looks.defLightsMat = Material::lit(Color::hex(0x1A1C20), 0.8f);
    looks.openLightsMat = car.materials[Surface::Light];
    // Up, the lamp looks straight ahead.
    looks.lightsOpenValueMin = -90 - tilt;

    const MaterialPtr housing = Material::lit(Color::hex(0x121315), 0.3f);
    const MeshBuilder wellShape =
        box(Bounds{{-width / 2, -lidThickness - 0.003f, 0}, {width / 2, -lidThickness - 0.001f, lights.length}});
    for (const int side : {0, 1}) {
        const float x = side == 0 ? -middle : middle;
        const Vec3 hinge{x, hingeHeight, rear};
        const Vec3 inHood = hinge - hoodPart.pose.position;
        const Quat lying = fromEuler(tilt, 0, 0);

        // Dark under the lid, where the pod leaves the hood open.
        Object& well = hood.addChild("Pop-up well");
        well.transform().setLocalPose({inHood, lying});
        addMesh(well, MeshBuilder(wellShape).build(), housing).castsShadows = false;

        Object& pivot = hood.addChild(side == 0 ? "Pop-up light L" : "Pop-up light R");
        pivot.transform().setLocalPosition(inHood);
        Object& pod = pivot.addChild("Pod");
        pod.transform().setLocalRotation(lying);
        MeshBuilder shape = podShape(width, lights.length, lights.depth);
        takeHoodUvs(shape, Pose{hinge, lying}, hoodPart);
        MeshRenderer& renderer =
            addMesh(pod, shape.build(), {car.materials[Surface::Paint], housing, looks.defLightsMat});
        renderer.castsShadows = false;
        looks.movebleLight[side] = pivot.transform();
        looks.lightsRend[side] = renderer;
    }
}

} // namespace content
