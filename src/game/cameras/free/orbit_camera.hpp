#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

namespace game {

/// Circles a point and looks at it, as round the car in the paint shop. It starts from the way that it faces.
class OrbitCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float distance = 5.25f;    ///< Metres.
    float inputSmoothing = 7;  ///< The share of a turn asked for that is made per second.
    float minPitch = -5;       ///< Degrees that it looks down.
    float maxPitch = 85;       ///< Likewise.
    engine::Vec2 lookInput{0}; ///< The yaw and pitch asked for, in degrees; add to it.

private:
    void onCreate() override;
    void onLateUpdate() override;

    engine::Vec2 look_{0}; ///< The yaw and pitch that it has.
};

} // namespace game
