#include "engine/render/static_batch.hpp"

#include "engine/core/object.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <algorithm>

namespace engine {
namespace {

/// All that renderers must share to be drawn as one.
struct BatchKind {
    std::shared_ptr<Material> material;
    Vec2i cell;
    int layer = 0;
    bool castsShadows = true;
    bool receivesShadows = true;
    bool usesReflections = true;
    int sortingOrder = 0;

    bool operator==(const BatchKind&) const = default;
};

struct Batch {
    BatchKind kind;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

bool canBatch(const MeshRenderer& renderer) {
    const Mesh* mesh = renderer.drawnMesh();
    const auto isBlended = [](const auto& material) { return material && material->state.blend != Blend::Opaque; };
    return renderer.isEnabled() && !renderer.hasLevelsOfDetail() && mesh && mesh->triangleCount() > 0 &&
           mesh->isValid() && mesh->blendShapes().empty() && std::ranges::none_of(renderer.materials(), isBlended);
}

void tintFrom(Mesh& mesh, int firstVertex, Color tint) {
    std::vector<Color32>& colors = mesh.editColors();
    colors.resize(mesh.vertexCount(), Color32::from(Color::white));
    for (Color32& color : std::span(colors).subspan(firstVertex))
        color = Color32::from(color.toColor() * tint);
}

void merge(const MeshRenderer& renderer, const Transform& root, float cellSize, std::vector<Batch>& batches) {
    const Mesh& mesh = *renderer.drawnMesh();
    const Vec3 place = renderer.bounds().center() / cellSize;
    const Mat4 matrix = root.worldToLocal() * renderer.transform().localToWorld();
    for (int slot = 0; slot < std::ssize(renderer.materials()); ++slot) {
        if (!renderer.material(slot))
            continue;
        const BatchKind kind{renderer.material(slot),   {floorToInt(place.x), floorToInt(place.z)},
                             renderer.object().layer(), renderer.castsShadows,
                             renderer.receivesShadows,  renderer.usesReflections,
                             renderer.sortingOrder};
        const auto found = std::ranges::find(batches, kind, &Batch::kind);
        Mesh& merged = *(found != batches.end() ? *found : batches.emplace_back(kind)).mesh;
        const int firstVertex = merged.vertexCount();
        merged.append(mesh, std::min(slot, mesh.subMeshCount() - 1), matrix);
        if (renderer.tint != Color::white)
            tintFrom(merged, firstVertex, renderer.tint);
    }
}

} // namespace

void batchStatic(Object& root, float cellSize) {
    std::vector<Batch> batches;
    for (MeshRenderer* renderer : root.getAllInChildren<MeshRenderer>()) {
        if (!canBatch(*renderer))
            continue;
        merge(*renderer, root.transform(), cellSize, batches);
        renderer->setEnabled(false);
    }
    for (const auto& [kind, mesh] : batches) {
        Object& object = root.addChild("Batch");
        object.setLayer(kind.layer);
        MeshRenderer& renderer = addMesh(object, mesh, kind.material);
        renderer.castsShadows = kind.castsShadows;
        renderer.receivesShadows = kind.receivesShadows;
        renderer.usesReflections = kind.usesReflections;
        renderer.sortingOrder = kind.sortingOrder;
    }
}

} // namespace engine
