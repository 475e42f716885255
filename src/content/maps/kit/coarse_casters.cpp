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

/// Keeps a coarse copy of a mesh that something bends, for one renderer or more, and, for a copy that is drawn, the
/// look of the fine one.
class BentCopy final : public Component {
public:
    static constexpr double refresh = 0.1; ///< Seconds at least between two copies.

    BentCopy(MeshRenderer& fine, std::vector<int> slots, float cell)
        : fine_(fine), fineMesh_(fine.object().require<MeshFilter>()), slots_(std::move(slots)), cell_(cell) {
        copy();
    }

    /// Whether it copies these slots of the fine mesh in cubes of `cell`.
    bool copies(const std::vector<int>& slots, float cell) const { return slots == slots_ && cell == cell_; }

    /// Gives the copy to `coarse` too, now and whenever it is made again.
    void feed(MeshRenderer& coarse, bool drawn) {
        const Target& target = targets_.emplace_back(coarse, coarse.object().require<MeshFilter>(), drawn);
        show(target);
    }

private:
    struct Target {
        Ref<MeshRenderer> renderer;
        Ref<MeshFilter> filter;
        bool drawn; ///< Seen in view, rather than only casting a shadow.
    };

    void onLateUpdate() override {
        const Mesh* mesh = fineMesh_->mesh().get();
        if (mesh && (mesh != copied_ || mesh->version(Mesh::Vertices) != version_) &&
            Time::now() >= copiedAt_ + refresh) {
            copy();
            for (const Target& target : targets_)
                show(target);
        }
        for (const Target& target : targets_)
            if (target.drawn)
                target.renderer->tint = fine_->tint;
    }

    void copy() {
        const Mesh& mesh = *fineMesh_->mesh();
        copy_ = coarseCopy(mesh, slots_, cell_);
        copied_ = &mesh;
        version_ = mesh.version(Mesh::Vertices);
        copiedAt_ = Time::now();
    }

    void show(const Target& target) const {
        target.filter->setMesh(copy_);
        if (target.drawn)
            target.renderer->setMaterials({fine_->material(slots_.front())});
    }

    Ref<MeshRenderer> fine_;
    Ref<MeshFilter> fineMesh_;
    std::vector<int> slots_;
    float cell_; ///< Metres.
    std::vector<Target> targets_;
    std::shared_ptr<Mesh> copy_;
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
    object.add<BentCopy>(fine, std::move(solid), cell).feed(caster, false);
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
    // The shadow's copy serves, where it is as coarse: one copy for each dent, not two alike.
    BentCopy* copy = object.get<BentCopy>();
    if (!copy || !copy->copies(solid, cell))
        copy = &object.add<BentCopy>(fine, std::move(solid), cell);
    copy->feed(afar, true);
    addLevels(object, reach, fine, afar, false);
    return afar;
}

} // namespace content
