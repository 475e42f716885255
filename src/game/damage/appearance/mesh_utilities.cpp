/*
 * Cuts single sub-meshes out of meshes and merges the meshes of an object's tree into one.
 * GetSubmesh copies the vertices it needs through Vertices, which keeps the streams in step, and
 * fastCombine uses it on pieces of which one sub-mesh counts. fastCombine places the pieces in
 * world space and sets no materials, while MeshCombiner works in its object's own space and keeps
 * a slot for each material.
 */
#include "game/damage/appearance/mesh_utilities.hpp"

#include "engine/core/log.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <unordered_map>

namespace game {
namespace {

using namespace engine;

// A stream that the source lacks is empty and gains nothing, so it stays absent in the result
// instead of being filled with made-up values.
template <class T>
void Copy(std::vector<T>& aDest, const std::vector<T>& aSource, int aIndex) {
    if (aIndex < std::ssize(aSource))
        aDest.push_back(aSource[aIndex]);
}

} // namespace

MeshExtension::Vertices::Vertices(const Mesh& aMesh)
    : verts(aMesh.vertices()), uv1(aMesh.uvs()), normals(aMesh.normals()), tangents(aMesh.tangents()),
      colors(aMesh.colors()) {}

// Vertices must come from sources with the same streams, or the optional ones would fall out of
// step with verts.
int MeshExtension::Vertices::Add(const Vertices& aOther, int aIndex) {
    verts.push_back(aOther.verts.at(aIndex));
    Copy(uv1, aOther.uv1, aIndex);
    Copy(normals, aOther.normals, aIndex);
    Copy(tangents, aOther.tangents, aIndex);
    Copy(colors, aOther.colors, aIndex);
    return static_cast<int>(verts.size()) - 1;
}

void MeshExtension::Vertices::AssignTo(Mesh& aTarget) const {
    aTarget.setVertices(verts);
    aTarget.setUvs(uv1);
    aTarget.setNormals(normals);
    aTarget.setTangents(tangents);
    aTarget.setColors(colors);
}

std::shared_ptr<Mesh> MeshExtension::GetSubmesh(const Mesh& aMesh, int aSubMeshIndex) {
    if (aSubMeshIndex < 0 || aSubMeshIndex >= aMesh.subMeshCount())
        return nullptr;
    const Vertices source(aMesh);
    Vertices used;
    // From old vertex index to new. Triangles 7 9 8 and 8 9 4 become 0 1 2 and 2 1 3, with four
    // vertices kept.
    std::unordered_map<int, int> newIndices;
    std::vector<int> triangles;
    for (const int index : aMesh.triangles(aSubMeshIndex)) {
        // A new entry holds 0 only until Add returns the real index; a vertex met before reuses
        // its entry and is not copied again.
        const auto [entry, isNew] = newIndices.try_emplace(index);
        if (isNew)
            entry->second = used.Add(source, index);
        triangles.push_back(entry->second);
    }
    auto mesh = std::make_shared<Mesh>();
    used.AssignTo(*mesh);
    mesh->setTriangles(triangles);
    return mesh;
}

void fastCombine::onStart() {
    const std::vector<MeshFilter*> pieces = object().getAllInChildren<MeshFilter>();
    auto combined = std::make_shared<Mesh>();
    // The index also counts pieces without a mesh, so the two lists must leave a place for them.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        MeshFilter& piece = *pieces[i];
        // The cut replaces the piece's own mesh. An index that names no sub-mesh gives null, and
        // the piece then adds nothing, which is why the loop below tests the mesh again.
        if (piece.mesh() && i < extractSubmesh.size() && i < idExtractSubmesh.size() && extractSubmesh[i])
            piece.setMesh(MeshExtension::GetSubmesh(*piece.mesh(), idExtractSubmesh[i]));
        for (int subMesh = 0; piece.mesh() && subMesh < piece.mesh()->subMeshCount(); ++subMesh)
            combined->append(*piece.mesh(), subMesh, piece.transform().localToWorld());
        // The object itself stays active even when it is one of the pieces, as it has to show the
        // result.
        if (&piece.object() != &object())
            piece.object().setActive(false);
    }
    object().getOrAdd<MeshFilter>().setMesh(std::move(combined));
}

void MeshCombiner::Combine() {
    std::vector<std::shared_ptr<Material>> materials;
    auto combined = std::make_shared<Mesh>();
    for (const MeshFilter* piece : object().getAllInChildren<MeshFilter>()) {
        const MeshRenderer* renderer = piece->object().get<MeshRenderer>();
        if (!renderer) {
            Log::error("MeshFilter does not have a coresponding MeshRenderer.");
            continue;
        }
        // From the piece's space to the world, then into this object's, so the merged mesh moves
        // with the object.
        const Mat4 matrix = transform().worldToLocal() * piece->transform().localToWorld();
        for (int subMesh = 0; piece->mesh() && subMesh < piece->mesh()->subMeshCount(); ++subMesh) {
            const std::shared_ptr<Material> material = renderer->material(subMesh);
            // A material not yet listed gives a slot equal to the list's size, which is the index
            // it gets when added: with two listed, a third gets slot 2. Materials are compared by
            // pointer, so equal copies get separate slots.
            const auto slot = static_cast<int>(std::ranges::find(materials, material) - materials.begin());
            if (slot == std::ssize(materials))
                materials.push_back(material);
            combined->append(*piece->mesh(), subMesh, matrix, slot);
        }
    }
    object().getOrAdd<MeshFilter>().setMesh(std::move(combined));
    object().getOrAdd<MeshRenderer>().setMaterials(std::move(materials));
}

} // namespace game
