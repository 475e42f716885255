#include "content/maps/city/city.hpp"
#include "content/maps/maps.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/hud/minimap.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"
#include "support/picture.hpp"

#include <algorithm>

namespace {

using namespace engine;
using game::miniMapController;
using game::MinimapScenePreset;

/// Of the HUD's orange, anti-aliased or not, and of nothing on the maps.
bool isAccent(Color32 pixel) {
    return pixel.r > 180 && pixel.g > 90 && pixel.g < 200 && pixel.b < 110 && pixel.r - pixel.b > 120;
}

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

/// The arrow of the car, as the HUD draws it over the map, has one point only: it narrows to its tip far more slowly
/// than to its back, and has no notch there that could be taken for a second point.
TEST(Minimap, TheCarsArrowHasOnePointAndNoNotch) {
    support::Game game({.scene = content::city::sceneName});
    support::startGraphics();
    auto* map = Object::findAll<miniMapController>().front();
    const Vec3 at = game::gameplayManager::instance->car->transform().position();
    Transform& heading = Object::create("Heading east").transform();
    heading.setPose({at, fromEuler(0, 90, 0)}); // To the right of the map.
    map->_player = heading;
    game.runFrames(2);
    const Rect box = map->arrow->object().require<RectTransform>().boundsIn(nullptr);
    const Image picture = support::takePicture();
    // Each column across the arrow, from its back (west) to its tip (east): how much of it is in the arrow's colour,
    // and in how many runs.
    std::vector<int> across;
    int notched = 0;
    for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
        int covered = 0;
        int runs = 0;
        bool inside = false;
        for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y) {
            const bool hit = isAccent(picture.at(x, y));
            covered += hit;
            runs += hit && !inside;
            inside = hit;
        }
        notched += runs > 1;
        if (covered > 0 || !across.empty())
            across.push_back(covered);
    }
    while (!across.empty() && across.back() == 0)
        across.pop_back();
    ASSERT_GT(across.size(), 20u) << testing::PrintToString(across);
    EXPECT_EQ(notched, 0) << "columns in two pieces";
    const int widest = *std::ranges::max_element(across);
    const auto half = [&](auto from, auto to) {
        return std::find_if(from, to, [&](int w) { return 2 * w >= widest; }) - from;
    };
    const auto toHalfFromTheBack = half(across.begin(), across.end());
    const auto toHalfFromTheTip = half(across.rbegin(), across.rend());
    EXPECT_GT(toHalfFromTheTip, 3 * toHalfFromTheBack) << testing::PrintToString(across);
    EXPECT_GT(static_cast<float>(across.size()), widest * 1.4f) << "long: " << testing::PrintToString(across);
}

} // namespace
