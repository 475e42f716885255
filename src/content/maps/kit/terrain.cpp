/*
 * Holds the land as heights on a grid that is fine in the middle and coarser outwards, and turns
 * it into tiles to draw and drive on. The constructor fills in the raw heights, `makeRoomFor` then
 * presses the land down round paving, and `addTo` builds the meshes from what the nodes hold at
 * that moment, so it has to come last. `level` blends from the present height, so where pavings
 * lie close together the order of the calls can matter. A `Vec2` of the ground keeps the world's z
 * in its y.
 */
#include "content/maps/kit/terrain.hpp"

#include "content/cars/driving_assets.hpp"
#include "content/maps/kit/roads.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content {

using namespace engine;

namespace {

constexpr int tileCells = 32;
constexpr float cellGrowth = 1.2f;
constexpr float blendWidth = 55; // Metres over which levelled land returns to its own height.
/// Metres beyond which a tile is drawn with every other grid line. Its edges keep every point, so that it meets a finer
/// neighbour without a crack.
constexpr float detailReach = 700;

// Starts at the detailed area's lower edge and works outwards, then turns the list round and goes
// up from that same edge. With 5 m cells and a detailed area from 0 to 12, the upward lines are 0,
// 5, 10, 15, 21, 28.2 and so on. The last line may lie past the extent.
std::vector<float> gridLines(const Terrain::Layout& layout, int axis) {
    std::vector<float> lines{layout.detailed.min[axis]};
    for (float cell = layout.fineCell; lines.back() > layout.extent.min[axis];) {
        cell = std::min(cell * cellGrowth, layout.coarseCell);
        lines.push_back(lines.back() - cell);
    }
    std::ranges::reverse(lines);
    for (float cell = layout.fineCell; lines.back() < layout.extent.max[axis];) {
        if (lines.back() >= layout.detailed.max[axis])
            cell = std::min(cell * cellGrowth, layout.coarseCell);
        lines.push_back(lines.back() + cell);
    }
    return lines;
}

int cellOf(const std::vector<float>& lines, float coordinate) {
    return std::upper_bound(lines.begin() + 1, lines.end() - 1, coordinate) - lines.begin() - 1;
}

} // namespace

Terrain::Terrain(const Layout& layout, FunctionRef<float(Vec2)> height)
    : fineCell_(layout.fineCell), xs_(gridLines(layout, 0)), zs_(gridLines(layout, 1)),
      nodes_(xs_.size() * zs_.size()) {
    forEachNode([&](Vec2 ground, Node& node) { node.height = height(ground); });
}

// Nodes lie in rows of x, one row for each z, and this walk has to keep to that order.
void Terrain::forEachNode(FunctionRef<void(Vec2, Node&)> visit) {
    auto node = nodes_.begin();
    for (const float z : zs_)
        for (const float x : xs_)
            visit({x, z}, *node++);
}

// `gap` is the distance from the paving's edge, negative inside it. With 4 m cells the land is
// flat up to 6 m, half way back at 33.5 m and at its own height from 61 m. The 1.5 covers a cell's
// diagonal of 1.41, but only where cells are `fineCell` wide, so paving belongs in the detailed
// area.
void Terrain::level(Node& node, float gap, float pavedHeight) const {
    // Every corner of a cell that the paving touches must be down, or the cell would show through.
    const float flatWidth = fineCell_ * 1.5f;
    // Land that is already flat for nearer paving stays so.
    if (gap < node.clearance || node.clearance > flatWidth)
        node.height = smoothStep(pavedHeight - pavingHeight, node.height, (gap - flatWidth) / blendWidth);
    // Comes last, as the test above needs the clearance to earlier paving.
    node.clearance = std::min(node.clearance, gap);
}

void Terrain::makeRoomFor(const Route& road, float width) {
    forEachNode([&](Vec2 ground, Node& node) {
        // A cheap test that spares far nodes the walk along the whole route. The margin must take
        // in the full blend, or the land would break off in a step.
        if (!road.mayPass(ground, farFromPaving + width))
            return;
        const Route::Nearest nearest = road.nearestTo(ground);
        level(node, nearest.gap - width / 2, nearest.point.y);
    });
}

void Terrain::makeRoomFor(const Rect& area, float height) {
    forEachNode([&](Vec2 ground, Node& node) {
        // The gap is 0 inside and runs to the nearest edge or corner outside: (13, 14) is 5 m from
        // an area that ends at (10, 10).
        level(node, distance(ground, glm::clamp(ground, area.min, area.max)), height);
    });
}

float Terrain::interpolate(Vec2 ground, float Node::*value) const {
    const Vec2i cell(cellOf(xs_, ground.x), cellOf(zs_, ground.y));
    const float u = inverseLerp(xs_[cell.x], xs_[cell.x + 1], ground.x);
    const float v = inverseLerp(zs_[cell.y], zs_[cell.y + 1], ground.y);
    // Picks the same triangle of the cell as the full mesh in `addTo`, split from `cell` to `cell
    // + 1`, so that things set on the ground neither float nor sink. The three weights add up to
    // 1: u 0.75 and v 0.25 give 0.25, 0.5 and 0.25. A change to either split must go into both.
    const Vec2i side = u > v ? Vec2i(1, 0) : Vec2i(0, 1);
    return node(cell).*value * (1 - std::max(u, v)) + node(cell + side).*value * std::abs(u - v) +
           node(cell + 1).*value * std::min(u, v);
}

Vec3 Terrain::surfaceAt(Vec2 ground) const {
    return {ground.x, interpolate(ground, &Node::height), ground.y};
}

float Terrain::clearanceAt(Vec2 ground) const {
    return interpolate(ground, &Node::clearance);
}

Vec3 Terrain::normal(Vec2i index) const {
    // At the grid's rim the missing neighbour is replaced by the point itself. Neighbours come
    // from the whole grid, not the tile, so tiles agree on the light along a shared edge.
    const auto across = [&](Vec2i step) { return point(min(index + step, size() - 1)) - point(max(index - step, 0)); };
    return normalized(cross(across({0, 1}), across({1, 0})));
}

void Terrain::addTo(Object& map, const GroundPalette& palette, Cover cover) const {
    // Cells of `step` grid lines, from `first` to `last`; those along the tile's edges are fans that take in the
    // points between their corners.
    const auto tileMesh = [&](Vec2i first, Vec2i last, int step) {
        MeshBuilder tile;
        const int row = last.x - first.x + 1;
        // The vertex made for each grid point, or -1 while there is none; triangles share
        // vertices, and points that a coarse tile skips are never made.
        std::vector<int> made(row * (last.y - first.y + 1), -1);
        const auto vertex = [&](Vec2i index) {
            int& slot = made[(index.y - first.y) * row + index.x - first.x];
            if (slot < 0) {
                const Vec3 position = point(index);
                const Vec3 up = normal(index);
                const GroundCover on = cover(position, angleBetween(up, Axis::up));
                slot = tile.addVertex(
                    {position, up, {position.x, position.z}, {on.meadow, on.dirt, on.rock, 1 - on.shade}});
            }
            return slot;
        };
        for (int z = first.y; z < last.y; z += step)
            for (int x = first.x; x < last.x; x += step) {
                const Vec2i corner(x, z);
                const bool edge = x == first.x || z == first.y || x + step == last.x || z + step == last.y;
                if (step == 1 || !edge) {
                    tile.addTriangle(vertex(corner), vertex(corner + Vec2i(0, step)), vertex(corner + step));
                    tile.addTriangle(vertex(corner), vertex(corner + step), vertex(corner + Vec2i(step, 0)));
                    continue;
                }
                // Round the cell in the order of the triangles above, with the points between corners on the edges.
                std::vector<int> ring{vertex(corner)};
                // Adds the point between two corners only on the tile's rim. A cell at the tile's
                // corner gets two of them and so 6 triangles round its middle, one along a side 5.
                const auto through = [&](bool onEdge, Vec2i between, Vec2i next) {
                    if (onEdge)
                        ring.push_back(vertex(between));
                    ring.push_back(vertex(next));
                };
                const int half = step / 2;
                through(x == first.x, corner + Vec2i(0, half), corner + Vec2i(0, step));
                through(z + step == last.y, corner + Vec2i(half, step), corner + step);
                through(x + step == last.x, corner + Vec2i(step, half), corner + Vec2i(step, 0));
                through(z == first.y, corner + Vec2i(half, 0), corner);
                const int middle = vertex(corner + half);
                for (std::size_t i = 0; i + 1 < ring.size(); ++i)
                    tile.addTriangle(middle, ring[i], ring[i + 1]);
            }
        return tile.build();
    };

    const auto material = terrainMaterial(palette);
    for (int z = 0; z + 1 < size().y; z += tileCells)
        for (int x = 0; x + 1 < size().x; x += tileCells) {
            // Neighbouring tiles share their edge line. 70 cells fall into 0 to 32, 32 to 64 and
            // 64 to 70.
            const Vec2i first(x, z), last = min(first + tileCells, size() - 1);
            const auto mesh = tileMesh(first, last, 1);
            Object& tile = map.addChild("Terrain");
            MeshRenderer& fine = addMesh(tile, mesh, material);
            fine.castsShadows = false;
            // Made of the fine mesh, so the ground under the wheels is the same whichever level is
            // drawn.
            tile.add<MeshCollider>(mesh).material = groundMaterial(Ground::Grass);
            const Vec2i span = last - first;
            // Steps of two would overrun an odd span. Only the last tile of a row or column can
            // have one, and it is drawn fine at any distance.
            if (span.x % 2 != 0 || span.y % 2 != 0)
                continue;
            MeshRenderer& coarse = addMesh(tile.addChild("From afar"), tileMesh(first, last, 2), material);
            coarse.castsShadows = false;
            addLevels(tile, detailReach, fine, coarse);
        }
}

float landNoise(Vec2 ground, float size, int octaves) {
    float sum = 0;
    float strength = 1;
    Vec2 at = ground / size + Vec2(37.3f, 91.7f);
    for (int octave = 0; octave < octaves; ++octave, strength /= 2) {
        sum += strength * (2 * noise(at.x, at.y) - 1);
        // Each octave is turned against the last, so that no grid shows.
        at = Vec2(1.6f * at.x - 1.2f * at.y, 1.2f * at.x + 1.6f * at.y);
    }
    return sum;
}

void addBoundary(Object& map, const Rect& area) {
    constexpr float thickness = 40;
    constexpr float height = 2000;
    Object& boundary = map.addChild("Boundary");
    // The distance to the middle of each wall, so that the inner faces lie on the area's edge: 100
    // m across gives 70, less half the thickness is 50. The walls overlap at the corners and reach
    // 1000 m up and down from height 0.
    const Vec2 reach = (area.size() + thickness) / 2.f;
    for (const float side : {-1.f, 1.f}) {
        const Vec3 middle(area.center().x, 0, area.center().y);
        boundary.add<BoxCollider>(Vec3(thickness, height, 2 * reach.y), middle + Axis::right * side * reach.x);
        boundary.add<BoxCollider>(Vec3(2 * reach.x, height, thickness), middle + Axis::forward * side * reach.y);
    }
}

} // namespace content
