#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

#include <array>

// Things in a car's cabin that move with the driver's inputs.

namespace game {

class QVL_CarControllerV3;

/// Slides its object sideways with the steering.
class gearLine : public engine::Component {
public:
    engine::Ref<QVL_CarControllerV3> car;
    float damp = 0.1f; ///< Seconds that it takes to follow.
    float maxX = 0;    ///< Its travel at full lock, in its parent's units.
    float startX = 0;  ///< Its local x when the steering is straight.

private:
    void onCreate() override;
    void onLateUpdate() override;

    engine::Vec3 localP{0};
    float x = 0;
    float refval = 0;
};

/// Tips the throttle, brake and clutch pedals, in that order, about their x axes.
class pedalsInput : public engine::Component {
public:
    engine::Ref<QVL_CarControllerV3> car;
    std::array<engine::Ref<engine::Transform>, 3> pedals; ///< Empty for one that the car lacks.
    std::array<engine::Vec3, 3> rot{};                    ///< Their local Euler angles, of which x is written.
    float damp = 0.05f;                                   ///< Seconds that they take to follow.
    float maxAngle = 20;                                  ///< Degrees, fully pressed.

private:
    void onUpdate() override;

    std::array<float, 3> angles{}, refAngles{};
};

} // namespace game
