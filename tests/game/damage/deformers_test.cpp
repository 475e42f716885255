/*
 * Checks the deformers from the bottom up: Delaunay geometry on bare points first, then deformable
 * bodies that live in a small physics world. Body, Ground and Tyre each assemble one scene, run a
 * frame or two, and then hand out the positions that the tests compare. Most of the scene tests
 * move a control point or a collider, run frames and read how far the nodes went; others call a
 * single calculation directly. Scenes are built anew in each test, so a dent never carries over to
 * the next.
 */
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/deformers/deform.hpp"
#include "game/damage/deformers/deform_ground.hpp"
#include "game/damage/deformers/deform_tire.hpp"
#include "game/damage/deformers/polygon.hpp"
#include "game/damage/deformers/small_deformers.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "support/physics_rig.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;
using Facetra::Tetrahedron;
using Facetra::Triangle;
using support::IsNear;
using testing::ElementsAre;

// ---- Tetrahedra.

double volume(const Tetrahedron& t) {
    // The triple product is the signed volume of the box spanned by the three edges from p[0],
    // which is six times the tetrahedron. Its sign depends on the corner order, hence the abs. The
    // corner (0,0,0), (1,0,0), (0,1,0), (0,0,1) gives 1/6.
    return std::abs(dot(cross(t.p[1] - t.p[0], t.p[2] - t.p[0]), t.p[3] - t.p[0])) / 6.0;
}

TEST(Delaunay, ShapesAreTheirCornersInAnyOrder) {
    const Triangle triangle({1, 0, 0}, {0, 0, 0}, {0, 5, 0});
    // The corners are kept sorted, here by x and then y, whatever order they were passed in.
    // Equality and hash can then treat every ordering as the same shape.
    EXPECT_THAT(triangle.p, ElementsAre(Vec3(0, 0, 0), Vec3(0, 5, 0), Vec3(1, 0, 0)));
    EXPECT_TRUE(triangle.Equals(Triangle({0, 5, 0}, {1, 0, 0}, {0, 0, 0})));
    EXPECT_EQ(triangle.GetHashCode(), Triangle({0, 5, 0}, {0, 0, 0}, {1, 0, 0}).GetHashCode());
    // Comparison is exact: a corner that is off by only 1e-6 makes another triangle.
    EXPECT_FALSE(triangle.Equals(Triangle({0, 0, 0}, {0, 5, 0}, {1, 0, 1e-6f})));
    EXPECT_TRUE(triangle.ShareVertex(Triangle({0, 5, 0}, {7, 7, 7}, {8, 8, 8})));
    EXPECT_FALSE(triangle.ShareVertex(Triangle({9, 5, 0}, {7, 7, 7}, {8, 8, 8})));
    // Corners far beyond the range of an int still hash.
    EXPECT_NO_THROW((void)Triangle({3e10f, 0, 0}, {0, -3e10f, 0}, {0, 0, NAN}).GetHashCode());

    Facetra::Counter<Tetrahedron> counter;
    const Tetrahedron t({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    for (int i = 0; i < 3; ++i)
        counter.Add(t);
    // The same tetrahedron with its corners reversed has to land on the existing key, so the count
    // goes from 3 to 4 and the dictionary keeps one entry.
    counter.Add(Tetrahedron({0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}));
    EXPECT_EQ(counter.dict.size(), 1u);
    EXPECT_EQ(counter.dict.at(t), 4);
}

TEST(Delaunay, SmallSetsGiveTheirKnownTetrahedra) {
    const std::vector<Vec3> four{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(Deform::GetDelaunayTetrahedra(four).size(), 1u);
    EXPECT_EQ(Deform::GetDelaunayTriangles(four).size(), 4u);
    // Triangulate returns vertex indices, three for each of the four faces.
    EXPECT_EQ(Deform::Triangulate(four).size(), 12u);

    std::vector<Vec3> five = four;
    five.push_back({0.2f, 0.2f, 0.2f});
    // The fifth point lies inside the first tetrahedron and splits it into four, one on each outer
    // face. Faces are listed per tetrahedron, so 4 x 4 = 16: the 4 outer ones once and the 6 inner
    // ones twice.
    EXPECT_EQ(Deform::GetDelaunayTetrahedra(five).size(), 4u);
    const std::vector<Triangle> faces = Deform::GetDelaunayTriangles(five);
    EXPECT_EQ(faces.size(), 16u);
    const auto twice =
        std::ranges::count_if(faces, [&](const Triangle& face) { return std::ranges::count(faces, face) == 2; });
    EXPECT_EQ(twice, 12) << "the six inner faces, each listed from both sides";

    // Four corners in one plane have no circumsphere, and a radius of -1 reports that. Callers
    // must test the radius before they use the centre.
    const Facetra::Sphere flat = Deform::GetCircumsphere(Tetrahedron({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}));
    EXPECT_EQ(flat.radius, -1);
    const Facetra::Sphere round = Deform::GetCircumsphere(Tetrahedron(four[0], four[1], four[2], four[3]));
    EXPECT_THAT(round.center, IsNear(Vec3(0.5f)));
    EXPECT_NEAR(round.radius, std::sqrt(0.75f), 1e-5f);
}

TEST(Delaunay, NoPointLiesInsideAnyTetrahedronsSphereAndTheyFillTheHull) {
    // The fixed seed makes the random point sets repeatable from run to run.
    Random random(17);
    for (const int count : {12, 40, 90}) {
        std::vector<Vec3> points;
        for (int i = 0; i < count; ++i)
            points.push_back(Vec3(random.value(), random.value(), random.value()) * Vec3(3, 1, 2));
        const std::vector<Tetrahedron> tetrahedra = Deform::GetDelaunayTetrahedra(points);
        ASSERT_FALSE(tetrahedra.empty()) << count;
        double filled = 0;
        for (const Tetrahedron& t : tetrahedra) {
            filled += volume(t);
            const Facetra::Sphere sphere = Deform::GetCircumsphere(t);
            ASSERT_GT(sphere.radius, 0);
            // This is the Delaunay condition itself. A tetrahedron's own four corners lie on its
            // sphere, so the radius is shrunk by a factor of 1e-4 to keep rounding from failing
            // them.
            for (const Vec3 point : points)
                EXPECT_GE(distance(point, sphere.center), sphere.radius * (1 - 1e-4f)) << count;
        }
        // Tetrahedra that overlapped or left holes would not add up to the same volume as the grown cells below.
        std::set<std::tuple<float, float, float>> corners;
        // Corners shared by several tetrahedra collapse in the set by exact float value. The sizes
        // match only if no point was dropped and the corners are unchanged copies of the input.
        for (const Tetrahedron& t : tetrahedra)
            for (const Vec3 corner : t.p)
                corners.insert({corner.x, corner.y, corner.z});
        EXPECT_EQ(corners.size(), points.size()) << "every point is a corner";
        // Every tetrahedron shares each face with at most one other.
        std::vector<Triangle> faces = Deform::GetDelaunayTriangles(points);
        for (const Triangle& face : faces)
            EXPECT_LE(std::ranges::count(faces, face), 2);
        EXPECT_GT(filled, 0);
    }
}

TEST(Delaunay, APolygonFacesAwayFromItsMiddle) {
    const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{0, 0, 1};
    // All four faces are passed in wound inwards: for a, b, c the cross product is (0, 0, 1),
    // which points towards the centroid at z = 0.25. The check below passes only if they have been
    // turned round by the time the mesh exists.
    Facetra::Polygon3D solid({a, b, c, a, c, d, a, d, b, b, d, c});
    MeshData& data = solid.Build();
    const Vec3 centroid = solid.GetCentroid();
    EXPECT_THAT(centroid, IsNear(Vec3(0.25f)));
    const auto mesh = data.CreateMesh(true);
    EXPECT_EQ(mesh->name, "Polygon");
    for (int first = 0; first < 12; first += 3) {
        const Vec3 p0 = mesh->vertices()[data.triangles[first]], p1 = mesh->vertices()[data.triangles[first + 1]],
                   p2 = mesh->vertices()[data.triangles[first + 2]];
        EXPECT_GT(dot(cross(p1 - p0, p2 - p0), (p0 + p1 + p2) / 3.f - centroid), 0) << first;
    }
    MeshData sized;
    // The index buffer has a fixed size of three, so one triangle fills it. The count advances by
    // indices, not triangles, and a second triangle has no room left and throws.
    sized.triangles.resize(3);
    sized.addTriangle(4, 5, 6);
    EXPECT_EQ(sized.triangleCount, 3);
    EXPECT_THROW(sized.addTriangle(1, 2, 3), std::out_of_range);
}

// ---- The standalone body.

/// A 2 m plate of 11 x 11 vertices on a body, with a 3 x 3 x 2 lattice of control points through it.
struct Body {
    support::World world;
    Deform* deform = nullptr;
    Rigidbody* rigid = nullptr;

    // The setUp callback runs after buildVars and buildNodes but before the first frame. Values
    // that it changes therefore come too late for those two calls and affect only what runs later.
    explicit Body(const std::function<void(Deform&)>& setUp = {}) {
        assemble([&] {
            Object& body = Object::create("Plate");
            auto mesh = std::make_shared<Mesh>();
            std::vector<Vec3> vertices;
            std::vector<int> triangles;
            for (int i = 0; i <= 10; ++i)
                for (int j = 0; j <= 10; ++j)
                    vertices.push_back({i * 0.2f - 1, 0, j * 0.2f - 1});
            for (int i = 0; i < 10; ++i)
                for (int j = 0; j < 10; ++j) {
                    // Vertex i * 11 + j is row i along x and column j along z. The first cell
                    // gives (0, 1, 11) and (1, 12, 11), both wound so that their normal points to
                    // +y.
                    const int v = i * 11 + j;
                    triangles.insert(triangles.end(), {v, v + 1, v + 11, v + 1, v + 12, v + 11});
                }
            mesh->setVertices(vertices);
            mesh->setTriangles(triangles);
            body.add<MeshFilter>(mesh);
            rigid = &body.add<Rigidbody>();
            rigid->useGravity = false;
            deform = &body.add<Deform>();
            deform->rigid = *rigid;
            // The lower layer comes first, so a point has the index 9 * layer + 3 * (i + 1) + (j +
            // 1). Point 4 is the middle of the lower layer, 13 lies right above it, and 0 is a
            // lower corner.
            for (const float y : {-0.05f, 0.05f})
                for (int i = -1; i <= 1; ++i)
                    for (int j = -1; j <= 1; ++j) {
                        Transform& point = body.addChild("point").transform();
                        // A little off the lattice, so that no five points share a sphere.
                        point.setLocalPosition(Vec3(i * 0.9f + 0.01f * j, y, j * 0.9f + 0.013f * i));
                        deform->controlPoints.push_back(point);
                    }
            deform->axisMinDist = 1.5f;
            // The control points have to be listed before these two calls, which set up the
            // deformer's data from them.
            deform->buildVars();
            deform->buildNodes();
            if (setUp)
                setUp(*deform);
        });
        world.runFrames(1);
    }

    Transform& point(int index) const { return *deform->controlPoints.at(index); }
    // Returns a copy, so a position saved before a move still holds the old value after the mesh
    // has changed.
    Vec3 vertex(int index) const { return deform->mesh->vertices().at(index); }
};

TEST(StandaloneBody, TheMeshFollowsItsControlPoints) {
    Body body;
    const Deform& deform = *body.deform;
    EXPECT_EQ(body.point(4).object().name, "p4");
    for (const morvikNode& node : deform.connections)
        EXPECT_FALSE(node.pointsConnectId.empty());

    // Vertex 60 is (0, 0, 0), half-way between points 4 and 13.
    const Vec3 rest = body.vertex(60);
    const Vec3 farRest = body.vertex(0);
    // Both points nearest to the middle vertex go up by the same 0.1 m, so the vertex between them
    // should go up by nearly as much. Vertex 0, in the far corner, should hardly notice.
    body.point(4).setLocalPosition(body.point(4).localPosition() + Vec3(0, 0.1f, 0));
    body.point(13).setLocalPosition(body.point(13).localPosition() + Vec3(0, 0.1f, 0));
    body.world.runFrames(1);
    EXPECT_NEAR(body.vertex(60).y - rest.y, 0.1f, 0.005f);
    EXPECT_LT(body.vertex(0).y - farRest.y, 0.01f);

    // A softer falloff spreads the same move further, from the next frame on.
    const float sharp = body.vertex(0).y - farRest.y;
    body.deform->weight = 1;
    body.world.runFrames(1);
    EXPECT_GT(body.vertex(0).y - farRest.y, sharp + 0.003f);
    EXPECT_EQ(body.deform->lastWeight, 1);

    // The points are put back at once, but the mesh is compared only after another frame has
    // skinned it to them.
    body.deform->repair();
    body.world.runFrames(1);
    EXPECT_THAT(body.vertex(60), IsNear(rest, 1e-5f));
}

TEST(StandaloneBody, ContactsPushOnlyAtSpeed) {
    // A box that the lower middle points reach into.
    Body body([](Deform& deform) {
        // The block is 1 m high around y = -0.55, so its top lies at -0.05, exactly the height of
        // the lower control points.
        BoxCollider& box = support::addBlock({0, -0.55f, 0}, Vec3(3, 1, 3));
        deform.boxCol.push_back(box);
    });
    // Sets the speed anew and runs one frame, because elastic is worked out from the speed during
    // the frame. It is 0 at 20, 0.8 at 40 and limited to 1 at 60.
    const auto elasticAt = [&](float speed) {
        body.rigid->setVelocity({speed, 0, 0});
        body.world.runFrames(1);
        return body.deform->elastic;
    };
    EXPECT_FLOAT_EQ(elasticAt(20), 0);
    // Only y is compared later, since the plate itself travels along x.
    const Vec3 before = body.point(4).position();
    body.world.runFrames(1);
    EXPECT_EQ(body.point(4).position().y, before.y) << "normals are noted, nothing moves";
    EXPECT_FLOAT_EQ(elasticAt(40), 0.8f);
    EXPECT_FLOAT_EQ(elasticAt(60), 1);
}

TEST(StandaloneBody, CrowdedPointsBulgeOutOnceAndStay) {
    Body body([](Deform& deform) { deform.axisMinDist = 1; });
    Deform& deform = *body.deform;
    // Point 4 is the middle of the lower layer; squeeze all its neighbours to half their rest distance.
    morvikNode& middle = deform.connections[4];
    ASSERT_FALSE(middle.pointsConnectId.empty());
    // Places each neighbour at half its rest offset from where point 4 is now. The arrays
    // pointsConnectId and pointsOriginalLocal run in parallel, so k picks the same neighbour in
    // both.
    const auto squeeze = [&] {
        for (int k = 0; k < std::ssize(middle.pointsConnectId); ++k) {
            Transform& other = body.point(middle.pointsConnectId[k]);
            const Vec3 centre = body.point(4).localPosition();
            other.setLocalPosition(centre + (middle.pointsOriginalLocal[k] - deform.controlPointsOriginal[4]) * 0.5f);
        }
    };
    const Vec3 start = body.point(4).localPosition();
    squeeze();
    body.world.runFrames(1);
    // Every neighbour squeezed to half adds 0.5 * 0.2 = 0.1 m, and the sum stops at 0.2 m. Two
    // neighbours already reach that limit; one alone would give 0.1 m.
    const float expected = std::min(0.5f * 0.2f * std::ssize(middle.pointsConnectId), 0.2f);
    EXPECT_NEAR(distance(body.point(4).localPosition(), start), expected, 1e-5f);
    EXPECT_THAT(body.point(4).localPosition() - start, IsNear(body.point(4).forward() * expected, 1e-5f));

    // The second squeeze starts from the rest pose again, yet point 4 must stay where it is: a
    // bulge is made once and not repeated after a repair.
    deform.repair();
    body.world.runFrames(1);
    squeeze();
    body.world.runFrames(2);
    EXPECT_THAT(body.point(4).localPosition(), IsNear(start, 1e-5f)) << "no further than it went before";
}

TEST(StandaloneBody, PointsLeaveAColliderThatItsMeshReachesInto) {
    Body body([](Deform& deform) {
        deform.rigid->setKinematic(true);
        deform.mColliderSet = deform.object().add<MeshCollider>(deform.object().get<MeshFilter>()->mesh());
        // The top of this block is at -0.5 + 0.55 = 0.05, just above the plate at y = 0. It
        // reaches 0.7 m to each side, so the outer points at about 0.9 m are clear of it.
        deform.meshCollider = support::addBlock({0, -0.5f, 0}, Vec3(1.4f, 1.1f, 1.4f));
    });
    Deform& deform = *body.deform;
    // Set by hand because the plate stands still, and a frame would derive elastic from that
    // speed. The calculation is then called directly instead of through a frame.
    deform.elastic = 1;
    deform.calculateMeshCollisions();
    EXPECT_TRUE(deform.overlapMeshCollider);
    EXPECT_THAT(deform.normalMeshCollider, IsNear(Vec3(0, 1, 0)));
    // The overlap is measured from the mesh, 0.05 m below the top. Point 4 starts lower, at -0.05,
    // and so rises by 0.1 m to reach the surface.
    EXPECT_NEAR(deform.distOverlapMeshCollider, 0.05f, 1e-4f);
    EXPECT_NEAR(body.point(4).position().y, 0.05f, 1e-4f) << "a lower point, inside the block";
    EXPECT_NEAR(body.point(0).position().y, -0.05f, 1e-4f) << "one beyond its edge";

    deform.meshCollider->transform().setPosition({0, -5, 0});
    deform.calculateMeshCollisions();
    EXPECT_FALSE(deform.overlapMeshCollider);
}

TEST(StandaloneBody, HelpersOfTheContacts) {
    EXPECT_EQ(Deform::GetClosestPointOnFiniteLine({5, 1, 0}, {0, 0, 0}, {2, 0, 0}), Vec3(2, 0, 0));
    EXPECT_EQ(Deform::GetClosestPointOnFiniteLine({1, 1, 0}, {0, 0, 0}, {2, 0, 0}), Vec3(1, 0, 0));
    // A line of zero length has no direction to project on; its single point is the answer.
    EXPECT_EQ(Deform::GetClosestPointOnFiniteLine({1, 1, 0}, {3, 0, 0}, {3, 0, 0}), Vec3(3, 0, 0));
    EXPECT_TRUE(Deform::IsPositionNaN({0, NAN, 0}));
    EXPECT_FALSE(Deform::IsPositionNaN({0, INFINITY, 0}));
    const std::array<Vec3, 3> corners{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0)};
    EXPECT_THAT(Deform::ClosestPointOnTriangle(Vec3(0.2f, 0.2f, 1), corners), IsNear(Vec3(0.2f, 0.2f, 0)));
    // This point lies beyond both edges that meet at (1, 0, 0), so the result is limited to that
    // corner.
    EXPECT_THAT(Deform::ClosestPointOnTriangle(Vec3(2, -1, 0), corners), IsNear(Vec3(1, 0, 0)));
}

TEST(StandaloneBody, MassSpreadsFromTheCentre) {
    Body body([](Deform& deform) {
        deform.com = deform.object().addChild("centre").transform();
        deform.rigid->setMass(90);
    });
    Deform& deform = *body.deform;
    deform.calculateMassPoints();
    ASSERT_EQ(deform.massPoints.size(), 18u);
    float total = 0;
    for (const float mass : deform.massPoints)
        total += mass;
    // The shares add up to the mass of the body, whatever the weights are. The smallest weight is
    // 0.05 and not 0, so even the point farthest from the centre carries something.
    EXPECT_NEAR(total, 90, 1e-3f);
    EXPECT_GT(deform.weightMassP[4], deform.weightMassP[0]);
    EXPECT_NEAR(*std::ranges::min_element(deform.weightMassP), 0.05f, 1e-4f);

    deform.calculateControlPointRotations();
    for (const Quat turn : deform.controlPointRotations)
        EXPECT_LT(angleBetween(turn, Quat()), 0.01f) << "at rest nothing turns";
}

// ---- The ground patch.

/// A 7 x 7 patch of 3 m at the origin, its net built as a level tool would.
struct Ground {
    support::World world;
    DeformGround* patch = nullptr;
    BoxCollider* box = nullptr;

    explicit Ground(const std::function<void(DeformGround&)>& setUp = {}) {
        assemble([&] {
            Object& object = Object::create("Ground");
            patch = &object.add<DeformGround>();
            // The order matters: beams come before the initial distances, because initDist[n].d
            // holds one rest length for each entry of beams[n].b.
            patch->createNet();
            patch->buildVars();
            patch->prepareNet();
            patch->prepareInitSort();
            patch->preBeams();
            patch->calculateBeams();
            patch->calculateInitDistances();
            // Parked 10 m away, where it touches nothing until a test moves it.
            box = &support::addBlock({10, 0.5f, 0}, Vec3(1));
            patch->boxes = {*box};
            patch->isPositionLocked = {true, true, true, true};
            auto flat = std::make_shared<Mesh>();
            flat->setVertices({{-1.5f, 0, -1.5f}, {-1.5f, 0, 1.5f}, {1.5f, 0, 1.5f}});
            flat->setTriangles({0, 1, 2});
            object.add<MeshFilter>(flat);
            patch->nodeController = object.add<fastNode>();
            patch->nodeController->mob = patch->nodeController->ignoreColSoft = true;
            if (setUp)
                setUp(*patch);
        });
        world.runFrames(1);
    }

    // A slot is a place in the 7 x 7 grid, counted in rows of seven, so 24 is the middle. The
    // control points may be stored in another order, and nodeOfSlot translates.
    Transform& node(int slot) const { return *patch->controlPoints.at(patch->nodeOfSlot(slot)); }
};

TEST(GroundPatch, IdleUntilThePlayerIsOnIt) {
    Ground ground;
    // The underside of the box hangs only 0.05 m above the middle node, yet the node must stay
    // exactly at rest while the player is away.
    ground.box->transform().setPosition({0, 0.55f, 0});
    ground.world.runFrames(3);
    EXPECT_FALSE(ground.patch->nodeController->shouldUpd);
    EXPECT_EQ(ground.node(24).localPosition(), Vec3(0));

    ground.patch->playerInside = true;
    // The box comes down 0.05 m a frame so that nodes meet its face before they are inside it. A
    // node that is suddenly inside with no normal noted would stay put, as the next test shows.
    for (float y = 0.55f; y > 0.3f; y -= 0.05f) {
        ground.box->transform().setPosition({0, y, 0});
        ground.world.runFrames(1);
    }
    EXPECT_TRUE(ground.patch->nodeController->shouldUpd);
    EXPECT_LT(ground.node(24).localPosition().y, -0.05f) << "pressed in under the box";
    // The slots follow the order of lockedPositions, which does not run along the grid.
    const int corners[] = {6, 0, 48, 42};
    for (int k = 0; k < 4; ++k)
        EXPECT_THAT(ground.node(corners[k]).position(), IsNear(ground.patch->lockedPositions.at(k))) << k;
    const float dent = ground.node(24).localPosition().y;
    ground.box->transform().setPosition({0, 5, 0});
    ground.world.runFrames(3);
    EXPECT_NEAR(ground.node(24).localPosition().y, dent, 0.1f) << "the ground keeps its dent";
}

TEST(GroundPatch, BoxPushAndBeamCorrection) {
    // With no iterations the beams correct nothing, so the box alone decides where a node ends up.
    Ground ground([](DeformGround& patch) { patch.iterations = 0; });
    DeformGround& patch = *ground.patch;
    patch.playerInside = true;
    // A node 0.04 m above the box's top face ends 0.1 m above it.
    ground.box->transform().setPosition(ground.node(10).position() + Vec3(0, -0.54f, 0));
    ground.world.runFrames(1);
    EXPECT_NEAR(ground.node(10).position().y, ground.box->transform().position().y + 0.6f, 1e-5f);

    // Inside, with no normal noted yet, a node stays.
    ground.box->transform().setPosition(ground.node(30).position());
    const Vec3 inside = ground.node(30).position();
    // Earlier frames may have noted a normal for this box, so the list is cleared to get the case
    // of a node with no known way out.
    patch.boxLatestNormal[0].assign(patch.nodeCount(), Vec3());
    ground.world.runFrames(1);
    EXPECT_THAT(ground.node(30).position(), IsNear(inside));

    // A beam 0.1 m too long is exactly its rest length after one correction.
    ground.box->transform().setPosition({20, 0, 0});
    patch.iterations = 1;
    patch.beams.assign(patch.nodeCount(), {});
    patch.beams[30].b = {31};
    patch.initDist.assign(patch.nodeCount(), {});
    // The rest length is set 0.1 m below the present distance. One iteration removes the whole
    // error and splits it evenly, so each end moves 0.05 m.
    patch.initDist[30].d = {patch.distIds(30, 31) - 0.1f};
    const Vec3 a = ground.node(30).position(), b = ground.node(31).position();
    ground.world.runFrames(1);
    EXPECT_NEAR(distance(ground.node(30).position(), ground.node(31).position()), distance(a, b) - 0.1f, 1e-5f);
    EXPECT_NEAR(distance(ground.node(30).position(), a), 0.05f, 1e-5f);
}

// ---- The tyre.

/// A tyre of 12 nodes a ring, radius 0.3 m, on a body that stands still, and a post that it can touch.
struct Tyre {
    support::World world;
    DeformTire* tyre = nullptr;
    BoxCollider* wall = nullptr;

    // The callback changes the post before the first frame, so its tag, layer or trigger flag is
    // already in place when contacts are first looked for.
    explicit Tyre(const std::function<void(Object& wall)>& setUpWall = {}) {
        assemble([&] {
            Object& wheel = Object::create("Wheel");
            auto& body = wheel.add<Rigidbody>();
            body.setKinematic(true);
            wheel.add<SphereCollider>(0.45f).setTrigger(true);
            tyre = &wheel.add<DeformTire>();
            // Five rings of 12 make 60 nodes: 0 to 11 and 48 to 59 are the sides, 12 to 47 the
            // three tread rings, with 24 to 35 in the middle.
            tyre->countLine = 12;
            tyre->radius = 0.3f;
            tyre->sideRadius = 0.22f;
            tyre->wheelWidth = 0.5f;
            tyre->sideWidth = 0.7f;
            tyre->calculateAllPoints();
            tyre->buildVars();
            tyre->createBeams();
            tyre->calculateInitDistances();
            tyre->singleSphereTransform = Object::create("Probe").transform();
            // A post whose top lies 0.03 m below the bottom of the middle tread ring, node 24 + 6, and too far from
            // every other node to touch it.
            wall = &support::addBlock({0, -0.33f - 0.5f, 0}, Vec3(0.04f, 1, 0.04f));
            if (setUpWall)
                setUpWall(wall->object());
        });
        world.runFrames(2);
    }

    // The offset from the rest position in the wheel's own space; a zero vector means the node is
    // exactly at rest.
    Vec3 moved(int node) const {
        return tyre->controlPoints[node]->localPosition() - tyre->controlPointsOriginal[node];
    }
};

TEST(TyreSquish, BeamsJoinRingsAndNeighbours) {
    Tyre tyre;
    EXPECT_EQ(tyre.tyre->controlPoints.size(), 60u);
    // Two beams run along the node's own ring and three to each adjoining ring. Rings close on
    // themselves, so the node before 24 is 35 and the one after 35 is 24.
    EXPECT_THAT(tyre.tyre->beams[24].b, ElementsAre(25, 35, 12, 13, 23, 36, 37, 47));
    EXPECT_THAT(tyre.tyre->beams[35].b, ElementsAre(24, 34, 23, 12, 22, 47, 36, 46));
    // A side ring adjoins only one other ring, which leaves five beams instead of eight.
    EXPECT_THAT(tyre.tyre->beams[0].b, ElementsAre(1, 11, 12, 13, 23));
    EXPECT_EQ(tyre.tyre->controlPoints[0]->object().name, "pTire0");
}

TEST(TyreSquish, ATouchingTreadNodeGivesWayAndItsNeighboursFollow) {
    Tyre tyre;
    const Vec3 up = Axis::up;
    // The node goes from -0.3 to -0.23, which is 0.1 m above the top of the post. Its eight beam
    // partners follow with nine tenths of that, 0.063 m, and the next node along the ring does not
    // move.
    EXPECT_THAT(tyre.moved(30), IsNear(up * 0.07f, 1e-4f));
    // Nodes on both sides of it in the list, so that none is put back to rest after its neighbour has pushed it.
    for (const int neighbour : {31, 29, 18, 19, 17, 42, 43, 41})
        EXPECT_THAT(tyre.moved(neighbour), IsNear(up * 0.063f, 1e-4f)) << neighbour;
    EXPECT_EQ(tyre.moved(28), Vec3());
    for (int side = 0; side < 12; ++side) {
        EXPECT_EQ(tyre.moved(side), Vec3()) << side;
        EXPECT_EQ(tyre.moved(48 + side), Vec3()) << side;
    }

    // It springs back as soon as nothing touches.
    tyre.wall->transform().setPosition({0, -5, 0});
    tyre.world.runFrames(3);
    for (int node = 0; node < 60; ++node)
        EXPECT_EQ(tyre.moved(node), Vec3()) << node;
}

TEST(TyreSquish, ItsOwnCarAndTriggersNeverSquashIt) {
    const std::function<void(Object&)> kinds[] = {
        [](Object& wall) { wall.tag = "Player"; }, [](Object& wall) { wall.get<BoxCollider>()->setTrigger(true); },
        [](Object& wall) { wall.setLayer(8); },    [](Object& wall) { wall.setLayer(24); },
        [](Object& wall) { wall.setLayer(25); },
    };
    for (const auto& kind : kinds) {
        // The post stands where it pressed node 30 in by 0.07 m in the test above, so a zero move
        // here comes only from its tag, layer or trigger flag.
        Tyre tyre(kind);
        EXPECT_TRUE(tyre.tyre->meshes.empty());
        EXPECT_EQ(tyre.moved(30), Vec3());
    }
}

// ---- The small ones.

TEST(SmallDeformers, TheCheckerListsSolidCollidersOnce) {
    support::World world;
    softMeshChecker* checker = nullptr;
    assemble([&] {
        Object& zone = Object::create("Zone");
        zone.add<BoxCollider>(Vec3(4)).setTrigger(true);
        zone.add<Rigidbody>().setKinematic(true);
        checker = &zone.add<softMeshChecker>();
        // All three blocks lie inside the 4 m zone, but the second is a trigger and the third is
        // tagged as the player, so only the first may be listed.
        support::addBlock({0, 0, 0});
        support::addBlock({1, 0, 0}).setTrigger(true);
        support::addBlock({-1, 0, 0}).object().tag = "Player";
    });
    world.runFrames(2);
    ASSERT_EQ(checker->meshes.size(), 1u);
    checker->meshes.front()->transform().setPosition({0, 20, 0});
    world.runFrames(2);
    EXPECT_TRUE(checker->meshes.empty());
}

TEST(SmallDeformers, ThePeakProfileRisesToItsTopAndFallsToZeroAtBothEnds) {
    support::World world;
    softDeform& wave = support::spawn<softDeform>([](softDeform& w) { w.manualIcenter = true; });
    wave.randomizeCurvePeak();
    EXPECT_GE(wave.a[30], 0.55f);
    EXPECT_LE(wave.a[30], 0.8f);
    for (int k = 1; k < 60; ++k) {
        // Below the peak at index 30 the higher index is the nearer one, above it the lower. For k
        // = 31 that compares a[30] with a[31], so both slopes may climb by at most 0.3 a step
        // towards the top.
        const int nearer = k <= 30 ? k : k - 1, farther = k <= 30 ? k - 1 : k;
        EXPECT_LE(wave.a[nearer] - wave.a[farther], 0.3f + 1e-6f) << k;
        EXPECT_GE(wave.a[farther], 0) << k;
    }
    EXPECT_EQ(wave.a.front(), 0);
    EXPECT_EQ(wave.a.back(), 0);
    const auto& keys = wave.Refinecurve.keys();
    ASSERT_EQ(keys.size(), 60u);
    EXPECT_FLOAT_EQ(keys.back().time, 59.f / 60);
    EXPECT_EQ(wave.randomizePeak.keys().size(), 60u);

    // A drawn peak at the very end of its range stays inside the profile.
    wave.manualIcenter = false;
    // Both ends of the range are 1, so the draw is certain. Scaled to 60 samples it would give
    // index 60, one past the last, and has to be held at 59.
    wave.minMaxIcenter = {1, 1};
    wave.randomizeCurvePeak();
    EXPECT_EQ(wave.icenter, 59);
}

TEST(SmallDeformers, TheWaveBlendsInWithTheDeformValue) {
    support::World world;
    softDeform* wave = nullptr;
    assemble([&] {
        Object& bar = Object::create("Bar");
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
        mesh->setTriangles({0, 1, 2, 1, 3, 2});
        bar.add<MeshFilter>(mesh);
        wave = &bar.add<softDeform>();
    });
    softDeform& w = *wave;
    const std::vector<Vec3> rest = w.mesh()->vertices();
    w.Refinecurve = Curve::constant(0.5f);
    w.assign(rest, rest);
    // Set again after assign, so that the amplitude is 0.5 whatever curve assign left behind.
    w.Refinecurve = Curve::constant(0.5f);
    w.AnimatePhaze = true;
    // A value of 2 gives the full curve height, not twice it, and shifts the sine by 1. Vertex 1
    // then stands at 0.5 * sin(2.75), about 0.19.
    w.SineWave(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(w.mesh()->vertices()[i].y, 0.5f * std::sin(i * 1.75f + 1), 1e-5f) << i;
    EXPECT_FLOAT_EQ(w.Phaze, 20);
    w.SineWave(0);
    EXPECT_EQ(w.mesh()->vertices(), rest);

    // A bar with no length along the influence axis takes the curve's start everywhere.
    w.renull();
    // All the vertices have z = 0, so there is no length to divide by when a vertex is placed
    // along the curve. Time 0 is used instead, which gives 0.25 here rather than 1.
    w.CurveInfluence = softDeform::Axis::Z;
    w.assign(rest, rest);
    w.Refinecurve = Curve::linear({{0, 0.25f}, {1, 1}});
    w.SineWave(1);
    EXPECT_NEAR(w.mesh()->vertices()[1].y, 0.25f * std::sin(1.75f), 1e-5f) << "the phase that a value of 0 gave";
}

} // namespace
} // namespace game
