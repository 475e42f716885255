#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/sound/bus.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

constexpr int adCar = 21; // One rewarded ad unlocks it.

std::string nameOf(Game& game, int car) {
    return game.context().CarsData->GetCarData(car).GetCarFullName();
}

/// Scrolls the garage's list until the car's tile is in view, as a finger would.
void showTile(Game& game, const std::string& name) {
    const RectTransform& list = findOnScreen("Cars");
    for (int tries = 0; tries < 10; ++tries) {
        const float height = screenPoint(findOnScreen(name)).y;
        const float below = screenPoint(list, {0.5f, 0.1f}).y;
        const float above = screenPoint(list, {0.5f, 0.9f}).y;
        if (height > below && height < above)
            return;
        drag("Cars", {0, height < below ? 300.f : -300.f});
        game.run(1s); // Until the list stops gliding.
    }
}

TEST(MenuRoad, ByClicksFromTheMenuIntoADriveAndBackAndTheUnlockAndSettingStay) {
    TemporaryFolder data;
    float volume = 1;
    {
        Game game({.scene = "MainMenu", .dataFolder = data.path()});
        game.run(1s);
        ASSERT_TRUE(isTextVisible("Choose where to drive"));

        click("Utah");
        game.runFrames(2);
        ASSERT_TRUE(isTextVisible("Garage"));
        showTile(game, nameOf(game, adCar));
        click(nameOf(game, adCar));
        game.runFrames(2);
        EXPECT_FALSE(isTextVisible("Drive"));
        click("Unlock");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("Drive"); }, 10s));
        EXPECT_THAT(game.progress().UnlockedCars, testing::ElementsAre(adCar));

        click("Drive");
        ASSERT_TRUE(game.reachScene("one utah"));
        EXPECT_EQ(game.session().CurCar, adCar);
        game.run(2s);
        InputFeed::key(Key::W, true);
        game.run(1s);
        InputFeed::key(Key::W, false);
        EXPECT_GT(gameplayManager::instance->car->speed, 5);

        click("Minimap");
        game.runFrames(2);
        EXPECT_EQ(Time::scale(), 0);
        ASSERT_TRUE(isTextVisible("Paused"));
        click("Settings");
        game.runFrames(2);
        click("Sound");
        game.runFrames(2);
        drag("Slider", {-120, 0});
        volume = game.progress().SettingsData.globalVolume;
        EXPECT_LT(volume, 0.9f);
        EXPECT_NEAR(Bus::instance->volumeSaved, 80 * volume - 80, 0.01f);
        click("Close settings");
        game.runFrames(2);
        EXPECT_EQ(Time::scale(), 1);
        EXPECT_FALSE(isTextVisible("Paused"));

        int changes = 0;
        gameplayManager::OnChangeCar.add([&](QVL_CarControllerV3&) { ++changes; });
        click("Change car");
        game.runFrames(2);
        ASSERT_TRUE(isTextVisible("Garage"));
        showTile(game, nameOf(game, 0));
        click(nameOf(game, 0));
        game.runFrames(2);
        click("Drive");
        game.run(1s);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(game.session().CurCar, 0);
        EXPECT_FALSE(isTextVisible("Garage"));

        click("Minimap");
        game.runFrames(2);
        click("Main menu");
        ASSERT_TRUE(game.reachScene("MainMenu"));
        game.run(0.5s);
        EXPECT_TRUE(isTextVisible("Choose where to drive"));
    }

    Game again({.scene = "MainMenu", .dataFolder = data.path()});
    again.run(1s);
    EXPECT_FLOAT_EQ(again.progress().SettingsData.globalVolume, volume);
    click("Utah");
    again.runFrames(2);
    showTile(again, nameOf(again, adCar));
    click(nameOf(again, adCar));
    again.runFrames(2);
    EXPECT_TRUE(isTextVisible("Drive"));
    EXPECT_FALSE(isTextVisible("Unlock"));
}

} // namespace
} // namespace game
