#pragma once

#include "engine/core/object.hpp"

#include <array>

namespace engine {
class WheelController;
}

namespace game {

class QVL_CarControllerV3;

/// A piece of a suspension model that goes with a wheel.
class copyPosition : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<QVL_CarControllerV3> car;
};

/// A rigid axle's beam, which lies between two wheels.
class copyPosBetween : public engine::Component {
public:
    engine::Ref<engine::Transform> beam;
    engine::Ref<engine::Transform> p1;
    engine::Ref<engine::Transform> p2;
    std::array<engine::Ref<engine::WheelController>, 2> wheels;
    bool replaceWheelCamber = false; ///< The wheels lean with the beam.
};

} // namespace game
