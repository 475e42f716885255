#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

/// Rocks that are hurled down at the player's car, each of a new size and tumble at every restart.
class fallRocksScenario : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> rocks;
    std::vector<engine::Vec3> initPos; ///< Where each rock is thrown from.
    float minSize = 25;                ///< Of the scale across; the rock is three times as long.
    float maxSize = 150;
    float torqueVal = 50000;
    engine::Vec3 torqueDir;
    float forceVal = 20000;
    engine::Vec3 forceDir;
    engine::Ref<engine::Rigidbody> car;
    engine::Vec3 carVelocity; ///< Given to the car at the start and at each restart.
    int frameCam = 3;         ///< Frames before the view changes once.
    bool clickedCam = false;

    void repair();

private:
    void onStart() override;
    void onUpdate() override;
    void takeCar();
};

} // namespace game
