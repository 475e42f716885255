/*
 * Each frame takes as the new rest whatever part of the local pose differs from what it left
 * there, then lays a small noise offset over that rest.
 */
#include "game/cameras/camera_shake.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/random.hpp"

namespace game {

using namespace engine;

namespace {

constexpr int noisePeriod = 256;

/// -1..1; each channel wanders on its own.
float wander(float phase, int channel) {
    const float row = 0.37f + 7.21f * float(channel);
    const auto octave = [&](float pace) { return (noise(phase * pace, row, noisePeriod) * 2 - 1) / pace; };
    // The octaves weigh 1, 1/2 and 1/4, so dividing by 1.75 brings their sum back within -1..1.
    return (octave(1) + octave(2) + octave(4)) / 1.75f;
}

Vec3 wander3(float phase, int firstChannel) {
    return {wander(phase, firstChannel), wander(phase, firstChannel + 1), wander(phase, firstChannel + 2)};
}

} // namespace

void CameraShake::onUpdate() {
    const Pose found = transform().localPose();
    if (found.position != written_.position)
        rest_.position = found.position;
    if (found.rotation != written_.rotation)
        rest_.rotation = found.rotation;

    phase_ = repeat(phase_ + Time::delta() * frequency, noisePeriod);
    transform().setLocalPose(
        rest_ * Pose{wander3(phase_, 0) * positionAmplitude, fromEuler(wander3(phase_, 3) * rotationAmplitude)});
    // Read back rather than kept from above, so the next comparison is with what the transform
    // itself reports.
    written_ = transform().localPose();
}

} // namespace game
