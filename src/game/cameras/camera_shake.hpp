#pragma once

#include "engine/core/component.hpp"
#include "engine/math/rotation.hpp"

namespace game {

/// Sways its object like a camera held in the hand, about the local pose that it finds. Others may move the object:
/// the sway then goes on from there.
class CameraShake : public engine::Component {
public:
    float positionAmplitude = 0;    ///< Metres either way, at most.
    float rotationAmplitude = 0.3f; ///< Degrees either way, at most.
    float frequency = 0.4f;         ///< Hz of the slowest sway; two finer ones ride on it.

private:
    void onUpdate() override;

    engine::Pose rest_;
    engine::Pose written_; ///< What it left the local pose at, to tell when someone else has set it.
    float phase_ = 0;
};

} // namespace game
