#pragma once

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace qtx {

/// Turns its object by the same angle in every frame, whatever the frame rate and the time scale.
class EndlessRotation : public engine::Component {
public:
    /// Degrees per frame about x, y and z.
    engine::Vec3 speed() const { return current_speed; }
    void setSpeed(engine::Vec3 speed) {
        current_speed = speed;
        rotate_per_frame = engine::fromEuler(speed);
    }

private:
    void onUpdate() override { transform().rotateLocal(rotate_per_frame); }

    engine::Vec3 current_speed{0, 0, 1};
    engine::Quat rotate_per_frame = engine::fromEuler(current_speed);
};

} // namespace qtx
