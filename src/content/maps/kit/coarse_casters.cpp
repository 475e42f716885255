#include "content/maps/kit/coarse_casters.hpp"

#include "content/maps/kit/scenery.hpp"
#include "content/meshes/coarse_copy.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content {

using namespace engine;

namespace {

/// Keeps a coarse copy of a mesh that something bends, and, for a copy that is drawn, the look of the fine one.
class BentCopy final : public Component {
public:
    static constexpr double refresh = 0.1; ///< Seconds at least between two copies.

    BentCopy(MeshRenderer& fine, MeshRenderer& coarse, std::vector<int> slots, float cell, bool drawn)
        : fine_(fine), coarse_(coarse), fineMesh_(fine.object().require<MeshFilter>()),
          coarseMesh_(coarse.object().require<MeshFilter>()), slots_(std::move(slots)), cell_(cell), drawn_(drawn) {
        copy();
    }

private:
    void onLateUpdate() override {
        const Mesh* mesh = fineMesh_->mesh().get();
        if (mesh && (mesh != copied_ || mesh->version(Mesh::Vertices) != version_) &&
            Time::now() >= copiedAt_ + refresh)
            copy();
        if (drawn_)
            coarse_->tint = fine_->tint;
    }

    void copy() {
        const Mesh& mesh = *fineMesh_->mesh();
        coarseMesh_->setMesh(coarseCopy(mesh, slots_, cell_));
        if (drawn_)
            coarse_->setMaterials({fine_->material(slots_.front())});
        copied_ = &mesh;
        version_ = mesh.version(Mesh::Vertices);
        copiedAt_ = Time::now();
    }

    Ref<MeshRenderer> fine_, coarse_;
    Ref<MeshFilter> fineMesh_, coarseMesh_;
    std::vector<int> slots_;
    float cell_; ///< Metres.
    bool drawn_; ///< Seen in view, rather than only casting a shadow.
    const Mesh* copied_ = nullptr;
    std::uint32_t version_ = 0;
    double copiedAt_ = 0;
};

/// The slots of the object's own mesh that are drawn opaque.
std::vector<int> solidSlots(const MeshRenderer& renderer, const Mesh& mesh) {
    std::vector<int> solid;
    for (int slot = 0; slot < mesh.subMeshCount(); ++slot)
        if (const auto surface = renderer.material(slot); surface && surface->state.blend == Blend::Opaque)
            solid.push_back(slot);
    return solid;
}

} // namespace

MeshRenderer& addShadowCaster(Object& object, MeshRenderer& fine, std::shared_ptr<Mesh> mesh) {
    MeshRenderer& caster = addMesh(object.addChild("Shadow"), std::move(mesh), Material::create());
    caster.casterDetail = Renderer::CasterDetail::Coarse;
    fine.casterDetail = Renderer::CasterDetail::Fine;
    return caster;
}

void addBentShadow(Object& object, float cell) {
    auto& fine = object.require<MeshRenderer>();
    const MeshFilter& filter = object.require<MeshFilter>();
    if (!fine.castsShadows || !filter.mesh())
        return;
    std::vector<int> solid = solidSlots(fine, *filter.mesh());
    if (solid.empty())
        return;
    MeshRenderer& caster = addShadowCaster(object, fine, nullptr);
    object.add<BentCopy>(fine, caster, std::move(solid), cell, false);
}

MeshRenderer& addBentFarLevel(Object& object, float reach, float cell) {
    auto& fine = object.require<MeshRenderer>();
    const MeshFilter& filter = object.require<MeshFilter>();
    std::vector<int> solid = filter.mesh() ? solidSlots(fine, *filter.mesh()) : std::vector<int>{};
    if (solid.size() != 1)
        throw std::invalid_argument("Only a thing of one opaque material has a bent far level: " + object.name);
    MeshRenderer& afar = addMesh(object.addChild("Afar"), nullptr, fine.material(solid.front()));
    afar.castsShadows = fine.castsShadows;
    afar.receivesShadows = fine.receivesShadows;
    afar.casterDetail = fine.casterDetail;
    object.add<BentCopy>(fine, afar, std::move(solid), cell, true);
    addLevels(object, reach, fine, afar, false);
    return afar;
}

} // namespace content
