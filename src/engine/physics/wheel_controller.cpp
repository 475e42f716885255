/*
 * Supplies the base wheel with the traits of the player's car, moves the visible model after each
 * update, and builds drum meshes for colliders. An active preset takes the place of both friction
 * curves, and only with one do rear grip and load sensitivity differ from 1 and 0.
 */
#include "engine/physics/wheel_controller.hpp"

#include "engine/render/mesh.hpp"

namespace engine {
namespace {

constexpr float driveShaftInertia = 0.03f; // kg m², before the final drive.
constexpr float tallestGear = 0.4f;        // No gearbox turns its output faster against the engine than this.

} // namespace

Wheel::Traits WheelController::traits() const {
    const bool driven = motorRPM > 0 && transmissionRatio > 0;
    return {.forwardCurve = activeFrictionPreset ? activeFrictionPreset->forward : forwardFriction.curve,
            .sideCurve = activeFrictionPreset ? activeFrictionPreset->side : sideFriction.curve,
            .grip = activeFrictionPreset && idWheel >= 2 ? activeFrictionPreset->rearGrip : 1,
            .loadSensitivity = activeFrictionPreset ? activeFrictionPreset->loadSensitivity : 0,
            .driveInertia = driveShaftInertia * square(transmissionRatio),
            .maxDrivenSpin = driven ? motorRPM * pi / 30 / (transmissionRatio * tallestGear) : infinity,
            .lean = transform().localPosition().x < 0 ? camber : -camber};
}

void WheelController::onCreate() {
    colliderTransform = object().addChild("Hub").transform();
}

void WheelController::onUpdate() {
    Wheel::onUpdate();
    if (visualTransform)
        visualTransform->setPose(worldPose());
}

std::shared_ptr<Mesh> WheelController::createWheelMesh(float radius, float width, bool topHalfOnly, int segments) {
    segments = std::max(segments, 6);
    // A half drum has a vertex at both ends of its arc, so 16 segments make 15 steps; a full ring
    // closes on itself and needs 16.
    const float angleStep = topHalfOnly ? pi / static_cast<float>(segments - 1) : 2 * pi / static_cast<float>(segments);
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i < segments; ++i) {
        const float angle = angleStep * static_cast<float>(i);
        for (const float side : {-0.5f, 0.5f})
            vertices.emplace_back(side * width, std::sin(angle) * radius, std::cos(angle) * radius);
        const int left = 2 * i, nextLeft = 2 * ((i + 1) % segments);
        triangles.insert(triangles.end(), {left, left + 1, nextLeft, nextLeft, left + 1, nextLeft + 1});
        // The caps are fans from vertices 0 and 1; the first and last segments would give
        // triangles without area.
        if (i > 0 && i + 1 < segments)
            triangles.insert(triangles.end(), {0, left, nextLeft, 1, nextLeft + 1, left + 1});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(vertices);
    mesh->setTriangles(triangles);
    return mesh;
}

} // namespace engine
