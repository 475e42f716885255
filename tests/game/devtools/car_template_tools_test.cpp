/*
 * Builds two small car templates and runs the editing tools on them: wheel heights, brand logos
 * and the gathering of the interior. The fixture makes the common hierarchy, and each test adds
 * the panels or parts that it needs before it calls its tool. Tools take one entry per car in
 * parallel lists, so the tests give one car a usable value and the other an unusable one to show
 * that the two are treated apart.
 */
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/devtools/car_template_tools.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/vehicles/parts/fuel_tank.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;

/// Two car templates under one tool, each with a body and four wheels at height 0.3.
class CarTemplates : public testing::Test {
protected:
    support::World world;
    Object& tools = Object::create("Templates");
    std::vector<Object*> cars;

    CarTemplates() {
        assemble([&] {
            for (int car = 0; car < 2; ++car) {
                Object& root = tools.addChild("car" + std::to_string(car));
                // Asleep, as a template is: its looks are not dressed.
                Object& body = root.addChild("Body holder").addChild("body");
                body.setActive(false);
                body.add<bodyMesh>();
                Object& wheels = root.addChild("Wheel Colliders");
                for (int wheel = 0; wheel < 4; ++wheel)
                    wheels.addChild("Wheel").transform().setLocalPosition({0, 0.3f, 0});
                cars.push_back(&root);
            }
        });
    }
    // Every submesh repeats the same triangle, as only their number matters: it is the number of
    // material slots that a renderer should fill.
    static std::shared_ptr<Mesh> meshOf(int subMeshes) {
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        for (int slot = 0; slot < subMeshes; ++slot)
            mesh->setTriangles({0, 1, 2}, slot);
        return mesh;
    }
    // Passing fewer materials than submeshes leaves the last slots empty, which is the state that
    // the logo tool looks for.
    MeshRenderer& addPanel(int car, int subMeshes, int materials) {
        Object& panel = cars[car]->transform().find("Body holder")->object().addChild("panel");
        panel.add<MeshFilter>().setMesh(meshOf(subMeshes));
        auto& renderer = panel.add<MeshRenderer>();
        renderer.setMaterials(std::vector(materials, Material::create("standard")));
        return renderer;
    }
    // Reads the last of the four wheels, so a tool that stopped after the first would be noticed.
    float wheelHeight(int car) const {
        return cars[car]->transform().find("Wheel Colliders")->child(3).localPosition().y;
    }
};

TEST_F(CarTemplates, WheelHeightsChangeOnlyWhereAHeightIsGiven) {
    auto& tool = tools.add<wheelsHeightChange>();
    // A height of 0 counts as not given: that car keeps its 0.3 and a message is logged, while the
    // next car is still handled.
    tool.height = {0, 0.42f};
    tool.change();
    EXPECT_FLOAT_EQ(wheelHeight(0), 0.3f);
    EXPECT_TRUE(support::wasLogged("empty one"));
    EXPECT_FLOAT_EQ(wheelHeight(1), 0.42f);
}

TEST_F(CarTemplates, ABrandLogoFillsTheMissingLastSlotOfEachCarsOwnBrand) {
    MeshRenderer& short0 = addPanel(0, 3, 2);
    MeshRenderer& full0 = addPanel(0, 2, 2);
    MeshRenderer& short1 = addPanel(1, 2, 1);
    auto& tool = tools.add<assignBrandLogos>();
    tool.cars = {cars[0]->transform(), cars[1]->transform()};
    tool.brandMats = {Material::create("standard"), Material::create("standard")};
    // Ids are indices from 0 into brandMats. Car 0 gets brandMats[1], while 7 is beyond the two
    // materials, so car 1 keeps its empty slot.
    tool.brandIds = {1, 7};
    const auto untouched = full0.materials();
    tool.replaceBrandMats();

    ASSERT_EQ(short0.materials().size(), 3);
    EXPECT_EQ(short0.materials()[2], tool.brandMats[1]);
    EXPECT_EQ(full0.materials(), untouched);
    EXPECT_EQ(short1.materials().size(), 1) << "a brand that does not exist is skipped";
}

TEST_F(CarTemplates, TheInteriorIsGatheredUnderOneHolderWithTheTankAndWhatHangsFromIt) {
    Object& shell = cars[0]->transform().find("Body holder")->object();
    Object& tank = shell.addChild("gasTank");
    tank.add<MeshFilter>().setMesh(meshOf(1));
    MeshRenderer& tankMesh = tank.add<MeshRenderer>();
    tank.add<gasTank>();
    for (const char* pipe : {"filler", "feed"}) {
        Object& part = tank.addChild(pipe);
        part.add<MeshFilter>().setMesh(meshOf(1));
        part.add<MeshRenderer>();
    }
    tools.add<interiorReplacer>().Replace();

    Transform* holder = shell.transform().find("interiorHolder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(tank.transform().parent(), holder);
    EXPECT_TRUE(holder->find("filler") && holder->find("feed"));
    // The tank component has moved from the tank to the holder, but its mesh still refers to the
    // renderer on the old object, which now hangs under the holder.
    EXPECT_FALSE(tank.get<gasTank>());
    EXPECT_EQ(holder->object().require<gasTank>().mesh.get(), &tankMesh);
    // The three renderers are the tank and its two pipes.
    EXPECT_EQ(holder->object().require<interiorHolder>().meshRenderers.size(), 3);
}

} // namespace
} // namespace game
