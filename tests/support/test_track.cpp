/*
 * Builds a floor and a car, starts the engine and drives by simulated keys. The constructor runs
 * the world until the car has settled, so a test can begin at once. Key changes go through hold,
 * which remembers what is down.
 */
#include "support/test_track.hpp"

#include "engine/core/resources.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "support/physics_rig.hpp"

#include <fmt/format.h>

namespace support {

using namespace engine;
using namespace game;

TestTrack::TestTrack(const TestTrackOptions& options)
    : Game({.scene = options.scene, .build = [] {}}), carId_(options.car) {
    settings().controllerType = QVL_Settings::ControllerType::Keyboard;
    ground = addFloor(4000);
    // The adjustment happens inside the assembly, while the car's hooks are still waiting.
    assemble([&] {
        car = Resources::prefab(fmt::format("gameplay/car{}", carId_))
                  .instantiate({{50, 0, 50}, {}})
                  .require<QVL_CarControllerV3>();
        if (options.adjust)
            options.adjust(*car);
    });
    car->loadData(record());
    runFrames();
    car->StartEngine(true);
    run(1s);
}

CarData& TestTrack::record() const {
    return context().CarsData->GetCarData(carId_);
}

void TestTrack::hold(std::initializer_list<Key> keys) {
    // Only differences are sent: going from W to W and A presses A and leaves W down without a
    // break.
    for (const Key key : held_)
        if (std::ranges::find(keys, key) == keys.end())
            InputFeed::key(key, false);
    for (const Key key : keys)
        if (std::ranges::find(held_, key) == held_.end())
            InputFeed::key(key, true);
    held_ = keys;
}

void TestTrack::accelerateTo(float kmh) {
    hold({Key::W});
    if (!runUntil([&] { return car->speed >= kmh; }, 60s))
        throw std::runtime_error("The car does not get that fast");
}

float TestTrack::slideAngle() const {
    const Vec3 velocity = car->localVelocity();
    // Sideways speed against forward speed: 1 and 1 give 45 degrees, straight ahead gives 0.
    return std::atan2(velocity.x, velocity.z) * radToDeg;
}

void usePlainWheels(QVL_CarControllerV3& car) {
    for (QVL_WheelCollider* wheel : car.object().getAllInChildren<QVL_WheelCollider>()) {
        wheel->useWheels3D = false;
        // Both wheel components sit on the collider's object, so one is switched off as the other
        // goes on.
        wheel->object().require<WheelController>().setEnabled(false);
        wheel->object().require<SimpleWheel>().setEnabled(true);
    }
}

} // namespace support
