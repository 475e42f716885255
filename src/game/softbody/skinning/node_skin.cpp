/*
 * Moves each vertex by a weighted sum of node displacements. The constructor does the costly work
 * once: it weighs every vertex against every node and packs the shares worth keeping into one flat
 * list. `bend` then walks that list and fills `vertices_` without touching a mesh. Call
 * `writeVertices` before `writeNormals`, because the latter recalculates from the shape that the
 * mesh then holds.
 */
#include "game/softbody/skinning/node_skin.hpp"

#include "engine/render/mesh.hpp"

namespace game {
namespace {

using namespace engine;

constexpr float nearestDistance = 0.001f; // m, added so that a vertex on a node does not divide by zero.

float pullAt(float distance, float falloff) {
    const float inverse = 1 / (distance + nearestDistance);
    // For the usual falloffs `pow` would be most of the cost of loading a car.
    if (falloff == 4 || falloff == 5)
        return square(square(inverse)) * (falloff == 5 ? inverse : 1);
    return std::pow(inverse, falloff);
}

} // namespace

NodeSkin::NodeSkin(const Mesh& mesh, std::span<const Vec3> nodes, float falloff, float smallestShare)
    : restNodes_(nodes.begin(), nodes.end()), restVertices_(mesh.vertices()), authoredNormals_(mesh.normals()),
      displacements_(nodes.size()), vertices_(restVertices_) {
    Mesh faceted = mesh;
    faceted.recalculateNormals();
    restFaceNormals_ = faceted.normals();
    // With this fallback the sum in `writeNormals` comes down to the recalculated normal alone.
    if (authoredNormals_.size() != restVertices_.size())
        authoredNormals_ = restFaceNormals_;

    std::vector<float> pulls(nodes.size());
    for (const Vec3 vertex : restVertices_) {
        float total = 0;
        for (std::size_t node = 0; node < nodes.size(); ++node)
            total += pulls[node] = pullAt(distance(vertex, nodes[node]), falloff);
        // With pulls of 8, 1 and 1 and a `smallestShare` of 0.1 the total is 10, and neither 1
        // exceeds 1: the vertex keeps a single share of 0.8.
        for (int node = 0; node < std::ssize(nodes); ++node)
            if (pulls[node] > smallestShare * total)
                influences_.push_back({node, pulls[node] / total});
        influenceEnds_.push_back(static_cast<int>(influences_.size()));
    }
}

void NodeSkin::bend(std::span<const Vec3> nodes, float gain) {
    for (std::size_t node = 0; node < displacements_.size(); ++node)
        displacements_[node] = (nodes[node] - restNodes_[node]) * gain;
    // Runs on through all the vertices. With ends of 2, 2 and 5, vertex 0 takes influences 0 and
    // 1, vertex 1 takes none and stays at rest, and vertex 2 takes 2 to 4.
    int next = 0;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        Vec3 offset;
        for (; next < influenceEnds_[i]; ++next)
            offset += displacements_[influences_[next].node] * influences_[next].share;
        vertices_[i] = restVertices_[i] + offset;
    }
}

void NodeSkin::writeVertices(Mesh& mesh) const {
    mesh.setVertices(vertices_);
}

void NodeSkin::writeNormals(Mesh& mesh) const {
    mesh.recalculateNormals();
    std::vector<Vec3>& normals = mesh.editNormals();
    // Where the sum has no direction, the recalculated normal stays.
    for (std::size_t i = 0; i < normals.size(); ++i)
        if (const Vec3 turned = normalized(authoredNormals_[i] + (normals[i] - restFaceNormals_[i])); turned != Vec3(0))
            normals[i] = turned;
}

void NodeSkin::restore(Mesh& mesh) {
    vertices_ = restVertices_;
    mesh.setVertices(restVertices_);
    mesh.setNormals(authoredNormals_);
}

} // namespace game
