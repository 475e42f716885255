#include "content/maps/gridmap/gridmap.hpp"
#include "engine/input/input.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"

namespace {

using namespace engine;
using namespace game;

TEST(PlayerCar, ItsBrakeLightsFollowThePedalAndStayDarkWhileItIsParked) {
    support::Game game({.scene = content::gridmap::sceneName});
    game.run(2s);
    const bodyMesh& body = *bodyMesh::instance;
    const carsData& catalogue = *game.context().CarsData;
    ASSERT_THAT(body.renders[body.nMatBody]->materials(), testing::Contains(catalogue.bloomMat));
    EXPECT_EQ(catalogue.bloomMat->mainTexture(), catalogue.clearTexture);
    EXPECT_EQ(body.backlights[0]->color.r, 0);

    InputFeed::key(Key::W, true);
    game.run(3s);
    InputFeed::key(Key::W, false);
    InputFeed::key(Key::S, true);
    game.run(500ms);
    EXPECT_EQ(catalogue.bloomMat->mainTexture(), catalogue.bloomTexture);
    EXPECT_GT(body.backlights[1]->color.r, 0.9f);
}

TEST(PlayerCar, IsLaidOutAsTheGameLooksForIt) {
    support::Game game({.scene = content::gridmap::sceneName});
    game.runFrames();
    const QVL_CarControllerV3& car = *QVL_CarControllerV3::instance;
    const bodyMesh& body = *bodyMesh::instance;
    const Transform& parts = *body.transform().parent();
    EXPECT_EQ(parts.parent()->parent()->parent()->parent(), &car.transform());
    EXPECT_TRUE(car.transform().child(0).find("collider"));
    EXPECT_EQ(car.deformableMeshFilters.at(1)->transform().parent(), parts.find("hood")->parent());
    EXPECT_EQ(parts.parent()->find("paintMesh")->childCount(), std::ssize(body.renders));
    EXPECT_EQ(car.RearRightWheelTransform->child(1).object().name, "Tire");
    EXPECT_TRUE(body.wPhys);
}

} // namespace
