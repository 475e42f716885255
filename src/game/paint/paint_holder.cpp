/*
 * Sorts a car's renderers into body paint, rims and tyres, then joins the painted sub-meshes into
 * one collider and announces that mesh. Both steps run on creation, in that order, because the
 * collider is built from the parts found first. The part and slot lists run in parallel, and
 * setMainMat later walks them to swap the paint.
 */
#include "game/paint/paint_holder.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace game {
namespace {

using namespace engine;

constexpr int wheelsWithSharedRim = 4;

// Matches the text anywhere in the name and minds the case: RimLeft counts as a Rim, Trim does
// not.
bool named(const Object& object, std::string_view part) {
    return object.name.find(part) != std::string::npos;
}

} // namespace

void paintHolder::onCreate() {
    FindPaintParts();
    CreateCombinedMeshCollider();
}

void paintHolder::FindPaintParts() {
    for (MeshRenderer* renderer : object().getAllInChildren<MeshRenderer>(Inactive::Include)) {
        const int slots = static_cast<int>(renderer->materials().size());
        // A renderer with paint in two slots is listed twice, once for each slot.
        for (int slot = 0; slot < slots; ++slot)
            if (bodyPaint && renderer->material(slot) == bodyPaint) {
                paintParts.push_back(*renderer);
                paintPartsId.push_back(slot);
            }
        auto* filter = renderer->object().get<MeshFilter>();
        for (int slot = 0; slot < slots && filter; ++slot) {
            if (named(renderer->object(), "Rim")) {
                filterRims.push_back(*filter);
                paintRims.push_back(*renderer);
            }
            if (named(renderer->object(), "Rubber")) {
                filterTires.push_back(*filter);
                paintTires.push_back(*renderer);
            }
        }
    }
    if (paintRims.empty())
        return;
    // A copy, so changing the rims' material leaves the one they came with untouched.
    rimMat = paintRims.front()->material()->copy();
    for (std::size_t rim = 0; rim < paintRims.size() && rim < wheelsWithSharedRim; ++rim)
        paintRims[rim]->setMaterial(rimMat);
}

void paintHolder::CreateCombinedMeshCollider() {
    Object& holder = object().addChild("CombinedMeshCollider");
    holder.transform().setLocalPose({});
    holder.transform().setLocalScale(Vec3(1));
    auto combined = std::make_shared<Mesh>();
    combined->name = "Combined paint";
    for (std::size_t part = 0; part < paintParts.size(); ++part) {
        if (!paintParts[part])
            continue;
        const auto* filter = paintParts[part]->object().get<MeshFilter>();
        const std::shared_ptr<Mesh> mesh = filter ? filter->mesh() : nullptr;
        // A renderer can have more materials than its mesh has sub-meshes: slot 2 of a mesh with
        // two has no geometry to add.
        if (mesh && paintPartsId[part] < mesh->subMeshCount())
            combined->append(*mesh, paintPartsId[part], paintParts[part]->transform().localToWorld());
    }
    holder.add<MeshCollider>(combined);
    // Raised during creation, so a listener must subscribe before the car is instantiated.
    OnCreateMesh.raise(combined);
}

void paintHolder::setMainMat(const std::shared_ptr<Material>& material) {
    for (std::size_t part = 0; part < paintParts.size(); ++part) {
        if (!paintParts[part])
            continue;
        // Read again for each entry, so a renderer listed twice keeps the slot replaced on the
        // earlier pass.
        std::vector<std::shared_ptr<Material>> materials = paintParts[part]->materials();
        materials.at(paintPartsId[part]) = material;
        paintParts[part]->setMaterials(std::move(materials));
    }
}

} // namespace game
