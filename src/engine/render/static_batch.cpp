/*
 * Replaces many mesh renderers by fewer merged ones. `batchStatic` appends each suitable mesh, in
 * the root's space, to the batch of its `BatchKind` and disables its renderer; then it folds plain
 * batches into levels of detail, makes a child object for each batch that is left and groups those
 * with levels. From there on the list of batches and the list of new renderers run in parallel, so
 * folding, which removes batches, has to come before the renderers are made.
 */
#include "engine/render/static_batch.hpp"

#include "engine/core/object.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <algorithm>

namespace engine {
namespace {

/// All that renderers must share to be drawn as one.
struct BatchKind {
    // Compared by pointer: two equal copies of a material make two batches.
    std::shared_ptr<Material> material;
    Vec2i cell;
    int layer = 0;
    bool castsShadows = true;
    Renderer::CasterDetail casterDetail = Renderer::CasterDetail::Any;
    bool receivesShadows = true;
    bool usesReflections = true;
    int sortingOrder = 0;
    std::vector<float> reaches; ///< Of the levels of detail that it belongs to, if any.
    std::uint32_t levels = 0;   ///< Those of the levels that it is part of.

    bool operator==(const BatchKind&) const = default;
    // Whether the two differ at most in their levels of detail; the cell must be the same as well.
    bool drawsLike(const BatchKind& other) const {
        BatchKind plain = other;
        plain.reaches = reaches;
        plain.levels = levels;
        return plain == *this;
    }
};

struct Batch {
    BatchKind kind;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

/// Levels of detail can be merged when they stand for the same distances whatever they belong to.
bool canMergeLevels(const MeshRenderer& renderer) {
    // A group that is disabled or has a forced level keeps its renderers, as the merged group is
    // built from distances alone.
    const LodGroup* group = renderer.lodGroup();
    return !group || (group->mergeable && group->isEnabled() && !group->forcedLevel);
}

bool canBatch(const MeshRenderer& renderer) {
    const Mesh* mesh = renderer.drawnMesh();
    // An empty slot is no obstacle, but one blended material keeps the whole renderer out, its
    // opaque slots too.
    const auto isBlended = [](const auto& material) { return material && material->state.blend != Blend::Opaque; };
    return renderer.isEnabled() && canMergeLevels(renderer) && mesh && mesh->triangleCount() > 0 && mesh->isValid() &&
           mesh->blendShapes().empty() && std::ranges::none_of(renderer.materials(), isBlended);
}

// Works the tint into the vertex colours, which is why `BatchKind` has none and differently tinted
// things share a batch. Vertices that have no colour yet get white first, so those before
// `firstVertex` look as they did.
void tintFrom(Mesh& mesh, int firstVertex, Color tint) {
    std::vector<Color32>& colors = mesh.editColors();
    colors.resize(mesh.vertexCount(), Color32::from(Color::white));
    for (Color32& color : std::span(colors).subspan(firstVertex))
        color = Color32::from(color.toColor() * tint);
}

void merge(const MeshRenderer& renderer, const Transform& root, float cellSize, std::vector<Batch>& batches) {
    const Mesh& mesh = *renderer.drawnMesh();
    // Cells go by the middle of the bounds in the world, rounded down: with cells of 80, x = -10
    // and z = 170 give (-1, 2). Rounding towards zero would make the cells around 0 twice as wide.
    // The size must not be 0.
    const Vec3 place = renderer.bounds().center() / cellSize;
    // From the mesh to the world and on into the root, whose child will draw the result.
    const Mat4 matrix = root.worldToLocal() * renderer.transform().localToWorld();
    const LodGroup* group = renderer.lodGroup();
    for (int slot = 0; slot < std::ssize(renderer.materials()); ++slot) {
        if (!renderer.material(slot))
            continue;
        const BatchKind kind{.material = renderer.material(slot),
                             .cell = {floorToInt(place.x), floorToInt(place.z)},
                             .layer = renderer.object().layer(),
                             .castsShadows = renderer.castsShadows,
                             .casterDetail = renderer.casterDetail,
                             .receivesShadows = renderer.receivesShadows,
                             .usesReflections = renderer.usesReflections,
                             .sortingOrder = renderer.sortingOrder,
                             .reaches = group ? group->reaches() : std::vector<float>{},
                             .levels = group ? renderer.lodLevels() : 0};
        const auto found = std::ranges::find(batches, kind, &Batch::kind);
        Mesh& merged = *(found != batches.end() ? *found : batches.emplace_back(kind)).mesh;
        // Taken before the append, so that the tint reaches only the new vertices.
        const int firstVertex = merged.vertexCount();
        // Each slot may land in another batch. Three materials on two sub-meshes take sub-meshes
        // 0, 1 and 1.
        merged.append(mesh, std::min(slot, mesh.subMeshCount() - 1), matrix);
        if (renderer.tint != Color::white)
            tintFrom(merged, firstVertex, renderer.tint);
    }
}

/// What has no levels of detail is drawn with those of its cell, which costs no draw calls of its own, where they show
/// a batch of its kind at every distance, once.
void foldIntoLevels(std::vector<Batch>& batches) {
    std::erase_if(batches, [&](const Batch& plain) {
        if (!plain.kind.reaches.empty())
            return false;
        std::vector<Batch*> levels;
        // Levels that end at a finite distance do not qualify, or the plain things would vanish
        // beyond it.
        for (Batch& batch : batches)
            if (!batch.kind.reaches.empty() && std::isinf(batch.kind.reaches.back()) &&
                plain.kind.drawsLike(batch.kind))
                levels.push_back(&batch);
        if (levels.empty())
            return false;
        const std::vector<float>& reaches = levels.front()->kind.reaches;
        std::uint32_t covered = 0;
        // Two sets of distances or overlapping masks rule the fold out: masks 1 and 3 would both
        // draw the plain mesh at level 0.
        for (const Batch* batch : levels) {
            if (batch->kind.reaches != reaches || (covered & batch->kind.levels) != 0)
                return false;
            covered |= batch->kind.levels;
        }
        // With three reaches the masks must add up to 7; a gap would hide the plain things at that
        // level.
        if (covered != (1u << reaches.size()) - 1)
            return false;
        // Both meshes are in the root's space already, hence the identity matrix.
        for (Batch* batch : levels)
            batch->mesh->append(*plain.mesh, 0, Mat4(1));
        return true;
    });
}

/// One group for the levels of detail of each cell, which measures distances to the nearest of what it shows.
void groupLevels(Object& root, const std::vector<Batch>& batches, const std::vector<MeshRenderer*>& renderers) {
    // Batches of one cell share a group only if their reaches are equal too.
    std::vector<std::pair<Vec2i, std::vector<float>>> groups;
    for (const Batch& batch : batches)
        if (!batch.kind.reaches.empty() &&
            std::ranges::find(groups, std::pair(batch.kind.cell, batch.kind.reaches)) == groups.end())
            groups.emplace_back(batch.kind.cell, batch.kind.reaches);
    for (const auto& [cell, reaches] : groups) {
        std::vector<MeshRenderer*> members;
        for (std::size_t i = 0; i < batches.size(); ++i)
            if (batches[i].kind.cell == cell && batches[i].kind.reaches == reaches)
                members.push_back(renderers[i]);
        // There is at least one member, since each pair was taken from a batch.
        Bounds region = members.front()->bounds();
        for (const MeshRenderer* member : members)
            region.include(member->bounds());

        Object& holder = root.addChild("Levels of detail");
        holder.transform().setPosition(region.center());
        auto& group = holder.add<LodGroup>();
        // Centred on zero, as the holder itself stands at the middle.
        group.region = Bounds::fromCenter({}, region.size());
        // A batch with mask 5 is listed at levels 0 and 2. A level without batches is still added,
        // so that those after it keep their number.
        for (int level = 0; level < std::ssize(reaches); ++level) {
            std::vector<Renderer*> shown;
            for (std::size_t i = 0; i < batches.size(); ++i)
                if (batches[i].kind.cell == cell && batches[i].kind.reaches == reaches &&
                    batches[i].kind.levels >> level & 1)
                    shown.push_back(renderers[i]);
            group.addLevel(reaches[level], shown);
        }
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
    foldIntoLevels(batches);
    std::vector<MeshRenderer*> merged;
    for (const auto& [kind, mesh] : batches) {
        Object& object = root.addChild("Batch");
        object.setLayer(kind.layer);
        // The tint stays at its default, as `merge` has put it into the vertices.
        MeshRenderer& renderer = addMesh(object, mesh, kind.material);
        renderer.castsShadows = kind.castsShadows;
        renderer.casterDetail = kind.casterDetail;
        renderer.receivesShadows = kind.receivesShadows;
        renderer.usesReflections = kind.usesReflections;
        renderer.sortingOrder = kind.sortingOrder;
        merged.push_back(&renderer);
    }
    groupLevels(root, batches, merged);
}

} // namespace engine
