/*
 * Finds the mesh that an object draws, and bends it by blend shapes where weights have been set.
 * `drawnMesh` takes the mesh from the object's `MeshFilter`; without a `Blending` it passes that
 * on as it is, otherwise `blended` keeps a changed copy and leaves the shared source alone.
 * `bounds` and `geometry` both go through `drawnMesh`, so the box fits the blended shape.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/object.hpp"

namespace engine {
namespace {

constexpr float fullWeight = 100;

void addOffsets(std::vector<Vec3>& values, const std::vector<Vec3>& offsets, float share) {
    // Offsets are skipped when empty, as normal offsets may be, or when the mesh's vertex count
    // has changed since the shape was added.
    if (share == 0 || offsets.size() != values.size())
        return;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] += offsets[i] * share;
}

} // namespace

const std::shared_ptr<Mesh>& MeshFilter::ownMesh() {
    // The null test matters: with no mesh and no copy both sides of the comparison are null and
    // would count as equal. The copy is held weakly, so assigning another mesh lets it go.
    if (!mesh_ || ownCopy_.lock() != mesh_)
        ownCopy_ = mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    return mesh_;
}

float MeshRenderer::blendWeight(int shape) const {
    return blending_ && shape >= 0 && shape < std::ssize(blending_->weights) ? blending_->weights[shape] : 0;
}

void MeshRenderer::setBlendWeight(int shape, float weight) {
    // Setting 0 on a shape that has no weight ends here, so such a renderer never gets a
    // `Blending` and its copy of the mesh.
    if (weight == blendWeight(shape))
        return;
    if (!blending_)
        blending_ = std::make_unique<Blending>();
    if (shape >= std::ssize(blending_->weights))
        blending_->weights.resize(shape + 1);
    // A negative shape gets past the resize, and `at` throws for it.
    blending_->weights.at(shape) = weight;
    blending_->weightsChanged = true;
}

const Mesh* MeshRenderer::drawnMesh() const {
    if (!filter_)
        filter_ = object().get<MeshFilter>();
    const Mesh* mesh = filter_ ? filter_->mesh().get() : nullptr;
    return mesh && blending_ ? &blended(*mesh) : mesh;
}

const Mesh& MeshRenderer::blended(const Mesh& source) const {
    Blending& blending = *blending_;
    // The token is held weakly, so a source that has been destroyed no longer matches. A changed
    // source is copied whole; new weights alone rewrite just vertices and normals.
    if (blending.source.lock() != source.identity().token() || blending.sourceVersion != source.version()) {
        blending.result = source;
        blending.source = source.identity().token();
        blending.sourceVersion = source.version();
    } else if (!blending.weightsChanged) {
        return blending.result;
    }
    blending.weightsChanged = false;
    // Starts from the source each time, or the offsets of earlier weights would pile up. A weight
    // of 50 then adds half of each offset.
    std::vector<Vec3>& vertices = blending.result.editVertices() = source.vertices();
    std::vector<Vec3>& normals = blending.result.editNormals() = source.normals();
    for (int shape = 0; shape < std::ssize(source.blendShapes()); ++shape) {
        addOffsets(vertices, source.blendShapes()[shape].vertexOffsets, blendWeight(shape) / fullWeight);
        addOffsets(normals, source.blendShapes()[shape].normalOffsets, blendWeight(shape) / fullWeight);
    }
    return blending.result;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = drawnMesh();
    return (mesh ? mesh->bounds() : Bounds()).transformed(transform().drawnMatrix());
}

Renderer::Geometry MeshRenderer::geometry(const View&) {
    return {drawnMesh(), transform().drawnMatrix()};
}

MeshRenderer& addMesh(Object& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    // The single material lands in slot 0, for sub-mesh 0.
    return addMesh(object, std::move(mesh), std::vector{std::move(material)});
}

MeshRenderer& addMesh(Object& object, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials) {
    object.add<MeshFilter>(std::move(mesh));
    MeshRenderer& renderer = object.add<MeshRenderer>();
    renderer.setMaterials(std::move(materials));
    return renderer;
}

} // namespace engine
