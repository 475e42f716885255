#include "content/screens/developer_car_tools.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/devtools/car_template_tools.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/extras/authoring_tools.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "game/vehicles/parts/linkages.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

QVL_CarControllerV3* playerCar() {
    return gameplayManager::instance ? gameplayManager::instance->car.get() : nullptr;
}

/// Each axle of the x-ray picture, front first, is fitted to the middle of its pair of wheels.
void fitSuspension() {
    const QVL_CarControllerV3* car = playerCar();
    if (!car)
        return;
    const std::vector<suspensionModel*> axles = car->object().getAllInChildren<suspensionModel>(Inactive::Include);
    for (std::size_t axle = 0; axle < axles.size() && axle < 2; ++axle) {
        Object& model = axles[axle]->object();
        // The two brake discs, left and right, which follow the wheels.
        const std::vector<copyPosition*> discs = model.getAllInChildren<copyPosition>(Inactive::Include);
        if (discs.size() < 2)
            continue;
        auto& fitter = model.getOrAdd<suspensionAutoPos>();
        fitter.front = axle == 0;
        fitter.flHolder = *discs[0];
        fitter.frHolder = *discs[1];
        fitter.place();
    }
}

/// As an imported body comes: a mark at each wheel's mount before the parts, and its hull on the second painted part.
void rewireBody() {
    const QVL_CarControllerV3* car = playerCar();
    bodyMesh* body = bodyMesh::instance.get();
    if (!car || !body || body->renders.size() < 2)
        return;
    // The shell: three levels below the car, with the parts as its last child.
    Transform* shell = body->transform().parent() ? body->transform().parent()->parent() : nullptr;
    const Transform* hull = car->transform().find("Chassis/collider");
    if (!shell || !hull)
        return;
    const std::array mounts = car->cornerWheels();
    for (int wheel = 0; wheel < 4; ++wheel) {
        Transform& mark = shell->object().addChild("Wheel mark").transform();
        mark.setSiblingIndex(wheel);
        mark.setPosition(mounts[wheel]->transform().position());
    }
    body->renders[1]->object().getOrAdd<MeshCollider>().setMesh(hull->object().require<MeshCollider>().mesh());
    shell->object().getOrAdd<carsetup>().setup();
}

/// The windscreen that the body has, rigid, is kept hidden; a copy of it, which the body deforms, takes its place.
void copyGlass() {
    QVL_CarControllerV3* car = playerCar();
    const bodyMesh* body = bodyMesh::instance.get();
    if (!car || !body || !body->frontGlass)
        return;
    auto& tool = car->object().getOrAdd<glassReplacer>();
    tool.deformedMeshes.assign(car->transform().childCount(), body->frontGlass->object().require<MeshFilter>().mesh());
    tool.setup();
}

void regroupTank() {
    if (QVL_CarControllerV3* car = playerCar())
        car->object().getOrAdd<interiorReplacer>().Replace();
}

/// Every glass of the car named as its side windows are uses their one material.
void matchGlass() {
    QVL_CarControllerV3* car = playerCar();
    if (!car || !bodyMesh::instance || !bodyMesh::instance->glasscheck)
        return;
    auto& tool = car->object().getOrAdd<MaterialController>();
    tool.glassMat = bodyMesh::instance->glasscheck;
    tool.checkBodyGlassSetup();
}

} // namespace

void addTemplateToolsRow(const Box& panel) {
    const Box row = panel.row(Theme::small);
    row.button({"Tester/FitAxles", "Fit axles"}).named("Fit axles")->clicked.add(&row.object(), &fitSuspension);
    row.button({"Tester/RewireBody", "Rewire body"}).named("Rewire body")->clicked.add(&row.object(), &rewireBody);
    row.button({"Tester/CopyGlass", "Copy glass"}).named("Copy glass")->clicked.add(&row.object(), &copyGlass);
    row.button({"Tester/GroupTank", "Group tank"}).named("Group tank")->clicked.add(&row.object(), &regroupTank);
    row.button({"Tester/MatchGlass", "Match glass"}).named("Match glass")->clicked.add(&row.object(), &matchGlass);
}

} // namespace content
