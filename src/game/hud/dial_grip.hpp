#pragma once

#include "engine/math/vector.hpp"

#include <utility>

namespace game {

/// A finger that turns something round a centre. Positions are in screen pixels.
struct DialGrip {
    bool steeringWheelPressed = false;           ///< A finger is on it.
    engine::Vec2 steeringWheelCenter{0};         ///< What it turns round.
    engine::Vec2 steeringWheelTouchPos{0};       ///< Where the finger is.
    float steeringWheelCenterDeadZoneRadius = 5; ///< Nearer to the centre than this, the finger turns nothing.

    bool isSteeringWheelPressed() const { return steeringWheelPressed; }

protected:
    void grip(engine::Vec2 center, engine::Vec2 finger) {
        steeringWheelPressed = true;
        steeringWheelCenter = center;
        steeringWheelTouchPos = finger;
        steeringWheelTempAngle = fingerAngle();
    }

    /// The degrees clockwise that the finger has gone since it was last asked.
    float takeTurn() {
        const float steeringWheelNewAngle = fingerAngle();
        const float turn = steeringWheelNewAngle - std::exchange(steeringWheelTempAngle, steeringWheelNewAngle);
        if (distance(steeringWheelTouchPos, steeringWheelCenter) <= steeringWheelCenterDeadZoneRadius)
            return 0;
        return steeringWheelTouchPos.x > steeringWheelCenter.x ? turn : -turn;
    }

private:
    /// Degrees from straight up, to either side.
    float fingerAngle() const {
        return engine::angleBetween(engine::Axis::up, engine::Vec3(steeringWheelTouchPos - steeringWheelCenter, 0));
    }

    float steeringWheelTempAngle = 0;
};

} // namespace game
