#include "content/maps/city/city.hpp"
#include "content/maps/maps.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "game/hud/minimap.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

namespace {

using namespace engine;
using game::miniMapController;
using game::MinimapScenePreset;

TEST(Minimap, ScrollsTheMapUnderTheArrowAndWrapsARepeatingWorld) {
    support::World world;
    Resources::add<MinimapScenePreset>(std::string(MinimapScenePreset::folder) + Scene::active().name(), [] {
        return MinimapScenePreset{
            .ScaleValMap = 2, .ScaleValMinimap = 1, .MapOffsetMinimap = {10, 20, 3}, .LoopX = true, .LoopSizeX = 1000};
    });
    Transform& player = Object::create("Player").transform();
    Transform& picture = Object::create("Picture").transform();
    Transform& arrow = Object::create("Arrow").transform();
    auto& map = support::spawn<miniMapController>([&](miniMapController& map) {
        map.minimap = picture;
        map.arrow = arrow;
        map._player = player;
    });

    player.setPose({{2500, 0, 40}, fromEuler(0, 30, 0)});
    world.runFrames();
    EXPECT_THAT(picture.localPosition(), support::IsNear(Vec3(500 / 2.f + 10, 40 / 2.f + 20, 3), 1e-3f));
    EXPECT_NEAR(arrow.localEuler().z, 150, 1e-3f);

    // A point of the next repeat is shown where it would be in the player's.
    EXPECT_THAT(map.GetMinimapPosition({2600, 0, 100}),
                support::IsNear(Vec3(-(600 / 2.f + 10), -(100 / 2.f + 20), -3), 1e-3f));
}

TEST(Minimap, EveryMapHasOneThatFollowsTheCar) {
    support::Game game({.scene = content::city::sceneName});
    game.run(2s);
    const auto* map = Object::findAll<miniMapController>().front();
    ASSERT_TRUE(map->Player());
    const Vec3 before = map->minimap->localPosition();
    Transform& car = game::gameplayManager::instance->car->transform();
    car.setPosition(car.position() + Vec3(100, 0, 0));
    game.runFrames();
    const Vec3 moved = map->minimap->localPosition() - before;
    EXPECT_LT(moved.x, -10) << "the map slides west as the car goes east";
    EXPECT_NEAR(moved.y, 0, 0.5f);

    for (const content::FreeroamMap& other : content::freeroamMaps())
        EXPECT_TRUE(MinimapScenePreset::exists(other.sceneName)) << other.sceneName;
}

} // namespace
