/*
 * Gives a car part a child with a simplified mesh as its coarse shadow caster and leaves the part
 * itself as the fine one. The child is skinned to the same nodes with the same weights and joins
 * the skinner's followers, so its shadow can follow dents.
 */
#include "content/cars/coarse_shadow.hpp"

#include "content/meshes/coarse_copy.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/softbody/skinning/fast_node.hpp"

namespace content {

using namespace engine;
using namespace game;

void addCoarseShadow(Object& part, fastNode& skinner, const std::vector<Ref<Transform>>& nodes) {
    // A contact shadow's texel is about 8 cm.
    constexpr float cell = 0.16f;
    auto* fine = part.get<MeshRenderer>();
    if (!fine || !fine->castsShadows || !fine->drawnMesh())
        return;
    const Mesh& mesh = *fine->drawnMesh();
    std::vector<int> solid;
    for (int slot = 0; slot < mesh.subMeshCount(); ++slot)
        if (const auto surface = fine->material(slot); surface && surface->state.blend == Blend::Opaque)
            solid.push_back(slot);
    // Slots without an opaque material are left out, so a part made only of glass gets no child.
    if (solid.empty())
        return;

    Object& standIn = part.addChild("Shadow");
    MeshRenderer& caster = addMesh(standIn, coarseCopy(mesh, solid, cell), Material::create());
    caster.casterDetail = Renderer::CasterDetail::Coarse;
    fine->casterDetail = Renderer::CasterDetail::Fine;
    fastNode& follower = standIn.add<fastNode>();
    follower.mob = skinner.mob;
    follower.noAttachFromChildren = true;
    follower.controlPoints = nodes;
    follower.manualWeight = true;
    follower.weight = skinner.weight;
    follower.weightMin = skinner.weightMin;
    skinner.followers.push_back(follower);
}

} // namespace content
