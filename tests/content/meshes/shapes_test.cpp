/*
 * Checks the shape builders against geometry that can be worked out by hand: volumes, areas,
 * normals and texture coordinates. Solids are measured by one volume sum that also catches holes
 * and faces turned inwards. The L-shaped outline serves both the extrusions and the outline tests,
 * and is passed in reverse as well to show that the direction doesn't matter.
 */
#include "content/meshes/shapes.hpp"
#include "engine/render/mesh.hpp"
#include "support/matchers.hpp"

namespace content {
namespace {

using namespace engine;
using support::IsNear;

// Runs counter-clockwise, so its signed area is positive: 2 for the foot and 2 for the upright, 4
// in all. Its perimeter is 10.
const Outline letterL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

/// Right only for a closed surface that faces outwards: it is measured from a point well outside.
float volumeOf(const MeshBuilder& mesh) {
    // Sums the pyramids from one outside point to every face. Faces turned towards the point
    // subtract and the others add, so what is left is the solid. The division by 6 goes with area
    // vectors twice as long as the triangle's area.
    float volume = 0;
    for (const MeshBuilder::Face& face : mesh.faces)
        volume += dot(mesh.areaVector(face), mesh.vertices[face.corners[0]].position - Vec3(7, 9, 11)) / 6;
    return volume;
}

TEST(Shapes, SolidsAreClosedAndFaceOutwards) {
    // A square standing on its corner. The sweep doesn't widen its section at the bends, so the
    // unit band reaches from 1.5 to 2.5 along the axes: 2 * 2.5² - 2 * 1.5² = 8.
    const Path ring{{-2, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 0, -2}};
    // The volumes are sums of simple parts. The rounded box has a core of 1, six slabs making 3,
    // twelve quarter cylinders making 3π/4 and eight corners making one ball, π/6. The torus has a
    // ring radius of 2 and a tube 1 thick, not 1 in radius: 2π² * 2 * 0.25 = π².
    const struct {
        const char* name;
        MeshBuilder mesh;
        float volume;
    } cases[] = {
        {"box", box({1, 2, 3}), 6},
        {"rounded box", roundedBox({2, 2, 2}, 0.5f, 4), 1 + 3 + 3 * pi / 4 + pi / 6},
        {"bevelled box", roundedBox({2, 2, 2}, 0.5f, 0), 1 + 3 + 1.5f + 1 / 6.f},
        {"sphere", sphere(1, 48), 4 * pi / 3},
        {"cone", cone(1, 0, 3, 48), pi},
        {"rod", rod({0, 0, 0}, {0, -3, 4}, 1, 48), 5 * pi},
        {"torus", torus(2, 1, 48, 32), pi * pi},
        {"extrusion", extrusion(letterL, 2), 8},
        {"clockwise extrusion", extrusion({letterL.rbegin(), letterL.rend()}, 2), 8},
        {"upright tube", tube({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, 1, 48), 2 * pi},
        {"closed sweep", sweep(rectangle({1, 1}), ring, {.path = Ends::Closed}), 8},
        {"mirrored", box({1, 1, 1}).move({2, 0, 0}).addMirrorImage(), 2},
        {"repeated", box({1, 1, 1}).move({2, 0, 0}).repeatAround(Axis::up, 3), 3},
        {"warped", box({1, 1, 1}).warp([](Vec3 p) { return Vec3(p.x + 3 * p.y, p.y, 2 * p.z); }), 2},
    };
    for (const auto& [name, mesh, volume] : cases) {
        // The slack is for curved surfaces made of flats: a circle of 48 sides has about 0.3% less
        // area than a true one.
        EXPECT_NEAR(volumeOf(mesh), volume, volume * 0.015f) << name;
        float worstAgreement = 1;
        for (const MeshBuilder::Face& face : mesh.faces)
            for (const int corner : face.corners)
                worstAgreement =
                    std::min(worstAgreement, dot(normalize(mesh.areaVector(face)), mesh.vertices[corner].normal));
        // Smoothing may lean a corner's normal up to about 57 degrees from its face; one that
        // points inwards gives a negative value.
        EXPECT_GT(worstAgreement, 0.55f) << name;
    }
}

TEST(Shapes, SmoothingRoundsShallowEdgesAcrossTheSeamAndKeepsSharpOnes) {
    // A cylinder of radius 1 and height 2, so at the rim the position itself gives both unit
    // normals. A normal blended across the sharp rim would match neither.
    for (const MeshBuilder::Vertex& vertex : lathe({{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 12).vertices) {
        const Vec3 radial(vertex.position.x, 0, vertex.position.z);
        const Vec3 axial(0, vertex.position.y - 1, 0);
        EXPECT_THAT(vertex.normal, testing::AnyOf(IsNear(radial), IsNear(axial)));
    }
}

TEST(Shapes, ARoadFacesUpAndMeasuresItsLengthInV) {
    // Ten metres at a spacing of one, both ends included, make 11 points although the control
    // points are unevenly spaced.
    const Path path = spline({{0, 0, 0}, {0, 0, 1}, {0, 0, 10}}, 1);
    ASSERT_EQ(path.size(), 11u);
    for (const MeshBuilder::Vertex& vertex : sweep({{-3, 0}, {3, 0}}, path, {.section = Ends::Open}).vertices) {
        EXPECT_THAT(vertex.normal, IsNear(Axis::up));
        EXPECT_THAT(vertex.uv, IsNear(Vec2(vertex.position.x + 3, vertex.position.z)));
    }
}

TEST(Shapes, AHeightGridLeansItsNormalsDownhillUpToItsEdges) {
    const MeshBuilder slope = heightGrid({{0, 0}, {4, 2}}, {4, 2}, [](float x, float) { return x; });
    EXPECT_EQ(slope.bounds(), (Bounds{{0, 0, 0}, {4, 4, 2}}));
    EXPECT_GT(slope.areaVector(slope.faces[0]).y, 0);
    // Edge vertices have neighbours on one side only, yet must lean just as far as the inner ones.
    for (const MeshBuilder::Vertex& vertex : slope.vertices)
        EXPECT_THAT(vertex.normal, IsNear(normalize(Vec3(-1, 1, 0))));
}

TEST(Outlines, GrowAndShrinkWhicheverWayTheyRun) {
    // Growing by d adds d times the perimeter and d² for each outward corner, less d² for the
    // inward one: 4 + 2.5 + 4 * 0.0625 = 6.75.
    EXPECT_NEAR(signedArea(grown(letterL, 0.25f)), 4 + 10 * 0.25f + 4 * 0.0625f, 1e-4f);
    EXPECT_NEAR(signedArea(grown({letterL.rbegin(), letterL.rend()}, -0.25f)), -(4 - 2.5f + 0.25f), 1e-4f);
    // Two runs of 2 at a width of 0.5 give 2: at the bend the outer side gains what the inner one
    // loses.
    EXPECT_NEAR(signedArea(band({{0, 0}, {2, 0}, {2, 2}}, 0.5f)), 2, 1e-4f);
    EXPECT_TRUE(contains(letterL, {0.5f, 2}));
    // This point is in the notch of the L, inside its bounding box but outside the outline.
    EXPECT_FALSE(contains(letterL, {1.5f, 2}));
}

TEST(MeshBuilder, SortsFacesIntoSubMeshesAndGivesTangentsAlongU) {
    // The box goes to slot 2 and the plane stays in slot 0. Slot 1 gets nothing but must still
    // exist as an empty sub-mesh, or the box's index would shift.
    const auto mesh = box({1, 1, 1}).slot(2).add(plane({2, 2}).fitUvs().tint(Color::red)).build();
    ASSERT_EQ(mesh->subMeshCount(), 3);
    EXPECT_EQ(mesh->triangles(1).size(), 0u);
    EXPECT_EQ(mesh->triangles(2).size(), 36u);
    for (const int index : mesh->triangles(0)) {
        const Vec3 corner = mesh->vertices()[index];
        EXPECT_THAT(mesh->uvs()[index], IsNear(Vec2(corner.x + 1, corner.z + 1) / 2.f));
        EXPECT_THAT(Vec3(mesh->tangents()[index]), IsNear(Axis::right));
        EXPECT_EQ(mesh->colors()[index], (Color32{255, 0, 0, 255}));
    }
}

} // namespace
} // namespace content
