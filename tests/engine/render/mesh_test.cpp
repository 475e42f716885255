/*
 * Checks mesh data, the renderers that draw it, static batching, materials and textures, for the
 * most part on the numbers they hold and without drawing a picture. The tests start from a tile of
 * one square metre, small enough that bounds, normals and triangle counts can be worked out by
 * hand. A recurring theme is sharing: meshes and materials are held by shared pointers, so the
 * tests check that changes made for one renderer don't reach the shared original. The batching
 * tests build a small tree, merge it once and then look at which renderers still run.
 */
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/static_batch.hpp"
#include "engine/render/texture.hpp"
#include "support/world.hpp"

namespace engine {
namespace {

using support::IsNear;
using testing::Each;
using testing::ElementsAre;

/// One square metre of floor, with u along x and v along z.
std::shared_ptr<Mesh> floorTile() {
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    mesh->setUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Wound so that cross(second - first, third - first) points up, which makes the upper side the
    // front.
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    mesh->recalculateNormals();
    // Has to follow the normals, since a tangent's w depends on which way the normal points.
    mesh->recalculateTangents();
    return mesh;
}

TEST(Meshes, NormalsTangentsAndBoundsFollowEditsWithoutMovingInMemory) {
    const auto mesh = floorTile();
    EXPECT_THAT(mesh->normals(), Each(IsNear(Axis::up)));
    EXPECT_THAT(mesh->tangents(), Each(IsNear(Vec4(1, 0, 0, -1)))); // cross(up, x) is -z, and v grows along +z.
    // Kept to show that recalculating writes into the same memory, so that a pointer taken earlier
    // stays good.
    const Vec3* normals = mesh->normals().data();
    const std::uint32_t before = mesh->version();

    // Tilts the tile to y = x and shrinks it to a millimetre. The cross products become tiny,
    // about a millionth, and must still give normals of full length.
    for (Vec3& vertex : mesh->editVertices())
        vertex = Vec3(vertex.x, vertex.x, vertex.z) * 0.001f;
    mesh->recalculateNormals();

    EXPECT_THAT(mesh->normals(), Each(IsNear(normalized(Vec3(-1, 1, 0)))));
    // The bounds follow the edit without being asked to.
    EXPECT_THAT(mesh->bounds().max, IsNear(Vec3(0.001f), 1e-7f));
    EXPECT_EQ(mesh->normals().data(), normals);
    EXPECT_GT(mesh->version(), before);
}

TEST(Meshes, SubMeshesAreReplacedOneByOneAndBadIndicesAreRefused) {
    const auto mesh = floorTile();
    // Setting the third sub-mesh of a mesh that has one creates the second as an empty one.
    mesh->setTriangles({3, 2, 1}, 2);
    // The new indices are a view into the very list being replaced, so they must be read before
    // that list is overwritten.
    mesh->setTriangles(mesh->triangles(0).first(3), 0);
    EXPECT_EQ(mesh->subMeshCount(), 3);
    EXPECT_TRUE(mesh->triangles(1).empty());
    // Without a number, the triangles of the sub-meshes come one after the other.
    EXPECT_THAT(mesh->triangles(), ElementsAre(0, 1, 2, 3, 2, 1));

    EXPECT_THROW(mesh->setTriangles({0, 1}), std::invalid_argument);
    // With four vertices the valid indices are 0 to 3. Setting a bad one is accepted, and the
    // error comes when the normals are worked out and the index is used.
    for (const int bad : {4, -1}) {
        mesh->setTriangles({0, 1, bad});
        EXPECT_THROW(mesh->recalculateNormals(), std::out_of_range);
    }
}

TEST(Meshes, AppendingAMirrorImageKeepsItsFrontAndTakesOnlyUsedVertices) {
    const auto source = floorTile();
    // Uses the vertices 0, 2 and 3, so vertex 1 must not be carried over.
    source->setTriangles({0, 2, 3}, 1);
    Mesh merged;
    // Doubles and mirrors x, then lifts by 5: (1, 0, 1) becomes (-2, 5, 1).
    merged.append(*source, 1, Pose{{0, 5, 0}, {}}.matrix({-2, 1, 1}));

    EXPECT_THAT(merged.vertices(), ElementsAre(Vec3(0, 5, 0), Vec3(-2, 5, 1), Vec3(-2, 5, 0)));
    EXPECT_THAT(merged.normals(), Each(IsNear(Axis::up)));
    // The normals carried over say nothing about the winding. Worked out anew from the triangles,
    // they point up only if the mirrored triangles had their order reversed.
    merged.recalculateNormals();
    EXPECT_THAT(merged.normals(), Each(IsNear(Axis::up)));
}

TEST(Renderers, OwnMeshAndMaterialAreCopiedOncePerAssignment) {
    support::World world;
    const auto mesh = floorTile();
    const auto material = Material::lit(Color::red);
    MeshRenderer& renderer = addMesh(Object::create(), mesh, material);
    MeshFilter& filter = renderer.object().require<MeshFilter>();

    // The first call makes the copy and puts it in place of the shared one, and later calls return
    // that same copy.
    const auto ownMesh = filter.ownMesh();
    const auto ownMaterial = renderer.ownMaterial();
    ownMaterial->setColor(Color::blue);
    EXPECT_NE(ownMesh, mesh);
    EXPECT_EQ(filter.ownMesh(), ownMesh);
    EXPECT_EQ(renderer.ownMaterial(), ownMaterial);
    EXPECT_EQ(renderer.material(), ownMaterial);
    EXPECT_EQ(material->color(), Color::red);

    // Assigning the shared ones again drops the copies, so the next call copies afresh. That is
    // why the colour below is red again and not the blue of the old copy.
    filter.setMesh(mesh);
    renderer.setMaterial(material);
    EXPECT_NE(filter.ownMesh(), mesh);
    EXPECT_NE(renderer.ownMaterial(), material);
    EXPECT_EQ(renderer.material()->color(), Color::red);
}

TEST(Renderers, BlendShapesAddUpWithoutTouchingTheSharedMesh) {
    support::World world;
    const auto mesh = floorTile();
    // One offset for each of the tile's four vertices.
    mesh->addBlendShape({"lift", std::vector(4, Vec3(0, 2, 0))});
    mesh->addBlendShape({"slide", std::vector(4, Vec3(4, 0, 0))});
    MeshRenderer& renderer = addMesh(Object::create(), mesh, Material::create());

    renderer.setBlendWeight(0, 50);
    renderer.setBlendWeight(1, 25);
    // Weights are percentages: half of the lift of 2 and a quarter of the slide of 4 each move the
    // corner by 1.
    EXPECT_EQ(renderer.bounds().min, Vec3(1, 1, 0));
    renderer.setBlendWeight(0, 0);
    EXPECT_EQ(renderer.bounds().min, Vec3(1, 0, 0));
    EXPECT_EQ(mesh->bounds().min, Vec3(0));
}

TEST(Renderers, StaticBatchingMergesByMaterialAndCellAndLeavesGlassAlone) {
    support::World world;
    Object& root = Object::create();
    root.transform().setPosition({0, 7, 0});
    const auto stone = Material::create();
    const auto add = [&](float x, std::shared_ptr<Material> material) {
        Object& object = root.addChild();
        object.transform().setLocalPosition({x, 0, 0});
        return &addMesh(object, floorTile(), std::move(material));
    };
    add(0, stone);
    add(10, stone);
    add(500, stone);
    const MeshRenderer* pane = add(5, Material::create("glass"));

    batchStatic(root);

    std::vector<MeshRenderer*> drawn = root.getAllInChildren<MeshRenderer>();
    // The merged originals are still in the tree but no longer run, so what is left is what gets
    // drawn.
    std::erase_if(drawn, [](const MeshRenderer* renderer) { return !renderer->isRunning(); });
    ASSERT_THAT(drawn, ElementsAre(pane, testing::_, testing::_));
    // The tiles at 0 and 10 share a cell and become one mesh from 0 to 11, while the one at 500
    // falls in another. The height of 7 shows that the bounds are in the world and not relative to
    // the root.
    EXPECT_EQ(drawn[1]->bounds(), (Bounds{{0, 7, 0}, {11, 7, 1}}));
    EXPECT_EQ(drawn[2]->bounds(), (Bounds{{500, 7, 0}, {501, 7, 1}}));
}

TEST(Renderers, StaticBatchingMergesLevelsOfDetailByCellAndShowsThemByTheNearestThing) {
    support::World world;
    Object& root = Object::create();
    const auto stone = Material::create();
    const auto build = [&](float x, bool mergeable) {
        Object& house = root.addChild();
        house.transform().setLocalPosition({x, 0, 0});
        MeshRenderer& near = addMesh(house.addChild(), floorTile(), stone);
        Object& afar = house.addChild();
        afar.transform().setLocalPosition({0, 1, 0}); // To tell the levels apart.
        MeshRenderer& far = addMesh(afar, floorTile(), stone);
        auto& levels = house.add<LodGroup>();
        levels.mergeable = mergeable;
        // The near level is shown up to 100 m, and the far one from there on.
        levels.addLevel(100, {&near});
        levels.addLevel(std::numeric_limits<float>::infinity(), {&far});
        return std::pair(&near, &far);
    };
    build(0, true);
    build(60, true);
    build(500, true);
    // Stands between two houses that are merged, yet must keep its own two renderers.
    const auto [keptNear, keptFar] = build(40, false);
    // Without levels: drawn with the levels of its cell, or alone where its cell has none.
    for (const float x : {30.f, 1000.f}) {
        Object& plain = root.addChild();
        plain.transform().setLocalPosition({x, 0, 0});
        addMesh(plain, floorTile(), stone);
    }

    batchStatic(root);

    std::vector<MeshRenderer*> drawn = root.getAllInChildren<MeshRenderer>();
    std::erase_if(drawn, [](const MeshRenderer* renderer) { return !renderer->isRunning(); });
    // After the kept pair come the near and far meshes of the first cell, those of the cell at
    // 500, and the plain tile at 1000.
    ASSERT_THAT(drawn, ElementsAre(keptNear, keptFar, testing::_, testing::_, testing::_, testing::_, testing::_));
    EXPECT_EQ(drawn[2]->drawnMesh()->triangleCount(), 3 * 2) << "two houses near, and the plain tile";
    EXPECT_EQ(drawn[3]->drawnMesh()->triangleCount(), 3 * 2) << "two houses afar, and the plain tile";
    EXPECT_EQ(drawn[6]->bounds(), (Bounds{{1000, 0, 0}, {1001, 0, 1}}));
    const auto shown = [&](Vec3 eye) {
        std::vector<Bounds> seen;
        // Just the four merged levels, without the kept house and the lone tile.
        for (const MeshRenderer* renderer : std::span(drawn).subspan(2, 4))
            if (renderer->isShownFrom(eye))
                seen.push_back(renderer->bounds());
        return seen;
    };
    const Bounds near{{0, 0, 0}, {61, 0, 1}};
    // Its height runs from 0 to 1 because the plain tile lies at 0 and the far tiles at 1.
    const Bounds far{{0, 0, 0}, {61, 1, 1}}; // With the plain tile.
    const Bounds lone{{500, 1, 0}, {501, 1, 1}};
    // 94 m from the second house and 155 m from the first: both are near, as their cell is.
    EXPECT_THAT(shown({155, 0, 0}), ElementsAre(near, lone));
    // 50 m from the first house. At -150 no house is within 100 m any more, so the whole cell
    // changes to its far level.
    EXPECT_THAT(shown({-50, 0, 0}), ElementsAre(near, lone));
    EXPECT_THAT(shown({-150, 0, 0}), ElementsAre(far, lone));
    // 119 m from the house at 500, which is therefore still seen from afar.
    EXPECT_THAT(shown({620, 0, 0}), ElementsAre(far, lone));
    EXPECT_THAT(shown({5000, 0, 0}), ElementsAre(far, lone)) << "the last level reaches to infinity";
}

TEST(Materials, PropertiesReadBackOrFallToTheShadersDefaults) {
    const auto shader = std::make_shared<Shader>(Shader::parse("test", "#state blend additive\n"
                                                                       "#property float _Speed 2.5 // Per second.\n"
                                                                       "#property texture _Ground 4 4\n"
                                                                       "#property matrix _Box\n"
                                                                       "#property color _Tint 1 0 0 1\n"));
    Material material(shader);
    // Sets the offset alone, so the scale of 4 must still come from the shader's default.
    material.setTexture("_Ground", std::make_shared<Texture>(1, 1)).setTextureOffset("_Ground", {1, 2});
    material.setFloat("_Undeclared", 7);

    EXPECT_EQ(material.state.blend, Blend::Additive);
    EXPECT_EQ(material.getFloat("_Speed"), 2.5f);
    EXPECT_EQ(material.getTextureScale("_Ground"), Vec2(4));
    EXPECT_EQ(material.getTextureOffset("_Ground"), Vec2(1, 2));
    EXPECT_EQ(material.getFloat("_Undeclared"), 7);
    EXPECT_FALSE(material.has("_Other"));
    // The float and the texture take one slot each and the matrix four, so the colour is the
    // seventh, counted from 0.
    EXPECT_EQ(shader->findProperty("_Tint")->slot, 6) << "after the matrix's four";
    EXPECT_EQ(shader->slotCount, 7);
    // A declared matrix starts as the identity, an undeclared one reads as zero.
    EXPECT_EQ(material.getMatrix("_Box"), Mat4(1));
    EXPECT_EQ(material.getMatrix("_Undeclared"), Mat4(0));
    const Mat4 moved = Pose{{1, 2, 3}, fromEuler(0, 90, 0)}.matrix();
    const auto copy = material.copy();
    material.setMatrix("_Box", moved);
    EXPECT_EQ(material.getMatrix("_Box"), moved);
    EXPECT_EQ(copy->getMatrix("_Box"), Mat4(1)) << "a copy made before keeps its own";

    // An unknown type, a default that is no number, a matrix with a default, a state without a
    // value and an include that can't be found.
    for (const char* bad : {"#property flot _A", "#property float _A x", "#property matrix _M 1", "#state blend",
                            "#include \"nowhere.glsl\""})
        EXPECT_THROW(Shader::parse("bad", bad), std::runtime_error) << bad;
    EXPECT_THROW(Material("no_such_shader"), std::runtime_error);
}

TEST(Textures, TexelsOutsideWrapOrClampAndBlocksAreCropped) {
    Texture texture(4, 4);
    // Wrapping takes column -1 to 3 and row 4 to 0. Clamping takes (9, -9) to the same texel.
    texture.setTexel(-1, 4, Color::red);
    EXPECT_EQ(texture.texel(3, 0), Color::red);
    texture.wrap = Texture::Wrap::Clamp;
    EXPECT_EQ(texture.texel(9, -9), Color::red);

    // The block covers columns -1 and 0 and rows 3 and 4, of which only (0, 3) is on the texture.
    // The rest is dropped and not clamped onto the edge.
    texture.setTexels({-1, 3}, Image(2, 2, Color32::from(Color::blue)));
    EXPECT_EQ(std::ranges::count(texture.image().pixels, Color32::from(Color::blue)), 1);
    EXPECT_EQ(texture.texel(0, 3), Color::blue);
}

} // namespace
} // namespace engine
