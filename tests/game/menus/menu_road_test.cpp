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

constexpr int allLevels = 1'000'000; // Finish points that reach the end of the level track.

/// Only car 0 exists yet, and it is free: here it stands for a car that one rewarded ad unlocks.
void lockCarZeroBehindAnAd(Game& game) {
    game.context().CarsData->GetCarData(0).UnlockType = CarUnlockType::RewardedAd;
}

// The proving ground is the only map yet, and the level track opens it last.
const GameOptions roadOptions(const std::filesystem::path& data) {
    return {.scene = "MainMenu",
            .save = [](PlayerProgress& record) { record.TotalFinishPoints = allLevels; },
            .dataFolder = data};
}

TEST(MenuRoad, ByClicksFromTheMenuIntoADriveAndBackAndTheUnlockAndSettingStay) {
    TemporaryFolder data;
    float volume = 1;
    {
        Game game(roadOptions(data.path()));
        lockCarZeroBehindAnAd(game);
        game.run(1s);
        ASSERT_TRUE(isTextVisible("Choose where to drive"));

        click("Gridmap");
        game.runFrames(2);
        ASSERT_TRUE(isTextVisible("Garage"));
        EXPECT_FALSE(isTextVisible("Drive"));
        click("Unlock");
        ASSERT_TRUE(game.runUntil([] { return isTextVisible("Drive"); }, 10s));
        EXPECT_THAT(game.progress().UnlockedCars, testing::ElementsAre(0));

        click("Drive");
        ASSERT_TRUE(game.reachScene("one gridmap"));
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
        click("Drive");
        game.run(1s);
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(isTextVisible("Garage"));

        click("Minimap");
        game.runFrames(2);
        click("Main menu");
        ASSERT_TRUE(game.reachScene("MainMenu"));
        game.run(0.5s);
        EXPECT_TRUE(isTextVisible("Choose where to drive"));
    }

    Game again({.scene = "MainMenu", .dataFolder = data.path()});
    lockCarZeroBehindAnAd(again);
    again.run(1s);
    EXPECT_FLOAT_EQ(again.progress().SettingsData.globalVolume, volume);
    click("Gridmap");
    again.runFrames(2);
    EXPECT_TRUE(isTextVisible("Drive"));
    EXPECT_FALSE(isTextVisible("Unlock"));
}

} // namespace
} // namespace game
