#include "content/maps/kit/coarse_casters.hpp"

#include "content/meshes/coarse_copy.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content {

using namespace engine;

namespace {

/// Keeps a coarse copy of a mesh that something bends.
class BentShadow final : public Component {
public:
    static constexpr double refresh = 0.1; ///< Seconds at least between two copies.

    BentShadow(MeshFilter& fine, MeshFilter& coarse, std::vector<int> slots, float cell)
        : fine_(fine), coarse_(coarse), slots_(std::move(slots)), cell_(cell) {
        copy();
    }

private:
    void onLateUpdate() override {
        const Mesh* mesh = fine_->mesh().get();
        if (mesh && (mesh != copied_ || mesh->version(Mesh::Vertices) != version_) &&
            Time::now() >= copiedAt_ + refresh)
            copy();
    }

    void copy() {
        const Mesh& mesh = *fine_->mesh();
        coarse_->setMesh(coarseCopy(mesh, slots_, cell_));
        copied_ = &mesh;
        version_ = mesh.version(Mesh::Vertices);
        copiedAt_ = Time::now();
    }

    Ref<MeshFilter> fine_, coarse_;
    std::vector<int> slots_;
    float cell_; ///< Metres.
    const Mesh* copied_ = nullptr;
    std::uint32_t version_ = 0;
    double copiedAt_ = 0;
};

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
    std::vector<int> solid;
    for (int slot = 0; slot < filter.mesh()->subMeshCount(); ++slot)
        if (const auto surface = fine.material(slot); surface && surface->state.blend == Blend::Opaque)
            solid.push_back(slot);
    if (solid.empty())
        return;
    MeshRenderer& caster = addShadowCaster(object, fine, nullptr);
    object.add<BentShadow>(object.require<MeshFilter>(), caster.object().require<MeshFilter>(), std::move(solid), cell);
}

} // namespace content
