#pragma once

#include "engine/input/input.hpp"
#include "game/state/catalogue/car_data.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/driving_settings.hpp"
#include "game/vehicles/car/wheel_collider.hpp"
#include "support/game.hpp"

namespace support {

struct TestTrackOptions {
    std::string scene = "Test scene";
    int car = 0;
    /// Changes the built car before any of its hooks run.
    std::function<void(game::QVL_CarControllerV3&)> adjust;
};

/// A car, 0 unless told, alone on a level plain, settled on its wheels with its engine running, and driven from the
/// keyboard. There is no gameplay hub, so nothing else reaches into the car.
class TestTrack : public Game {
public:
    engine::Ref<game::QVL_CarControllerV3> car;
    engine::Ref<engine::Collider> ground;

    explicit TestTrack(const TestTrackOptions& options = {});

    game::CarData& record() const;
    game::QVL_Settings& settings() const { return *game::QVL_Settings::Instance(); }

    /// Holds exactly these keys from the next frame on.
    void hold(std::initializer_list<engine::Key> keys);
    /// Holds the throttle until the car is that fast, and leaves it held.
    void accelerateTo(float kmh);
    /// Degrees between where the car points and where it goes; positive when it slides to its right.
    float slideAngle() const;

private:
    int carId_ = 0;
    std::vector<engine::Key> held_;
};

/// For `adjust`: the car runs on its plain wheels.
void usePlainWheels(game::QVL_CarControllerV3& car);

} // namespace support
