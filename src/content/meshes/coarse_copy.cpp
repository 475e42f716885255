/*
 * Simplifies a mesh by sorting its vertices into cubes, then rebuilding the triangles between
 * cubes instead of vertices. Cubes are numbered as triangles first touch them, so vertices of
 * other sub-meshes never pull on a mean.
 */
#include "content/meshes/coarse_copy.hpp"

#include "engine/render/mesh.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace content {

using namespace engine;

std::shared_ptr<Mesh> coarseCopy(const Mesh& mesh, std::span<const int> subMeshes, float cell) {
    const std::vector<Vec3>& vertices = mesh.vertices();
    std::map<std::tuple<int, int, int>, int> cubes;
    std::vector<int> cubeOf(vertices.size(), -1);
    std::vector<Vec3> sums;
    std::vector<int> counts;
    const auto cubeFor = [&](int vertex) {
        if (cubeOf[vertex] >= 0)
            return cubeOf[vertex];
        // Floor, not a plain cast, which rounds towards zero: with 0.5 m cubes, -0.2 and 0.2 would
        // both land in cube 0.
        const Vec3 place = floor(vertices[vertex] / cell);
        const auto [found, added] =
            cubes.try_emplace({static_cast<int>(place.x), static_cast<int>(place.y), static_cast<int>(place.z)},
                              static_cast<int>(sums.size()));
        if (added) {
            sums.emplace_back(0);
            counts.push_back(0);
        }
        sums[found->second] += vertices[vertex];
        ++counts[found->second];
        return cubeOf[vertex] = found->second;
    };

    std::vector<int> triangles;
    std::set<std::array<int, 3>> seen; // Corners in order, whichever way the triangle faces.
    for (const int subMesh : subMeshes) {
        const std::span<const int> corners = mesh.triangles(subMesh);
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            const std::array<int, 3> triangle{cubeFor(corners[i]), cubeFor(corners[i + 1]), cubeFor(corners[i + 2])};
            // The sorted corners serve just as the key; the triangle itself keeps its winding. Two
            // faces back to back share a key, so the second goes.
            std::array<int, 3> sorted = triangle;
            std::ranges::sort(sorted);
            if (sorted[0] == sorted[1] || sorted[1] == sorted[2] || !seen.insert(sorted).second)
                continue;
            triangles.insert(triangles.end(), triangle.begin(), triangle.end());
        }
    }
    std::vector<Vec3> means(sums.size());
    // No count is zero, as a cube is made only when a vertex is about to join it.
    for (std::size_t i = 0; i < sums.size(); ++i)
        means[i] = sums[i] / static_cast<float>(counts[i]);

    auto copy = std::make_shared<Mesh>();
    copy->name = mesh.name + " shadow";
    copy->setVertices(means);
    copy->setTriangles(triangles);
    copy->recalculateNormals();
    return copy;
}

} // namespace content
