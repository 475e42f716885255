/*
 * Tests the light collision path, where a level's mesh is sorted into a tree of cubes, the tree is
 * flattened into arrays, and a point is then looked up to get the triangles near it. The first
 * tests check the tree and its flat form, partly against brute force. The next ones run the
 * queries on small known shapes and compare the worker job with the graphics device on the same
 * nodes. At the end a car is driven into walls with the path switched on. Random input comes from
 * fixed seeds, so a failing trial can be repeated.
 */
#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/deformers.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/render/mesh.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/light/collision_check_one.hpp"
#include "game/softbody/light/collision_type_button.hpp"
#include "game/softbody/light/light_collision.hpp"
#include "game/softbody/light/test_components.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "support/game.hpp"
#include "support/physics_rig.hpp"
#include "support/picture.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAreArray;

std::shared_ptr<Mesh> meshOf(std::vector<Vec3> vertices, std::vector<int> triangles) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices(vertices);
    mesh->setTriangles(triangles);
    return mesh;
}

/// Small triangles strewn through a cube of `extent` metres round the origin.
std::shared_ptr<Mesh> strewnTriangles(int count, float extent, std::uint64_t seed) {
    Random random(seed);
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    for (int t = 0; t < count; ++t) {
        // With an extent of 24 the centres lie within 12 m of the origin on each axis, and the
        // corners reach up to 1.5 m farther.
        const Vec3 centre = (Vec3(random.value(), random.value(), random.value()) - 0.5f) * extent;
        for (int k = 0; k < 3; ++k) {
            // The index is taken before the vertex is added, so it names the vertex that follows.
            // No two triangles share a vertex.
            triangles.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(centre + random.insideUnitSphere() * 1.5f);
        }
    }
    return meshOf(vertices, triangles);
}

/// A level object with a mesh collider, its tree built, flattened and loaded as a level would do it.
struct BuiltTree {
    // The nested form, with child nodes inside their parents. Both pointers refer to components in
    // the scene and own nothing, so the world must outlive them.
    octree* tree = nullptr;
    // The same tree as plain arrays, which is what the queries read.
    octreeHolderNative* flat = nullptr;
};

// Needs a world to exist already, because it creates an object in it. maxDepth limits how often a
// cube may be split.
BuiltTree buildTree(std::shared_ptr<Mesh> mesh, Vec3 place = {}, int maxDepth = 4) {
    BuiltTree built;
    assemble([&] {
        Object& level = Object::create("Rocks");
        level.transform().setPosition(place);
        level.add<MeshCollider>(mesh);
        // The flat form sits on an object of its own, so it is taken from the return value, while
        // the nested tree is found on the level object itself.
        built.flat = &content::addLightCollision(level, maxDepth);
        built.tree = level.get<octree>();
    });
    return built;
}

// The index list holds three entries for each triangle: triangle 2 uses entries 6, 7 and 8. The
// corners come out in world space.
std::array<Vec3, 3> cornersOf(const octreeHolderNative& tree, int t) {
    return {tree.worldVertices[tree.triangles[3 * t]], tree.worldVertices[tree.triangles[3 * t + 1]],
            tree.worldVertices[tree.triangles[3 * t + 2]]};
}

// The node's size is its full edge, so a cube of size 2 at the origin reaches from -1 to 1. A
// point exactly on a face is in no cube, the same rule that findLeaf follows.
bool strictlyIn(const octreeNodeNative& node, Vec3 point) {
    return all(lessThan(abs(point - node.pos), Vec3(node.size / 2)));
}

TEST(LightCollisionOctree, LeavesHoldExactlyTheTrianglesThatTouchThem) {
    support::World world;
    const BuiltTree built = buildTree(strewnTriangles(400, 24, 7), {3, 1, -2});
    const octreeHolderNative& tree = *built.flat;
    // Every split adds eight nodes, so more than nine means that at least one of the root's
    // children was split too.
    ASSERT_GT(tree.nodes.size(), 9u);

    Random random(11);
    int inLeaves = 0;
    for (int sample = 0; sample < 1500; ++sample) {
        const Vec3 point = Vec3(3, 1, -2) + (Vec3(random.value(), random.value(), random.value()) - 0.5f) * 26.f;
        // By brute force: the leaf is the one cube without children that holds the point.
        std::vector<int> leaves;
        for (int i = 0; i < std::ssize(tree.nodes); ++i)
            if (tree.nodes[i].numChildNodes == 0 && strictlyIn(tree.nodes[i], point))
                leaves.push_back(i);
        // findLeaf writes nothing when no leaf holds the point, so -1 shows that the range was
        // left alone.
        int first = -1, count = -1;
        findLeaf(OctreeArrays::of(tree), point, first, count);
        if (leaves.empty()) {
            EXPECT_EQ(std::pair(first, count), std::pair(-1, -1)) << "outside the tree";
            continue;
        }
        // Leaves do not overlap, so a point strictly inside one cannot be in another.
        ASSERT_EQ(leaves.size(), 1u);
        ++inLeaves;
        const octreeNodeNative& leaf = tree.nodes[leaves[0]];
        ASSERT_EQ(std::pair(first, count), std::pair(leaf.firstTrianglesIdsIndex, leaf.trianglesIdsLength));

        std::vector<int> touching;
        for (int t = 0; t < std::ssize(tree.triangles) / 3; ++t) {
            const auto [a, b, c] = cornersOf(tree, t);
            if (triangleTouchesCube(a, b, c, leaf.pos, leaf.size / 2))
                touching.push_back(t);
        }
        // The leaf's range points into trianglesIds, not into the triangles themselves. The
        // matcher ignores the order but fails on a missing, extra or repeated triangle.
        const std::span candidates(tree.trianglesIds.data() + first, count);
        EXPECT_THAT(candidates, UnorderedElementsAreArray(touching));
    }
    // Guards against samples that mostly miss the tree, which would leave the comparison above
    // with little to check.
    EXPECT_GT(inLeaves, 1000);
}

TEST(LightCollisionOctree, TheCubeTestFindsEveryTriangleThatReachesIn) {
    Random random(3);
    const Vec3 centre(0.2f, -0.1f, 0.3f);
    constexpr float half = 0.5f;
    const Bounds cube = Bounds::fromCenter(centre, Vec3(2 * half));
    int meeting = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const Vec3 a = random.insideUnitSphere() * 1.6f, b = random.insideUnitSphere() * 1.6f,
                   c = random.insideUnitSphere() * 1.6f;
        bool sampledInside = false;
        // Walks a grid over the triangle with weights i/40 and j/40. Keeping i + j at 40 or less
        // keeps the weights' sum within 1, and so the point within the triangle.
        for (int i = 0; i <= 40 && !sampledInside; ++i)
            for (int j = 0; i + j <= 40 && !sampledInside; ++j)
                sampledInside = cube.contains(a + (b - a) * (i / 40.f) + (c - a) * (j / 40.f));
        // A sampled point inside the cube proves that the two meet. The opposite proves nothing,
        // since the grid can step over a thin overlap, so nothing is asserted then.
        if (sampledInside) {
            ++meeting;
            EXPECT_TRUE(triangleTouchesCube(a, b, c, centre, half)) << trial;
        }
    }
    EXPECT_GT(meeting, 500);

    // Lying on a face; an edge touching one of the cube's edges, with no corner inside; just clear of both.
    EXPECT_TRUE(triangleTouchesCube({1, 0, 0}, {1, 2, 0}, {1, 0, 2}, Vec3(0), 1));
    // The edge from (2, 0, 0) to (0, 2, 0) passes through (1, 1, 0), which lies on the cube's
    // edge, and touching counts. Starting at 2.01, as below, it passes through (1.005, 1.005, 0)
    // and misses.
    EXPECT_TRUE(triangleTouchesCube({2, 0, 0}, {0, 2, 0}, {2, 2, 0}, Vec3(0), 1));
    EXPECT_FALSE(triangleTouchesCube({1.01f, 0, 0}, {1.01f, 2, 0}, {1.01f, 0, 2}, Vec3(0), 1));
    EXPECT_FALSE(triangleTouchesCube({2.01f, 0, 0}, {0, 2.01f, 0}, {2.01f, 2.01f, 0}, Vec3(0), 1));
}

TEST(LightCollisionOctree, RootSizeAndWhenACubeIsALeaf) {
    support::World world;
    // Bounds of 3 x 1 x 2, made of two triangles.
    const BuiltTree box = buildTree(meshOf({{0, 0, 0}, {3, 1, 0}, {0, 0, 2}, {3, 1, 2}}, {0, 1, 2, 2, 1, 3}));
    // The longest side plus 0.4: 3 + 0.4 = 3.4. The shrunken mesh further down is 0.4 m wide,
    // which gives 0.8.
    EXPECT_FLOAT_EQ(box.tree->size, 3.4f);
    EXPECT_THAT(box.tree->pos, support::IsNear(Vec3(1.5f, 0.5f, 1)));

    // Nine triangles stay in the root, which must read back as a leaf.
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    for (int t = 0; t < 9; ++t) {
        // Nine level triangles stacked 0.5 m apart, at heights from 0 to 4, each with its own
        // vertices.
        for (const Vec3 corner : {Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(0, 0, 4)}) {
            triangles.push_back(std::ssize(vertices));
            vertices.push_back(corner + Vec3(0, t * 0.5f, 0));
        }
    }
    const BuiltTree few = buildTree(meshOf(vertices, triangles));
    EXPECT_TRUE(few.tree->rootNode.nodes.empty());
    const octreeHolderNative& flat = *few.flat;
    ASSERT_EQ(flat.nodes.size(), 1u);
    // Having no children is what marks a flat node as a leaf, so an unsplit root must say zero
    // here or its triangles could not be found.
    EXPECT_EQ(flat.nodes[0].numChildNodes, 0);
    int first = -1, count = -1;
    findLeaf(OctreeArrays::of(flat), {1, 1, 1}, first, count);
    EXPECT_EQ(std::pair(first, count), std::pair(0, 9));
    EXPECT_THAT(flat.trianglesIds, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));

    // A small cube is a leaf however many triangles it has: this root's edge is 0.8 m.
    for (Vec3& v : vertices)
        v *= 0.1f;
    // Copied first because a vector must not insert a range of its own elements into itself. The
    // doubled list then has 18 triangles.
    const std::vector<int> once = triangles;
    triangles.insert(triangles.end(), once.begin(), once.end());
    EXPECT_TRUE(buildTree(meshOf(vertices, triangles)).tree->rootNode.nodes.empty());
}

TEST(LightCollisionOctree, FlatteningKeepsSiblingsTogetherAndParentsPointAtThem) {
    support::World world;
    // Dense enough to split twice, and no more.
    const BuiltTree built = buildTree(strewnTriangles(600, 6, 5), {}, 2);
    const octreeNode& root = built.tree->rootNode;
    ASSERT_EQ(root.nodes.size(), 8u);
    const std::vector<octreeNodeNative>& nodes = built.flat->nodes;
    EXPECT_EQ(nodes[0].numChildNodes, 8);
    EXPECT_EQ(nodes[0].firstChildIndex, 1);

    // The root is node 0 and its children are nodes 1 to 8. Blocks of grandchildren follow in the
    // order of their parents: the first child that was split gets 9 to 16, the next one 17 to 24.
    int expectedNext = 9;
    for (int k = 0; k < 8; ++k) {
        const octreeNodeNative& child = nodes[1 + k];
        EXPECT_THAT(child.pos, support::IsNear(root.nodes[k].pos));
        EXPECT_EQ(child.numChildNodes, static_cast<int>(root.nodes[k].nodes.size()));
        if (child.numChildNodes == 0)
            continue;
        EXPECT_EQ(child.firstChildIndex, expectedNext) << k;
        for (int g = 0; g < 8; ++g)
            EXPECT_THAT(nodes[child.firstChildIndex + g].pos, support::IsNear(root.nodes[k].nodes[g].pos));
        expectedNext += 8;
    }
    // With a depth of 2 no grandchild is split, so the blocks counted above must account for the
    // whole array.
    EXPECT_EQ(std::ssize(nodes), expectedNext);
    // The flat tree's object is named after the level object and does not carry the holder of the
    // nested form.
    EXPECT_EQ(built.flat->object().name, "Rocks [octree]");
    EXPECT_EQ(built.flat->object().get<octreeHolder>(), nullptr);
}

/// The job's inputs and outputs, for one tree.
struct JobRun {
    // Must be set before job() is called, which dereferences it.
    const octreeHolderNative* tree = nullptr;
    std::vector<Vec3> nodes;
    // The job writes here through views, so these vectors must outlive it and must not be resized
    // while it is in use.
    std::vector<Vec3> results, forces, points;

    // Sizes the outputs to match the nodes before handing them over, and clears them so that
    // nothing remains from an earlier run. A test can thus run the same nodes again at another
    // speed.
    testOcTreeCollision job(float speed) {
        results.assign(nodes.size(), Vec3());
        forces.assign(nodes.size(), Vec3());
        points.assign(nodes.size(), Vec3());
        return {.radius = 0.2f,
                .controlPoints = nodes,
                .tree = OctreeArrays::of(*tree),
                .rigidUp = Axis::up,
                .rigidRight = Axis::right,
                .rigidVelNorm = Axis::forward,
                .rigidVelMagnitude = speed,
                .resultControlPoints = results,
                .forceDirs = forces,
                .forceP = points};
    }
};

/// One square of two triangles in the plane z = 0, facing +z, in a tree of one cube.
struct Square : JobRun {
    // Declared before the tree because building the tree creates objects in this world.
    support::World world;
    // The two triangles share the edge between vertices 1 and 2, and both are wound so that their
    // normal is +z.
    BuiltTree built = buildTree(meshOf({{-2, -2, 0}, {2, -2, 0}, {-2, 2, 0}, {2, 2, 0}}, {0, 1, 2, 1, 3, 2}));

    Square() { tree = built.flat; }
};

TEST(LightCollisionQueries, ANodeNearATriangleIsPushedOutAndPushesTheCarBack) {
    Square square;
    square.nodes = {{0.5f, 0.3f, 0.15f}, {0.5f, 0.3f, 0.25f}, {0.5f, 0.3f, -0.1f}};
    square.job(10).Schedule();
    // The node moves along the normal by the radius less its distance from the plane: 0.2 - 0.15 =
    // 0.05 brings z to 0.2. The third node is 0.1 behind the plane, moves by 0.1 and so ends on
    // it. The second, at 0.25, is out of reach.
    EXPECT_THAT(square.results[0], support::IsNear(Vec3(0.5f, 0.3f, 0.2f)));
    EXPECT_THAT(square.forces[0], support::IsNear(Vec3(0, 0, 25000), 1));
    // The force acts at the node's projection onto the plane, not at the node itself.
    EXPECT_THAT(square.points[0], support::IsNear(Vec3(0.5f, 0.3f, 0)));
    EXPECT_EQ(square.results[1], square.nodes[1]) << "beyond the plane limit";
    EXPECT_EQ(square.forces[1], Vec3());
    // Behind the face it is pushed along the normal too, back towards the front.
    EXPECT_THAT(square.results[2], support::IsNear(Vec3(0.5f, 0.3f, 0)));

    square.job(2).Schedule();
    // The force is not proportional to the speed: at 2 it is four times as strong as at 10.
    EXPECT_THAT(square.forces[0], support::IsNear(Vec3(0, 0, 100000), 1));
}

TEST(LightCollisionQueries, APointOnALeafFaceKeepsTheRangeItHad) {
    support::World world;
    const BuiltTree built = buildTree(strewnTriangles(300, 8, 9));
    const octreeNodeNative& root = built.flat->nodes[0];
    const OctreeArrays tree = OctreeArrays::of(*built.flat);
    // Arbitrary values that neither lookup may change. A caller has to reset the range before each
    // lookup, or a point on a face will go on using the triangles of the point before it.
    int first = 5, count = 7;
    findLeaf(tree, root.pos + Vec3(root.size / 2, 0, 0), first, count);
    EXPECT_EQ(std::pair(first, count), std::pair(5, 7));
    // The faces between the root's children.
    findLeaf(tree, root.pos + Vec3(0.3f, 0.2f, 0), first, count);
    // An offset of zero on z lies on the boundary between two children, and the strict comparison
    // puts it in neither.
    EXPECT_EQ(std::pair(first, count), std::pair(5, 7));
}

TEST(LightCollisionQueries, SinglePointAndBoxJobs) {
    Square square;
    testOcTreeCollisionSingle single{.controlPoint = {0.5f, 0.3f, 0.15f},
                                     .tree = OctreeArrays::of(*square.built.flat),
                                     .rigidUp = Axis::up,
                                     .rigidRight = Axis::right,
                                     .rigidVelNorm = Axis::forward};
    single.Execute();
    EXPECT_THAT(single.resultControlPoint, support::IsNear(Vec3(0.5f, 0.3f, 0.2f)));
    single.rigidUp = Axis::forward; // The square now carries the car.
    single.Execute();
    // The triangle's normal now agrees with the car's up direction, so it counts as ground and the
    // node stays where it is.
    EXPECT_EQ(single.resultControlPoint, single.controlPoint);

    const std::vector<Quat> turns{Quat(), Quat(), Quat()};
    const std::vector<Vec3> places{{100, 0, 0}, {0, 0, 0}, {200, 0, 0}};
    const std::vector<Vec3> points{{12, -12, 0.4f}, {12, 0, 0.6f}};
    // Each flag starts as the opposite of the expected answer, so both must really be written.
    bool inside[2] = {false, true};
    // Each Execute call tests one point against the list of boxes. Point 0 is near the second box,
    // at the origin, so looking at the first box alone would not find it.
    const testOABBJob boxes{turns, places, points, inside};
    boxes.Execute(0);
    boxes.Execute(1);
    EXPECT_TRUE(inside[0]);
    EXPECT_FALSE(inside[1]);
}

TEST(LightCollisionQueries, TheManualProbeFollowsItsTransform) {
    Square square;
    manualCollisionTest* probe = nullptr;
    Transform* marker = nullptr;
    assemble([&] {
        marker = &Object::create("Marker").transform();
        marker->setPosition({0.5f, 0.3f, 0.15f});
        probe = &Object::create("Probe").add<manualCollisionTest>();
        // The probe works on its own copy of the flat tree and takes its position from the marker.
        probe->octotreeTestCopy = *square.built.flat;
        probe->s = *marker;
        probe->radius = 0.1f;
    });
    square.world.run(0.1s);
    EXPECT_FALSE(probe->collided) << "farther from the plane than its radius";
    // The marker is 0.15 from the plane, beyond a radius of 0.1 but within 0.2. The new radius
    // takes effect without setting the probe up again.
    probe->radius = 0.2f;
    square.world.run(0.1s);
    EXPECT_TRUE(probe->collided);
    EXPECT_THAT(probe->p, support::IsNear(Vec3(0.5f, 0.3f, 0)));
    EXPECT_THAT(probe->n, support::IsNear(Vec3(0, 0, 1)));
    EXPECT_EQ(std::pair(probe->trianglesIdsFirst, probe->trianglesIdsLength), std::pair(0, 2));
}

TEST(LightCollisionQueries, TheGraphicsDeviceAgreesWithTheJob) {
    support::World world;
    support::startGraphics();
    ASSERT_TRUE(ComputeShader::isSupported());
    const BuiltTree built = buildTree(strewnTriangles(500, 12, 21));
    Random random(4);
    JobRun jobRun{.tree = built.flat};
    std::vector<Vec3>& nodes = jobRun.nodes;
    // Nodes near the triangles, so that many of them touch one.
    for (int i = 0; i < 700; ++i) {
        const int t = random.range(0, std::ssize(built.flat->triangles) / 3);
        const auto [a, b, c] = cornersOf(*built.flat, t);
        // Each weight is at most 0.5, so their sum stays within 1 and the starting point lies on
        // the triangle. The offset of up to 0.3 m then leaves some nodes within the radius of 0.2
        // and others outside it.
        const float u = random.value() * 0.5f, v = random.value() * 0.5f;
        nodes.push_back(a + (b - a) * u + (c - a) * v + random.insideUnitSphere() * 0.3f);
    }
    jobRun.job(7).Schedule();

    collisionCheckOne& checker = support::spawn<collisionCheckOne>();
    checker.nodes = built.flat->nodes;
    checker.worldVertices = built.flat->worldVertices;
    checker.triangles = built.flat->triangles;
    checker.trianglesIds = built.flat->trianglesIds;
    checker.sPos = nodes;
    checker.init();
    // sPos is both input and output: Tick replaces the positions with its results. The comparison
    // therefore reads the original positions from the node list.
    checker.sPos = nodes;
    checker.rigidVelMagnitude = 7;
    ASSERT_TRUE(checker.Tick());

    int moved = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The two versions report an untouched node differently: the job returns its position
        // unchanged, the device returns zero. Code that reads the device's result must not take
        // that zero for a position.
        if (jobRun.results[i] == nodes[i]) {
            EXPECT_EQ(checker.sPos[i], Vec3()) << i;
            continue;
        }
        ++moved;
        EXPECT_THAT(checker.sPos[i], support::IsNear(jobRun.results[i], 1e-4f)) << i;
        EXPECT_THAT(checker.forceDirs[i], support::IsNear(jobRun.forces[i], 1)) << i;
        EXPECT_THAT(checker.forceP[i], support::IsNear(jobRun.points[i], 1e-4f)) << i;
    }
    // Without enough moved nodes the two versions would agree without having calculated anything.
    EXPECT_GT(moved, 100);
}

/// Car 0 facing a wall of triangles whose tree the light path can walk; its near face is at z = 12.
class LightWallYard : public support::Game {
public:
    static constexpr float wallFace = 12;

    /// With `halves`, the wall is two of the same mesh that meet in front of the car.
    explicit LightWallYard(bool halves = false)
        : Game({.build =
                    [halves] {
                        support::addFloor(1000);
                        // The halves are 20 m wide and centred at -10 and 10, so they meet at x =
                        // 0, right in front of the car. Together they cover the same 40 m as the
                        // single wall.
                        for (const float x : halves ? std::vector{-10.f, 10.f} : std::vector{0.f}) {
                            Object& wall = Object::create("Wall");
                            // The wall is 2 m thick, so its centre lies 1 m behind the near face.
                            wall.transform().setPosition({x, 4, wallFace + 1});
                            wall.add<MeshCollider>(content::box(Vec3(halves ? 20 : 40, 10, 2)).build());
                            content::addLightCollision(wall);
                        }
                        gameplayManager& hub = content::addGameplay();
                        hub._useCustomSpawnPoint = true;
                        hub._customSpawnPoint = Object::create("Start").transform();
                        hub._customSpawnPoint->setPosition({0, 0.15f, 0});
                    },
                .car = 0}) {
        // Gives the car time to spawn and settle before a test touches it.
        run(1s);
    }

    Rigidbody& car() const { return *deformationTest::instance->rigid; }
    CollisionManager& manager() const { return *CollisionManager::instance; }

    // Places the car a short way before the wall, already at speed, and follows it for 60 frames.
    // The extremes are kept over all calls on the same yard.
    void crash(float kmh) {
        const float speed = kmh / 3.6f;
        // Leaves 0.06 s of travel on top of the 2.7 m kept from the car's origin to the wall. At
        // 40 km/h, or 11.11 m/s, the car starts at 12 - 2.7 - 0.67 = 8.63.
        car().transform().setPose({{0, car().transform().position().y, wallFace - 2.7f - speed * 0.06f}, Quat()});
        // Every body gets the same velocity; if the main one alone moved, the attached parts would
        // be dragged along behind it.
        for (Rigidbody* part : car().object().getAllInChildren<Rigidbody>())
            part->setVelocity(Axis::forward * speed);
        // Turns the wheels as fast as the car rolls, so that they do not brake it. Speed over
        // radius is in radians per second, and 30 / pi converts it to turns per minute.
        for (Wheel* wheel : car().object().getAllInChildren<Wheel>())
            wheel->setRpm(speed / wheel->radius * 30 / pi);
        for (int frame = 0; frame < 60; ++frame) {
            runFrames(1);
            // Peaks are recorded every frame because the car can bounce back, and the list of
            // trees can shrink again, before the run ends.
            furthest = std::max(furthest, car().transform().position().z);
            treesListed = std::max(treesListed, std::ssize(manager().collisionChecker->penetrateOctrees));
        }
    }

    /// Of the nodes on one side of the car's middle, or of all.
    float dent(int side = 0) const {
        float deepest = 0;
        for (const Ref<SimulateCloth>& cloth : manager().allCloth)
            for (int node = 0; node < cloth->nodeCount(); ++node) {
                // Measured in the car's own space, so left and right stay correct if the crash
                // turns the car.
                const float across = car().transform().pointToLocal(cloth->controlPoints[node]->position()).x;
                // A side of -1 flips the sign, so a node at x = -0.5 gives 0.5 and counts. Nodes
                // within 0.3 m of the middle belong to neither side.
                if (side == 0 || across * side > 0.3f)
                    deepest = std::max(deepest, cloth->displacement(node));
            }
        return deepest;
    }

    float furthest = -infinity;     ///< The car's z.
    std::ptrdiff_t treesListed = 0; ///< The most that the hull has listed at once.
};

// The parameter chooses where the collisions are calculated: false for the workers, true for the
// graphics device.
class LightPath : public testing::TestWithParam<bool> {};

TEST_P(LightPath, NodesMeetTheTreesTrianglesAndHoldTheCar) {
    LightWallYard yard;
    if (GetParam()) {
        support::startGraphics();
        yard.manager().useGPUComputing = true;
    }
    EXPECT_FALSE(yard.manager().useDeravuCollision) << "cleared at start";
    // Has to be set after the yard is built, since starting the manager clears it.
    yard.manager().useDeravuCollision = true;
    yard.crash(40);
    EXPECT_EQ(yard.treesListed, 1);
    EXPECT_GT(yard.dent(), 0.05f);
    EXPECT_LT(yard.furthest, LightWallYard::wallFace) << "it does not pass through";
}

TEST_P(LightPath, EachTreeIsTestedWithItsOwnTriangles) {
    LightWallYard yard(true);
    if (GetParam()) {
        support::startGraphics();
        yard.manager().useGPUComputing = true;
    }
    yard.manager().useDeravuCollision = true;
    yard.crash(40);
    // Both halves must be listed at once. If one tree were tested with the other's triangles, the
    // car's nodes on that side would find no wall, so the dents are checked for each side.
    EXPECT_EQ(yard.treesListed, 2);
    EXPECT_GT(yard.dent(-1), 0.05f);
    EXPECT_GT(yard.dent(1), 0.05f);
    EXPECT_LT(yard.furthest, LightWallYard::wallFace);
}

// Bool() supplies false and true, so each LightPath test runs once in each mode.
INSTANTIATE_TEST_SUITE_P(OnTheWorkersAndOnTheGraphicsDevice, LightPath, testing::Bool());

TEST(LightPathButton, FlipsTheFlagAndShowsIt) {
    LightWallYard yard;
    btnCollisionType* button = nullptr;
    assemble([&] {
        Object& object = Object::create("Collision type");
        button = &object.add<btnCollisionType>();
        button->img = RectTransform::create(object, "Icon").object().add<SpriteImage>();
        button->manager = yard.manager();
        button->on = Color::green;
        button->off = Color::red;
    });
    // The flag is clear after the start, so the first click sets it and the second clears it.
    button->click();
    EXPECT_TRUE(yard.manager().useDeravuCollision);
    EXPECT_EQ(button->img->color(), Color::green);
    button->click();
    EXPECT_FALSE(yard.manager().useDeravuCollision);
    EXPECT_EQ(button->img->color(), Color::red);
}

TEST(TestComponents, VertexNetworkAndTheSphereThatWaitsForTheCar) {
    const std::vector<int> triangles{0, 1, 2, 2, 1, 3};
    const std::map<int, VertexConnection> network = VertexConnection::BuildNetwork(triangles);
    std::map<int, std::set<int>> links;
    for (const auto& [vertex, connection] : network)
        links[vertex] = connection.Connection();
    // The two triangles share the edge from 1 to 2, so these vertices link to all the others,
    // while 0 and 3 are not linked to each other. An edge used twice appears once in each set.
    EXPECT_THAT(links, ElementsAre(Pair(0, std::set{1, 2}), Pair(1, std::set{0, 2, 3}), Pair(2, std::set{0, 1, 3}),
                                   Pair(3, std::set{1, 2})));

    support::World world;
    sphereRigidTest* sphere = nullptr;
    assemble([&] {
        Object& hanging = Object::create("Sphere");
        hanging.transform().setPosition({0, 5, 0});
        hanging.add<SphereCollider>(0.5f);
        sphere = &hanging.add<sphereRigidTest>();
        sphere->rigid = hanging.add<Rigidbody>();
        Object& gate = Object::create("Gate");
        // The trigger reaches 2 m from the origin on each side, well below the sphere hanging at 5
        // m, so the car can pass through without touching the sphere.
        gate.add<BoxCollider>(Vec3(4)).setTrigger(true);
        gate.add<pullSphereTest>().sphereTest = *sphere;
    });
    const auto drive = [&](int layer) {
        assemble([&] {
            Object& car = Object::create("Car");
            car.setLayer(layer);
            car.transform().setPosition({0, 0, -8});
            car.add<BoxCollider>(Vec3(1));
            // Without gravity the car keeps to the gate's height, as there is no floor here.
            car.add<Rigidbody>().useGravity = false;
            car.get<Rigidbody>()->setVelocity({0, 0, 10});
        });
        // At 10 m/s the car covers 15 m, from z = -8 to 7, which takes it right through the gate.
        world.run(1.5s);
    };
    // A car on layer 7 passes the gate without releasing the sphere; one on layer 8 releases it.
    drive(7);
    EXPECT_TRUE(sphere->rigid->isKinematic());
    EXPECT_FLOAT_EQ(sphere->transform().position().y, 5);
    drive(8);
    EXPECT_FALSE(sphere->rigid->isKinematic());
    world.run(0.5s);
    EXPECT_LT(sphere->transform().position().y, 4.5f);
    // A repair puts the sphere back at its starting height and holds it there again, ready for
    // another release.
    sphere->repair();
    EXPECT_TRUE(sphere->rigid->isKinematic());
    EXPECT_FLOAT_EQ(sphere->transform().position().y, 5);
}

} // namespace
} // namespace game
