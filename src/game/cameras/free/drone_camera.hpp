#pragma once

#include "engine/core/object.hpp"
#include "game/cameras/free/flying_camera.hpp"

namespace game {

class QVL_UIJoystick;

/// The drone: flown with a joystick, a look pad and four buttons, it slides along what it meets. `Speed` is in m/s and
/// `fieldSpeed` in degrees a frame.
class FreelookCamera : public FlyingCamera {
public:
    float CollisionRadius = 1; ///< Metres that it keeps from things.
    engine::LayerMask CollisionLayers = engine::allLayers;
    engine::Ref<QVL_UIJoystick> joystick;
    engine::Vec2 inputsCam{0}; ///< Degrees a frame to the right and up; the look pad writes it.

    /// Flies on from the way that it has been turned.
    void updValues();
    void fieldChanging();
    void movingHeight() { climbByButtons(verticalSpeed); }

private:
    void onStart() override;
    void onUpdate() override;

    void fly();
    /// Goes as far along `move` as is free, and gives what is left of it along the surface that it met.
    engine::Vec3 advance(engine::Vec3 move);
};

} // namespace game
