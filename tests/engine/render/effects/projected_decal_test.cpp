#include "engine/render/effects/projected_decal.hpp"
#include "engine/render/mesh.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int side = 64; // Texels of the painted texture each way.
const Color32 red = Color32::from(Color::red), blue = Color32::from(Color::blue), clear{};

/// Left half red, right half blue.
Image redAndBlue() {
    Image picture(8, 2, red);
    for (int y = 0; y < 2; ++y)
        for (int x = 4; x < 8; ++x)
            picture.at(x, y) = blue;
    return picture;
}

/// A wall two metres square across the origin that faces -z, with u along x and v along y over the whole texture.
/// With `turned`, it faces +z.
Mesh wall(bool turned = false) {
    Mesh mesh;
    mesh.setVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh.setUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh.setTriangles(turned ? ListOf<int>{0, 2, 1, 0, 3, 2} : ListOf<int>{0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST(ProjectedDecals, LandWhereTheBoxMeetsTheSurfaceAndReadTheRightWayRound) {
    const Image picture = redAndBlue();
    const Mesh mesh = wall();
    struct Case {
        const char* name;
        Vec2 halfSize;
        Color32 left, right;
    };
    for (const Case& c : {Case{"plain", Vec2(0.5f), red, blue}, Case{"mirrored", {-0.5f, 0.5f}, blue, red}}) {
        Image target(side, side);
        const auto region = paintProjectedDecal(target, mesh, {.halfSize = c.halfSize, .picture = &picture});
        // The box spans x and y from -0.5 to 0.5: texels 16 to 48.
        EXPECT_EQ(target.at(20, 32), c.left) << c.name;
        EXPECT_EQ(target.at(44, 32), c.right) << c.name;
        EXPECT_EQ(target.at(10, 32), clear) << c.name;
        EXPECT_EQ(target.at(32, 54), clear) << c.name;
        EXPECT_LE(region.min.x, 16) << c.name;
        EXPECT_GE(region.max.x, 48) << c.name;
    }
}

TEST(ProjectedDecals, FollowASurfaceThatBendsAwayAndSkipThoseThatFaceAway) {
    const Image picture = redAndBlue();
    // The right half of the wall folds back by 45 degrees about the y axis, and keeps its half of the texture.
    Mesh bent;
    bent.setVertices({{-1, -1, 0}, {-1, 1, 0}, {0, 1, 0}, {0, -1, 0}, {0.7071f, 1, 0.7071f}, {0.7071f, -1, 0.7071f}});
    bent.setUvs({{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}, {1, 1}, {1, 0}});
    bent.setTriangles({0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5});
    Image target(side, side);
    paintProjectedDecal(target, bent, {.halfSize = Vec2(0.8f), .halfDepth = 1, .picture = &picture});
    EXPECT_EQ(target.at(24, 32), red);
    // A quarter metre to the right, on the folded part.
    EXPECT_EQ(target.at(32 + 11, 32), blue);

    Image behind(side, side);
    const auto region =
        paintProjectedDecal(behind, wall(true), {.halfSize = Vec2(0.5f), .halfDepth = 1, .picture = &picture});
    EXPECT_EQ(behind, Image(side, side));
    EXPECT_EQ(region.min, region.max);
}

TEST(ProjectedDecals, ReachOnlyAsDeepAsTheBoxAndTintThePicture) {
    const Image picture = redAndBlue();
    Image target(side, side);
    const Pose away{{0, 0, -0.6f}, {}}; // The wall lies 0.6 m ahead of the box's middle.
    paintProjectedDecal(target, wall(), {.pose = away, .halfDepth = 0.5f, .picture = &picture});
    EXPECT_EQ(target, Image(side, side));

    paintProjectedDecal(target, wall(), {.pose = away, .halfDepth = 0.7f, .picture = &picture, .tint = Color::black});
    EXPECT_EQ(target.at(20, 32), Color32::from(Color::black));
}

} // namespace
} // namespace engine
