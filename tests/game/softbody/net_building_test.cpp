/*
 * Builds the nets of soft car parts step by step and checks the nodes, beams and rest lengths that
 * come out, then tries the beam solver and the mesh skin alone. The fixture runs the building
 * steps by hand, each working on what the one before left in the same SimulateCloth. The last two
 * tests create no world and pass plain arrays of positions.
 */
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/softbody/net/prepare_all_doors.hpp"
#include "game/softbody/skinning/node_skin.hpp"
#include "support/physics_rig.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;
using support::IsNear;
using testing::ElementsAre;

/// A template in the making: its hooks wait until the test is over.
class NetBuilding : public testing::Test {
protected:
    support::World world;
    Object& parts = Object::create().addChild();

    NetBuilding() { parts.parent()->setActive(false); }

    SimulateCloth& addPart(std::string name) {
        Object& part = parts.addChild(std::move(name));
        part.add<MeshFilter>(support::boxCorners(Vec3(1)));
        return part.add<SimulateCloth>();
    }

    // Beams have to be listed before distances are measured, since initDist holds one length for
    // each entry of beams, in the same order.
    static SimulateCloth& build(SimulateCloth& cloth) {
        cloth.prepareModelForNodes();
        cloth.createNet();
        cloth.prepareNet();
        cloth.prepareInitSort();
        cloth.calculateBeams();
        cloth.calculateInitDistances();
        return cloth;
    }

    /// How many beams are listed in all, and how many of those from one end only.
    static std::pair<int, int> countBeams(const SimulateCloth& cloth) {
        std::pair counts(0, 0);
        for (int slot = 0; slot < std::ssize(cloth.beams); ++slot)
            for (const int other : cloth.beams[slot].b) {
                ++counts.first;
                // A beam listed from both ends adds two to the first count and nothing to the
                // second, so the hood's 42 links give 84 and 0.
                counts.second += std::ranges::count(cloth.beams.at(other).b, slot) == 0;
            }
        return counts;
    }
};

TEST_F(NetBuilding, EachKindGetsItsShapeAndSymmetricBeams) {
    const std::tuple<const char*, int, int> cases[] = {
        {"hood", 16, 84}, {"doorRR", 16, 84}, {"backBumper", 14, 62}, {"fender_FR", 8, 32}, {"back glass", 14, 62}};
    for (const auto& [name, nodes, beams] : cases) {
        const SimulateCloth& cloth = build(addPart(name));
        EXPECT_EQ(cloth.nodeCount(), nodes) << name;
        EXPECT_EQ(countBeams(cloth), std::pair(beams, 0)) << name;
    }
    for (const auto& [small, nodes, beams] : {std::tuple(true, 8, 48), std::tuple(false, 26, 192)}) {
        SimulateCloth& box = addPart("crate");
        box.boxSoft = true;
        box.boxSoftSmall = small;
        EXPECT_EQ(build(box).nodeCount(), nodes);
        EXPECT_EQ(countBeams(box), std::pair(beams, 0));
    }
}

TEST_F(NetBuilding, AGridsSlotsRunAlongXWhereverThePartStands) {
    SimulateCloth& hood = addPart("hood");
    hood.transform().setLocalPose({{3, 1, -7}, fromEuler(20, 70, 0)});
    build(hood);
    // Positions are local, so the pose set above must not show. Four nodes across a width of 1
    // stand 1/3 apart: slot 1 is at -1/2 + 1/3 = -1/6.
    EXPECT_THAT(hood.nodeInSlot(1).localPosition(), IsNear(Vec3(-1 / 6.f, 0, -0.5f)));
    // The order is next row, previous row, next and previous in the same row, then the diagonals.
    // Slot 0 therefore lists 4, 1 and 5: two sides of 1/3 and a diagonal of 0.4714.
    EXPECT_THAT(hood.beams[5].b, ElementsAre(9, 1, 6, 4, 10, 8, 0, 2));
    EXPECT_THAT(hood.initDist[0].d, testing::Pointwise(testing::FloatNear(1e-4f), {0.3333f, 0.3333f, 0.4714f}));
}

TEST_F(NetBuilding, TheBodyGrowsToSeventyFourNodesWithTrueRestLengths) {
    SimulateCloth& body = build(addPart("body"));
    body.assignPointLines();
    body.buildAdditionalNodes();
    EXPECT_FLOAT_EQ(body.initDist[50].d.back(), 0.5f); // To node 49, one step behind it.
    body.selectSideWidth();
    body.selectMiddlelWidth();
    body.buildAdditionalNodesBottom();

    EXPECT_EQ(body.nodeCount(), 74);
    // Ten entries have no counterpart, so code that walks a finished body can't count on finding
    // each beam at both ends.
    EXPECT_EQ(countBeams(body), std::pair(566, 10));
    EXPECT_THAT(body.controlPoints[64]->localPosition(), IsNear(Vec3(0, 0.5f, -1.5f)));
    EXPECT_THAT(body.controlPoints[73]->localPosition(), IsNear(Vec3(0, 1.25f, 2.5f)));
    EXPECT_TRUE(parts.transform().find("col(Soft)") && parts.transform().find("col(Soft)[render]"));
}

TEST_F(NetBuilding, TheBatchBuildsFendersWithoutSortingThemAndMirrorsTheRightOne) {
    SimulateCloth &left = addPart("fender_FL"), &right = addPart("fender_FR");
    prepareAllDoors& batch = parts.add<prepareAllDoors>();
    batch.find();
    batch.prepareModel();
    batch.createNet();
    batch.prepareNet();
    batch.prepareSortIds();
    // Moved once both nets exist, so only copyInvert can bring the change to the right fender,
    // with x negated.
    left.controlPoints[2]->setLocalPosition({-0.7f, 0.2f, 1});
    batch.copyInvert();
    EXPECT_THAT(right.vertIndicesSorted, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(right.controlPoints[2]->localPosition(), Vec3(0.7f, 0.2f, 1));
}

TEST_F(NetBuilding, BeamsAndNodesCanBeEditedByHand) {
    SimulateCloth& hood = build(addPart("hood"));
    hood.nodeToLatest = {0, 5};
    hood.deleteBeams();
    EXPECT_THAT(hood.beams[0].b, ElementsAre(4, 1));
    EXPECT_EQ(hood.initDist[5].d.size(), 7u);

    // Slots 0 to 15 are taken, so the new node gets 16. The two nodes chosen next are too few for
    // a triangle but enough for two beams.
    hood.createSingleNodeToSelectNode();
    hood.nodeToLatest = {0, 3};
    hood.createTriangle();
    hood.AddBeamToLatestNode();
    EXPECT_TRUE(hood.triangles.empty());
    EXPECT_THAT(hood.beams[0].b, ElementsAre(4, 1, 16));
    EXPECT_THAT(hood.beams[16].b, ElementsAre(0, 3));
}

TEST(BeamSolver, MovesBothEndsByItsShareOfAnErrorBeyondTheTolerance) {
    struct Case {
        collisionJob::Settings settings;
        float length;
        int sweeps;
        float expected;
    };
    // The rest length is 2. With a share of 0.1, a length of 1 grows to 1.2 and then by 2 * 0.1 *
    // 0.8 to 1.36. With the third setting on, the error is taken relative to the rest length: 0.5
    // / 2 = 0.25 stays within 0.3. Nodes at one point have no direction to move in.
    const Case cases[] = {{{0.1f, 0.5f}, 3, 1, 2},       {{0.1f, 0.1f}, 1, 2, 1.36f},
                          {{0.5f, 0.5f}, 2.5f, 9, 2.5f}, {{0.3f, 0.5f, true}, 2.5f, 9, 2.5f},
                          {{0.3f, 0.5f}, 2.5f, 9, 2},    {{0.1f, 0.5f}, 0, 9, 0}};
    for (const Case& test : cases) {
        collisionJob solver;
        solver.addBeam(0, 1, 2);
        solver.configure(test.settings);
        std::array nodes{Vec3(-test.length / 2, 0, 0), Vec3(test.length / 2, 0, 0)};
        EXPECT_EQ(solver.Execute(nodes, test.sweeps), test.expected != test.length);
        EXPECT_NEAR(nodes[1].x * 2, test.expected, 1e-5f);
        EXPECT_EQ(nodes[0], -nodes[1]);
    }
}

TEST(NodeSkins, FollowNearNodesAndDropFaintOnesWithoutMakingUpForThem) {
    Mesh mesh;
    mesh.setVertices({{0, 0, 0}, {1.5f, 0, 0}, {1, 0, 0}});
    std::array nodes{Vec3(0), Vec3(3, 0, 0)};
    NodeSkin skin(mesh, nodes, 5, 0.05f);
    nodes[0].y = 1;
    nodes[1].z = 1;
    // Shares fall with the fifth power of distance. The far node's 1/33 is below the limit of 0.05
    // and is dropped, while the near one keeps 32/33, which the factor of 2 turns into 64/33.
    skin.bend(nodes, 2);
    skin.writeVertices(mesh);
    // The third vertex is twice as far from one node as from the other: shares of 32/33 and 1/33.
    EXPECT_THAT(mesh.vertices(),
                ElementsAre(IsNear(Vec3(0, 2, 0)), IsNear(Vec3(1.5f, 1, 1)), IsNear(Vec3(1, 64 / 33.f, 0), 1e-3f)));
}

} // namespace
} // namespace game
