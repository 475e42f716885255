#include "engine/input/input.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/flying/flying_car.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace {

using namespace engine;
using namespace game;

constexpr int tankId = 78;
constexpr int flyingCarId = 77;

float heading() {
    const Vec3 forward = support::playerCar().transform().forward();
    return std::atan2(forward.x, forward.z) * radToDeg;
}

/// The tank and the winged car in the free-roam map, through a respawn and through a car change and back.
class SpecialCars : public testing::TestWithParam<std::string_view> {
protected:
    void start(int id) {
        id_ = id;
        world_.run(0.5s);
        world_.session().CurCar = id;
        gameplayManager::instance->ChangeCar();
        world_.run(1s);
    }

    void disturb() {
        if (GetParam() == "respawn") {
            support::click("Respawn");
        } else {
            world_.session().CurCar = 0;
            gameplayManager::instance->ChangeCar();
            world_.run(1s);
            world_.session().CurCar = id_;
            gameplayManager::instance->ChangeCar();
        }
        world_.run(1s);
    }

    /// Degrees turned to the right in two seconds of full steer, from a standstill.
    float pivot() {
        InputFeed::key(Key::D, true);
        world_.run(0.5s);
        const float before = heading();
        world_.run(2s);
        InputFeed::key(Key::D, false);
        return deltaAngle(before, heading());
    }

    /// Metres covered in three seconds of full throttle.
    float drive() {
        const Vec3 from = support::playerCar().transform().position();
        InputFeed::key(Key::W, true);
        world_.run(3s);
        InputFeed::key(Key::W, false);
        return distance(support::playerCar().transform().position(), from);
    }

    /// Whether it takes off within ten seconds of full throttle.
    bool takesOff() {
        InputFeed::key(Key::W, true);
        const bool flew =
            world_.runUntil([] { return support::playerCar().object().require<FlyingCar>().IsFlying(); }, 10s);
        InputFeed::key(Key::W, false);
        return flew;
    }

    support::Game world_{{.scene = "one gridmap"}};
    int id_ = 0;
};

TEST_P(SpecialCars, TheTankStillPivotsAndDrives) {
    start(tankId);
    disturb();
    EXPECT_GT(pivot(), 20);
    EXPECT_GT(drive(), 10);
}

TEST_P(SpecialCars, TheWingedCarLandsAndStillTakesOff) {
    start(flyingCarId);
    ASSERT_TRUE(takesOff());
    disturb(); // In the air.
    EXPECT_FALSE(support::playerCar().object().require<FlyingCar>().IsFlying());
    EXPECT_TRUE(support::playerCar().rigid->useGravity);
    EXPECT_TRUE(takesOff());
}

INSTANTIATE_TEST_SUITE_P(After, SpecialCars, testing::Values("respawn", "change"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
