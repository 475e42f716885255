/*
 * Gathers loose triangles into mesh data and creates engine meshes from it. Polygon::Build lets
 * the subclass settle the winding through OptimizeIndexes, then copies vertices and indexes into
 * the shared MeshData, from which CreateMesh makes the mesh. BuildMesh does not fill the normals.
 */
#include "game/damage/deformers/polygon.hpp"

#include "engine/render/mesh.hpp"

#include <numeric>

namespace game {

using namespace engine;

std::shared_ptr<Mesh> MeshData::CreateMesh(bool recalculateNormals) {
    mesh = std::make_shared<Mesh>();
    mesh->name = "Polygon";
    mesh->setVertices(vertices);
    mesh->setTriangles(triangles);
    if (recalculateNormals)
        mesh->recalculateNormals();
    else
        mesh->setNormals(normals);
    mesh->setUvs(uvs);
    return mesh;
}

// The triangles vector must already hold three free entries from triangleCount on; otherwise at()
// throws and the count stays as it was.
void MeshData::addTriangle(int a, int b, int c) {
    triangles.at(triangleCount) = a;
    triangles.at(triangleCount + 1) = b;
    triangles.at(triangleCount + 2) = c;
    triangleCount += 3;
}

namespace Facetra {

// The size is read from the member, which is declared before indexes and so already owns the
// points; the parameter has been moved from by then.
Polygon::Polygon(std::vector<Vec3> points) : vertices(std::move(points)), indexes(vertices.size()) {
    std::iota(indexes.begin(), indexes.end(), 0);
}

Vec3 Polygon::GetCenterOfTriangle(int first) const {
    return (vertices.at(first) + vertices.at(first + 1) + vertices.at(first + 2)) / 3.f;
}

Vec3 Polygon::GetNormalOfTriangle(int first) const {
    const Vec3 a = vertices.at(first);
    return cross(vertices.at(first + 1) - a, vertices.at(first + 2) - a);
}

void Polygon::ReverseSurface(int first) {
    std::swap(indexes.at(first + 1), indexes.at(first + 2));
}

MeshData& Polygon::BuildMesh() {
    mesh->vertices = vertices;
    mesh->triangles = indexes;
    mesh->uvs.assign(vertices.size(), Vec2());
    return *mesh;
}

MeshData& Polygon::Build() {
    OptimizeIndexes();
    return BuildMesh();
}

// Repeated corners count once, or the centre would lean towards corners shared by many triangles:
// 0, 0, 0 and 3 on an axis give 1.5 rather than 0.75.
Vec3 Polygon3D::GetCentroid() const {
    std::vector<Vec3> distinct;
    for (const Vec3 vertex : vertices)
        if (std::ranges::find(distinct, vertex) == distinct.end())
            distinct.push_back(vertex);
    Vec3 sum{};
    for (const Vec3 vertex : distinct)
        sum += vertex;
    return distinct.empty() ? sum : sum / static_cast<float>(distinct.size());
}

void Polygon3D::OptimizeIndexes() {
    const Vec3 centroid = GetCentroid();
    // A normal that points back towards the centroid gives a negative product, and indices 0, 1, 2
    // become 0, 2, 1. One or two leftover indices are skipped.
    for (int first = 0; first + 2 < std::ssize(indexes); first += 3)
        if (dot(GetCenterOfTriangle(first) - centroid, GetNormalOfTriangle(first)) < 0)
            ReverseSurface(first);
}

} // namespace Facetra
} // namespace game
