#include "content/cars/display_car.hpp"
#include "content/cars/player/player_car.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/strings.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/layers.hpp"
#include "game/modes/road/endless_road.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

/// The corners of the shell in the car's space. The doors are left out, for their mirrors would widen it.
std::vector<Vec3> shellPoints(const CarModel& model) {
    std::vector<Vec3> points;
    for (const char* name : {"body", "hood", "frontBumper", "backBumper"})
        for (const CarPart& part = model.part(name); const Vec3 vertex : part.mesh->vertices())
            points.push_back(part.pose.toWorld(vertex));
    return points;
}

/// A globe shrunk onto the points: each of its vertices is the point that lies furthest in that direction.
std::shared_ptr<Mesh> wrap(const std::vector<Vec3>& points) {
    constexpr int meridians = 16;
    constexpr int parallels = 9;
    const Vec3 size = Bounds::around(points).size();
    auto mesh = std::make_shared<Mesh>();
    std::vector<int> triangles;
    for (int row = 0; row < parallels; ++row) {
        for (int column = 0; column < meridians; ++column) {
            const Vec2 uv(static_cast<float>(column) / meridians, (static_cast<float>(row) + 0.5f) / parallels);
            const Vec3 outwards = fromEuler(90 - 180 * uv.y, 360 * uv.x, 0) * Axis::forward / size;
            mesh->editVertices().push_back(
                std::ranges::max(points, {}, [&](Vec3 point) { return dot(point, outwards); }));
            mesh->editUvs().push_back(uv);

            const int here = row * meridians + column;
            const int next = row * meridians + (column + 1) % meridians;
            if (row > 0)
                triangles.insert(triangles.end(),
                                 {here, here - meridians, next, next, here - meridians, next - meridians});
        }
    }
    for (int column = 1, top = (parallels - 1) * meridians; column + 1 < meridians; ++column)
        triangles.insert(triangles.end(), {0, column + 1, column, top, top + column, top + column + 1});
    mesh->setTriangles(triangles);
    return mesh;
}

/// "collider": the solid shape of the undamaged car.
void addShellCollider(const PlayerCar& car, const std::vector<Vec3>& shell) {
    Object& object = car.chassis.addChild("collider");
    object.transform().setAsFirstSibling();
    object.setLayer(layers::carBody);
    object.tag = "Player";
    object.add<MeshCollider>(wrap(shell), true);
    object.add<PlayerIdentifier>();
    // A race's bots change lanes for the car as for a barrier, rather than run into the back of it.
    car.root.add<Obstacle>();
}

void addParts(const PlayerCar& car) {
    for (const CarPart& part : car.model.parts)
        addCarPart(car.parts, part, car.materials).require<MeshRenderer>().setEnabled(!part.spare);

    constexpr float steeringWheelTurn = 4; // A little over half a turn at full lock.
    car.controller.SteeringWheel = car.part("steeringWheel").transform();
    car.controller.steeringWheelRotateAround = QVL_CarControllerV3::SteeringWheelRotateAround::ZAxis;
    car.controller.steeringWheelAngleMultiplier = steeringWheelTurn;
}

/// The box by which water, markers and traffic notice the car. It stops nothing.
void addBodyTrigger(Object& body, const Bounds& shell) {
    body.tag = "Player";
    body.add<BoxCollider>(shell.size(), shell.center() - body.transform().localPosition()).setTrigger(true);
}

void addAppearance(const PlayerCar& car) {
    auto& appearance = car.part("body").add<bodyMesh>();
    car.root.require<deformationTest>().meshBody = appearance; // Where a load finds the body.
    appearance.curCar = car.model.record->id;
    for (const CarPart& part : car.model.parts) {
        if (part.slotOf(Surface::Paint) < 0)
            continue;
        if (part.name == "body") {
            appearance.nMatBody = static_cast<int>(appearance.renders.size());
            appearance.nMatGlass = part.slotOf(Surface::SideGlass);
        }
        appearance.renders.push_back(car.part(part.name).require<MeshRenderer>());
        appearance.nMatBodys.push_back(part.slotOf(Surface::Paint));
    }
    appearance.matNoHolo = car.materials[Surface::Paint]->copy();
    appearance.matNoHolo->setTextureScale("_Dirt", Vec2(3));
    appearance.metal = car.model.record->paint.metal;
    appearance.gloss = car.model.record->paint.smoothness;
    appearance.matWithHolo = appearance.matNoHolo->copy();
    appearance.matWithHolo->setFloat("_RefVisibility", 1);
    appearance.glasscheck = car.materials[Surface::SideGlass];
    appearance.glassDeform = car.part("glass");
    appearance.frontGlass = appearance.glassDeform->require<MeshRenderer>();
    appearance.text = addPlateText(car.root, car.model, toUpper(car.model.record->model));
}

/// "paintMesh": an undented copy of each painted part, on which a ray finds the place in the paint's texture.
void addPaintMesh(const PlayerCar& car) {
    Object& holder = car.shell.addChild("paintMesh");
    holder.transform().setAsFirstSibling();
    holder.setLayer(layers::paintMask);
    auto& body = holder.add<Rigidbody>();
    body.setKinematic(true);
    body.useGravity = false;
    for (const Ref<MeshRenderer>& painted : car.appearance().renders) {
        Object& copy = holder.addChild(painted->name() + " ForMask");
        copy.transform().setLocalPose(painted->transform().localPose());
        copy.add<MeshCollider>(painted->object().require<MeshFilter>().mesh());
    }
}

} // namespace

void addBodywork(const PlayerCar& car) {
    const std::vector<Vec3> shell = shellPoints(car.model);
    addShellCollider(car, shell);
    addParts(car);
    addBodyTrigger(car.part("body"), Bounds::around(shell));
    addAppearance(car);
    addPaintMesh(car);
}

} // namespace content
