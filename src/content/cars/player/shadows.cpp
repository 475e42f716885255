#include "content/cars/player/player_car.hpp"
#include "content/meshes/coarse_copy.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/skinning/fast_node.hpp"

namespace content {

using namespace engine;
using namespace game;

void addCoarseShadows(const PlayerCar& car) {
    // A contact shadow's texel is about 8 cm.
    constexpr float cell = 0.16f;
    const auto material = Material::create();
    for (SimulateCloth* net : car.parts.getAllInChildren<SimulateCloth>(Inactive::Include)) {
        auto* fine = net->object().get<MeshRenderer>();
        if (!fine || !fine->castsShadows || !net->nodeController)
            continue;
        const Mesh& mesh = *net->object().require<MeshFilter>().mesh();
        std::vector<int> solid;
        for (int slot = 0; slot < mesh.subMeshCount(); ++slot)
            if (const auto surface = fine->material(slot); surface && surface->state.blend == Blend::Opaque)
                solid.push_back(slot);
        if (solid.empty())
            continue;

        Object& standIn = net->object().addChild("Shadow");
        MeshRenderer& caster = addMesh(standIn, coarseCopy(mesh, solid, cell), material);
        caster.casterDetail = Renderer::CasterDetail::Coarse;
        fine->casterDetail = Renderer::CasterDetail::Fine;
        // It bends with the panel, on the panel's nodes.
        const fastNode& leader = *net->nodeController;
        fastNode& skinner = standIn.add<fastNode>();
        skinner.noAttachFromChildren = true;
        skinner.controlPoints = net->controlPoints;
        skinner.manualWeight = true;
        skinner.weight = leader.weight;
        skinner.weightMin = leader.weightMin;
        net->nodeController->followers.push_back(skinner);
    }
}

} // namespace content
