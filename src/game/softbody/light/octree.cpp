/*
 * Turns a mesh collider into an octree of world-space triangles and flattens it into plain arrays
 * for the collision queries. The tree is built by splitting cubes recursively, each leaf keeping
 * the ids of the triangles that touch it. A holder then takes a copy of the finished tree, and the
 * native holder converts that copy into one node list and one id list, linked by indices. The
 * steps must run in that order, with the native holder's creation last, as it moves the built
 * arrays to where the queries read them.
 */
#include "game/softbody/light/octree.hpp"

#include "engine/core/log.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <array>
#include <numeric>

namespace game {

using namespace engine;

namespace {

constexpr int fewestToSplit = 10;       // Triangles; a cube with fewer is a leaf.
constexpr float smallestHalf = 0.5f;    // Metres; a cube whose half edge is below this is a leaf.
constexpr float rootMargin = 0.4f;      // Metres added to the root's edge.
constexpr float parallelEdges = 1e-10f; // Squared length below which a cross product is no axis.

/// The signs of the children's offsets, in their order.
constexpr std::array<Vec3, 8> childCorners{
    {{1, 1, -1}, {1, 1, 1}, {-1, 1, 1}, {-1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}}};

Bounds cubeOf(Vec3 centre, float size) {
    return Bounds::fromCenter(centre, Vec3(size));
}

void drawLeaves(const octreeNode& node, std::optional<Color> color) {
    if (node.nodes.empty() && !node.trianglesIds.empty())
        DebugDraw::wireBox(cubeOf(node.pos, node.size), color.value_or(node.debugColor));
    for (const octreeNode& child : node.nodes)
        drawLeaves(child, color);
}

} // namespace

// Uses the separating axis test: two convex shapes are apart exactly when their projections on
// some axis do not overlap. For a cube and a triangle 13 axes are enough: 3 cube edges, the
// triangle's normal and 9 cross products of their edges. A corner inside the cube settles it
// early.
bool triangleTouchesCube(Vec3 a, Vec3 b, Vec3 c, Vec3 centre, float halfSize) {
    const Bounds cube = cubeOf(centre, halfSize * 2);
    if (cube.contains(a) || cube.contains(b) || cube.contains(c))
        return true;

    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = centre + childCorners[i] * halfSize;
    const auto separates = [&](Vec3 axis) {
        const float ta = dot(a, axis), tb = dot(b, axis), tc = dot(c, axis);
        const float triangleMin = std::min({ta, tb, tc}), triangleMax = std::max({ta, tb, tc});
        float cubeMin = infinity, cubeMax = -infinity;
        for (const Vec3 corner : corners) {
            cubeMin = std::min(cubeMin, dot(corner, axis));
            cubeMax = std::max(cubeMax, dot(corner, axis));
        }
        // Strict comparisons, so shapes that just meet count as touching and the triangle is kept.
        return triangleMax < cubeMin || triangleMin > cubeMax;
    };

    const std::array<Vec3, 3> cubeEdges{Axis::right, Axis::up, Axis::forward};
    for (const Vec3 axis : cubeEdges)
        if (separates(axis))
            return false;
    const std::array<Vec3, 3> triangleEdges{b - a, c - b, a - c};
    if (separates(cross(triangleEdges[0], triangleEdges[1])))
        return false;
    // Nearly parallel edges give a cross product that is mostly rounding error and could separate
    // shapes that touch; skipping it can at worst keep a triangle too many.
    for (const Vec3 edge : cubeEdges)
        for (const Vec3 side : triangleEdges)
            if (const Vec3 axis = cross(edge, side); lengthSquared(axis) >= parallelEdges && separates(axis))
                return false;
    return true;
}

// ---- Building.

void octree::build() {
    collider = object().get<MeshCollider>();
    if (!collider || !collider->mesh()) {
        Log::warning("there is no Mesh Collider!");
        return;
    }
    const Mesh& mesh = *collider->mesh();
    triangles = mesh.triangles();
    worldVertices.clear();
    // The tree is fixed in world space at the pose the object has now; moving the object later
    // does not move the cubes.
    for (const Vec3 vertex : mesh.vertices())
        worldVertices.push_back(transform().pointToWorld(vertex));
    trianglesIds.resize(triangles.size() / 3);
    std::iota(trianglesIds.begin(), trianglesIds.end(), 0);

    // A mesh collider's bounds are those of its vertices, and these are there before it first runs.
    const Bounds bounds = Bounds::around(worldVertices);
    pos = bounds.center();
    // The longest side sets the edge of the cube, and the margin keeps the outermost vertices off
    // its faces: a mesh of 10 x 4 x 6 m gets an edge of 10.4 m, 0.2 m to spare at each end of the
    // long side.
    size = std::max({0.f, bounds.size().x, bounds.size().y, bounds.size().z}) + rootMargin;

    rootNode = {.mainTree = Ref(*this),
                .depth = 0,
                .maxDepth = maxDepth,
                .pos = pos,
                .size = size,
                .trianglesIds = trianglesIds};
    rootNode.build();
}

void octreeNode::build() {
    const octree& tree = *mainTree;
    const float half = size / 2;
    std::erase_if(trianglesIds, [&](int t) {
        const auto corner = [&](int k) { return tree.worldVertices.at(tree.triangles.at(3 * t + k)); };
        return !triangleTouchesCube(corner(0), corner(1), corner(2), pos, half);
    });
    if (std::ssize(trianglesIds) < fewestToSplit || half < smallestHalf)
        return;
    // Counts the split about to be made, so `maxDepth` is the largest number of splits on any
    // path. With 2, the root and its children may split, but a grandchild goes from 2 to 3 and
    // stays a leaf with its triangles.
    ++depth;
    if (maxDepth < depth)
        return;

    nodes.resize(childCorners.size());
    for (std::size_t k = 0; k < childCorners.size(); ++k) {
        octreeNode& child = nodes[k];
        child.mainTree = mainTree;
        child.depth = depth;
        child.maxDepth = maxDepth;
        child.debugColor = Color::fromHsv(Random::global().value(), Random::global().value(), Random::global().value());
        // A parent with an edge of 8 m puts its children's centres 2 m from its own on each axis,
        // and each child's edge is 4 m.
        child.pos = pos + childCorners[k] * (size / 4);
        child.size = half;
        // A triangle that misses this cube misses every cube inside it, so the children need test only these.
        child.trianglesIds = trianglesIds;
        child.build();
    }
    // Only leaves keep ids. A triangle that crosses several cubes is listed in each leaf it
    // touches.
    trianglesIds.clear();
}

Vec3 octreeNode::TPoint(Vec3 localPoint, Vec3 objectPosition, Quat rotation, Vec3 scale) {
    return objectPosition + rotation * (scale * localPoint);
}

void octree::onLateUpdate() {
    if (visualise && DebugDraw::isEnabled())
        drawLeaves(rootNode, std::nullopt);
}

void octreeHolder::load() {
    if (!data)
        return;
    root = data->rootNode;
    worldVerticesA = data->worldVertices;
    trianglesA = data->triangles;
    // A second call finds no data and leaves the copies alone.
    data.reset();
}

void octreeHolder::onLateUpdate() {
    if (visualise && DebugDraw::isEnabled())
        drawLeaves(root, Color::white);
}

// ---- Flattening.

void octreeHolderNative::build() {
    if (!holder)
        return;
    object().name += " [octree]";
    worldVerticesA = holder->worldVerticesA;
    trianglesA = holder->trianglesA;
    trianglesIdsList.clear();
    nodesList.clear();

    const octreeNode& root = holder->root;
    // The root keeps its own triangles and children, so that a tree of one cube reads as a leaf.
    trianglesIdsList = root.trianglesIds;
    convert(root, "0");
    // The first child of each group tells its parent where the group starts. The + 1 allows for
    // the root, which goes in front of this list below: a first child at position 8 here ends up
    // at index 9.
    for (std::size_t i = 0; i < nodesList.size(); ++i) {
        if (nodesList[i].groupId != 0)
            continue;
        for (octreeNodeNativeTimed& parent : nodesList)
            if (parent.id == nodesList[i].parentId)
                parent.firstChildIndex = static_cast<int>(i) + 1;
    }

    newNodesList.clear();
    // The root has no entry in `nodesList`, so its link is set by hand: its children, if any,
    // start right behind it at index 1.
    newNodesList.push_back({.pos = root.pos,
                            .size = root.size,
                            .numChildNodes = static_cast<int>(root.nodes.size()),
                            .firstChildIndex = root.nodes.empty() ? 0 : 1,
                            .firstTrianglesIdsIndex = 0,
                            .trianglesIdsLength = static_cast<int>(root.trianglesIds.size())});
    for (const octreeNodeNativeTimed& entry : nodesList)
        newNodesList.push_back({entry.pos, entry.size, entry.numChildNodes, entry.firstChildIndex,
                                entry.firstTrianglesIdsIndex, entry.trianglesIdsLength});
    nodesList.clear();
    // `root` refers into the holder, so everything must have been copied out by now.
    holder->destroyNow();
    holder = {};
}

void octreeHolderNative::convert(const octreeNode& node, const std::string& id) {
    for (std::size_t k = 0; k < node.nodes.size(); ++k) {
        const octreeNode& child = node.nodes[k];
        nodesList.push_back({.id = fmt::format("{} {}", id, k),
                             .pos = child.pos,
                             .size = child.size,
                             .numChildNodes = static_cast<int>(child.nodes.size()),
                             .firstChildIndex = 0,
                             .firstTrianglesIdsIndex = static_cast<int>(trianglesIdsList.size()),
                             .trianglesIdsLength = static_cast<int>(child.trianglesIds.size()),
                             .parentId = id,
                             .groupId = static_cast<int>(k)});
        // Must follow the entry above, which takes the list's length as the child's start: with 12
        // ids listed, a child with 5 starts at 12 and the next one at 17.
        trianglesIdsList.insert(trianglesIdsList.end(), child.trianglesIds.begin(), child.trianglesIds.end());
    }
    // A separate loop, so that all siblings are listed before any grandchild. The queries reach a
    // child as `firstChildIndex` + k, which works only while siblings are adjacent.
    for (std::size_t k = 0; k < node.nodes.size(); ++k)
        convert(node.nodes[k], fmt::format("{} {}", id, k));
}

void octreeHolderNative::saveAll() {
    for (Transform* child : transform().children())
        (void)child->object().get<octreeHolderNative>();
}

// ---- Running.

void octreeHolderNative::onCreate() {
    // The queries read only the arrays filled here, so the flattening must be done before this
    // runs.
    worldVertices = std::move(worldVerticesA);
    triangles = std::move(trianglesA);
    nodes = std::move(newNodesList);
    trianglesIds = std::move(trianglesIdsList);
    initPos = transform().position();
    worldVerticesA.clear();
    trianglesA.clear();
    newNodesList.clear();
    trianglesIdsList.clear();
}

void octreeHolderNative::onUpdate() {
    // Adding this to a world point takes it back to where the tree was built. An object that went
    // from x = 10 to x = 12 gives -2; turning is not covered.
    if (calculateOffset)
        offset = initPos - transform().position();
}

void octreeHolderNative::onLateUpdate() {
    if (!visualise || nodes.empty() || !DebugDraw::isEnabled())
        return;
    std::vector<int> pending{0};
    while (!pending.empty()) {
        const octreeNodeNative& node = nodes.at(pending.back());
        pending.pop_back();
        if (node.numChildNodes == 0 && node.trianglesIdsLength > 0)
            DebugDraw::wireBox(cubeOf(node.pos, node.size), Color::white);
        for (int k = 0; k < node.numChildNodes; ++k)
            pending.push_back(node.firstChildIndex + k);
    }
}

} // namespace game
