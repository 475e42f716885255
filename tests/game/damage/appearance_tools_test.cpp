/*
 * Checks the geometry and colour helpers behind the car's looks on small inputs whose results can
 * be worked out by hand: cutting and joining meshes, cycling a light's colour and blending
 * vertices towards a dent. The mesh tests share one builder whose vertices carry their own index
 * in position and texture coordinate, so a result shows where each vertex came from. The combiners
 * and the rainbow run on objects in a bare world, while the blend is called directly.
 */
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/appearance/mesh_utilities.hpp"
#include "game/damage/appearance/neon_rainbow.hpp"
#include "game/damage/deformation_test.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;

/// Vertex n lies at x = n. Its two sub-meshes have a triangle each.
std::shared_ptr<Mesh> twoTriangles() {
    auto mesh = std::make_shared<Mesh>();
    for (int n = 0; n < 8; ++n) {
        mesh->editVertices().emplace_back(n, 0, 0);
        mesh->editUvs().emplace_back(0, n);
    }
    mesh->setTriangles({0, 1, 2}, 0);
    // Repeats vertex 7 and names it before 3, to show that a cut mesh stores a shared vertex once
    // and in order of first use: 7 becomes 0 and 3 becomes 1, so the triangle reads 0, 1, 0.
    mesh->setTriangles({7, 3, 7}, 1);
    return mesh;
}

TEST(MeshUtilities, ASubmeshKeepsOnlyItsOwnVerticesAndStreams) {
    const auto whole = twoTriangles();
    const auto part = MeshExtension::GetSubmesh(*whole, 1);
    EXPECT_THAT(part->vertices(), ElementsAre(Vec3(7, 0, 0), Vec3(3, 0, 0)));
    EXPECT_THAT(part->uvs(), ElementsAre(Vec2(0, 7), Vec2(0, 3)));
    EXPECT_THAT(part->triangles(), ElementsAre(0, 1, 0));
    EXPECT_TRUE(part->colors().empty());
    // An index below zero or past the last sub-mesh gives no mesh.
    EXPECT_FALSE(MeshExtension::GetSubmesh(*whole, -1) || MeshExtension::GetSubmesh(*whole, 2));
}

TEST(MeshUtilities, CombiningCopesWithListsThatAreTooShort) {
    support::World world;
    Object& root = Object::create();
    const auto paint = Material::create(), glass = Material::create();
    addMesh(root.addChild(), twoTriangles(), {paint, glass});
    // One material for two sub-meshes. The unmatched one has to keep its triangles under an empty
    // material, hence the nullptr in the list below, while both paint sub-meshes merge into 3 + 3
    // = 6 indices.
    Object& second = addMesh(root.addChild(), twoTriangles(), paint).object();
    second.transform().setPosition({0, 5, 0});

    root.add<MeshCombiner>().Combine();
    MeshFilter& result = root.require<MeshFilter>();
    EXPECT_THAT(root.require<MeshRenderer>().materials(), ElementsAre(paint, glass, nullptr));
    EXPECT_EQ(result.mesh()->triangles(0).size(), 6u);
    EXPECT_EQ(result.mesh()->bounds().size(), Vec3(7, 5, 0));

    // Cleared so that the mesh checked next can only come from the second combiner.
    result.setMesh(nullptr);
    auto& merger = root.add<fastCombine>();
    merger.extractSubmesh = {false, true};
    merger.idExtractSubmesh = {0, 1};
    world.runFrames();
    EXPECT_EQ(result.mesh()->subMeshCount(), 1);
    // The children hold four triangles. One child gives both of its own and the other just
    // sub-mesh 1, which makes three.
    EXPECT_EQ(result.mesh()->triangleCount(), 3);
    EXPECT_TRUE(root.isActive() && !second.isActive());
}

TEST(NeonRainbow, RampsOneChannelPastItsEndAndThenTheNext) {
    support::World world;
    // A frame of 0.1 s at speed 500 moves a channel by 50 on the 0 to 255 scale. Red goes from 255
    // to 205 and on to 5, then past its end to -45 without being clamped. One frame passes with no
    // change, and then green starts to rise.
    world.frameTime = 0.1f;
    Object& object = Object::create();
    const Light& light = object.add<Light>();
    auto& rainbow = object.add<neonRainbow>();
    rainbow.cols = {neonRainbow::rgb::r, neonRainbow::rgb::g};
    rainbow.up = {false, true};
    rainbow.speed = 500;
    rainbow.g = 0;
    world.runFrames(2);
    EXPECT_EQ(light.color, Color::white);

    rainbow.useRainbow = true;
    for (const Vec2 expected :
         {Vec2(205, 0), {155, 0}, {105, 0}, {55, 0}, {5, 0}, {-45, 0}, {-45, 0}, {-45, 50}, {-45, 100}}) {
        world.runFrames();
        EXPECT_NEAR(light.color.r * 255, expected.x, 0.01f);
        EXPECT_NEAR(light.color.g * 255, expected.y, 0.01f);
    }
}

TEST(DeformJob, BlendsEachVertexTowardsTheDentByTheDamageWithinZeroAndOne) {
    const std::vector<Vec3> rest(600, Vec3(1, 2, 3));
    const std::vector<Vec3> dented(600, Vec3(3, 2, -1));
    std::vector<Vec3> result(600);
    // At 0.25, x goes from 1 a quarter of the way to 3, giving 1.5, and z from 3 towards -1,
    // giving 2. A damage of -1 acts as 0 and one of 4 acts as 1, so no vertex passes either shape.
    for (const auto& [damage, expected] :
         {std::pair(-1.f, Vec3(1, 2, 3)), {0.25f, Vec3(1.5f, 2, 2)}, {4.f, dented[0]}}) {
        deformJob{.originalVerticesJ = rest, .deformVerticesJ = dented, .resultVertsJ = result, .damageNJ = damage}
            .run();
        EXPECT_THAT(result, testing::Each(expected)) << damage;
    }
}

} // namespace
} // namespace game
