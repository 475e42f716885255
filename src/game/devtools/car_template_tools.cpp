/*
 * Edits many car templates in one go: fuel tanks, brand logos, wheel heights, front glass and
 * interiors. Several tools take the children of their own object as the cars and pair them by
 * position with a list of values, so the order of the children matters. Most find a car's parts
 * through its `bodyMesh`, whose parent holds the other panels. A car that lacks the part in
 * question is passed over. `MaterialController` works on the current `bodyMesh::instance` instead.
 */
#include "game/devtools/car_template_tools.hpp"

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/vehicles/parts/fuel_tank.hpp"

namespace game {

using namespace engine;

namespace {

/// The object that holds the car's body and its other panels.
Transform* bodyHolderOf(const Transform& car) {
    // Inactive objects are searched too, so a car that is switched off is still found. Null if the
    // car has no body.
    const bodyMesh* body = car.object().getInChildren<bodyMesh>(Inactive::Include);
    return body ? body->transform().parent() : nullptr;
}

/// A new child of `parent` that draws what `source` draws.
Object& copyMesh(const Object& source, Object& parent, std::string name) {
    // `source` must have both a filter and a renderer. The copy starts with the same mesh and
    // materials, which callers then replace as they need.
    Object& copy = parent.addChild(std::move(name));
    copy.transform().setPose(source.transform().pose());
    copy.transform().setLocalScale(source.transform().scale());
    copy.add<MeshFilter>().setMesh(source.require<MeshFilter>().mesh());
    copy.add<MeshRenderer>().setMaterials(source.require<MeshRenderer>().materials());
    return copy;
}

} // namespace

void addObjectToCar::addAll() {
    for (Transform* car : std::vector(transform().children())) {
        Transform* holder = bodyHolderOf(*car);
        Transform* tank = holder ? holder->find("gasTank") : nullptr;
        if (!tank)
            continue;
        auto& renderer = tank->object().require<MeshRenderer>();
        renderer.setMaterial(mat1);
        // The copy hangs below the tank itself and gets `mat2`, while the tank keeps `mat1`. Every
        // run adds another copy and another `gasTank`, so run it once for a set of cars.
        copyMesh(tank->object(), tank->object(), "gsBkg").require<MeshRenderer>().setMaterials({mat2});
        tank->object().add<gasTank>().mesh = renderer;
    }
}

void assignBrandLogos::replaceBrandMats() {
    // Stops at the shorter list. A negative brand leaves its car alone.
    for (std::size_t i = 0; i < cars.size() && i < brandIds.size(); ++i) {
        const int brand = brandIds[i];
        Transform* holder = cars[i] ? bodyHolderOf(*cars[i]) : nullptr;
        if (!holder || brand < 0 || brand >= std::ssize(brandMats))
            continue;
        for (MeshFilter* filter : holder->object().getAllInChildren<MeshFilter>(Inactive::Include)) {
            MeshRenderer* renderer = filter->object().get<MeshRenderer>();
            const int slots = filter->mesh() ? filter->mesh()->subMeshCount() : 0;
            // Fewer materials than submeshes marks a mesh whose logo slot is still empty. With 3
            // submeshes and 2 materials, the third slot gets the brand. A second run finds the
            // slots full and changes nothing.
            if (!renderer || std::ssize(renderer->materials()) >= slots)
                continue;
            std::vector<std::shared_ptr<Material>> materials = renderer->materials();
            materials.resize(slots);
            materials.back() = brandMats[brand];
            renderer->setMaterials(std::move(materials));
        }
    }
}

void wheelsHeightChange::change() {
    constexpr int wheelsSet = 4;
    const std::vector<Transform*> cars = transform().children();
    for (std::size_t k = 0; k < cars.size(); ++k) {
        Transform* wheels = cars[k]->find("Wheel Colliders");
        if (!wheels)
            continue;
        // 0 stands for "not set", so a height of exactly 0 can't be asked for. Cars without wheels
        // still use up their place in `height`.
        if (k >= height.size() || height[k] == 0) {
            Log::info("empty one");
            continue;
        }
        // The first four children at most are moved, and just in height; x and z stay.
        for (int wheel = 0; wheel < std::min(wheelsSet, wheels->childCount()); ++wheel) {
            Transform& mount = wheels->child(wheel);
            Vec3 place = mount.localPosition();
            place.y = height[k];
            mount.setLocalPosition(place);
        }
    }
}

void glassReplacer::setup() {
    const std::vector<Transform*> cars = transform().children();
    // One entry for each car, null where there is no body, so that the indices match the children.
    bodyMeshes.assign(cars.size(), nullptr);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        bodyMesh* body = cars[i]->object().getInChildren<bodyMesh>(Inactive::Include);
        bodyMeshes[i] = body;
        if (!body || !body->frontGlass || i >= deformedMeshes.size())
            continue;
        // The old glass is renamed, hidden and kept as `glassDef`; a copy with the deformed mesh
        // takes its place as the front glass.
        Object& rigidGlass = body->frontGlass->object();
        rigidGlass.name = "glass normal";
        Object& deforming = copyMesh(rigidGlass, body->transform().parent()->object(), "glass");
        const std::shared_ptr<Material> glass = body->frontGlass->material();
        deforming.require<MeshRenderer>().setMaterials({glass, glass});
        deforming.require<MeshFilter>().setMesh(deformedMeshes[i]);
        rigidGlass.setActive(false);
        body->glassDef = rigidGlass;
        body->glassDeform = deforming;
        // Changed last, because the material above is still read through the old `frontGlass`.
        body->frontGlass = deforming.require<MeshRenderer>();
    }
}

void interiorReplacer::Replace() {
    gasTank* oldTank = object().getInChildren<gasTank>(Inactive::Include);
    if (!oldTank)
        return;
    Transform& tank = oldTank->transform();
    Object& holder = Object::create("interiorHolder");
    holder.transform().setParent(tank.parent());
    holder.transform().setPose(tank.pose());
    // Walks a copy of the list, since each `setParent` takes a child away from the tank. The tank
    // follows them, so it ends up beside its former children under the new holder.
    for (Transform* child : std::vector(tank.children()))
        child->setParent(&holder.transform());
    tank.setParent(&holder.transform());

    MeshRenderer* tankMesh = tank.object().get<MeshRenderer>();
    holder.add<gasTank>().mesh = tankMesh;
    auto& interior = holder.add<interiorHolder>();
    // The tank's own renderer, if it has one, is collected too, as it now sits below the holder.
    for (MeshRenderer* renderer : holder.getAllInChildren<MeshRenderer>(Inactive::Include))
        interior.meshRenderers.emplace_back(renderer);
    // Left until the end: the tank's transform and mesh are reached through it, and the holder has
    // its own `gasTank` by now.
    oldTank->destroyNow();
}

void MaterialController::checkBodyGlassSetup() {
    const bodyMesh* body = bodyMesh::instance.get();
    Transform* holder = body && body->frontGlass ? body->frontGlass->transform().parent() : nullptr;
    if (!holder || !glassMat)
        return;
    for (MeshRenderer* renderer : holder->object().getAllInChildren<MeshRenderer>(Inactive::Include)) {
        std::vector<std::shared_ptr<Material>> materials = renderer->materials();
        // Compared by name, so a separate material with the same name is swapped for the shared
        // `glassMat`. Empty slots stay empty.
        for (std::shared_ptr<Material>& material : materials)
            if (material && material->name == glassMat->name)
                material = glassMat;
        renderer->setMaterials(std::move(materials));
    }
}

} // namespace game
