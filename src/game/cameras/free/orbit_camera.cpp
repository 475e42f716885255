/*
 * Eases yaw and pitch towards those asked for, then places the camera back from the target along
 * its own view.
 */
#include "game/cameras/free/orbit_camera.hpp"

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace game {

using namespace engine;

void OrbitCamera::onCreate() {
    const Vec3 euler = transform().euler();
    // Pitch is brought to the range around 0 that the limits use: 350 becomes -10.
    look_ = lookInput = {euler.y, deltaAngle(0, euler.x)};
}

void OrbitCamera::onLateUpdate() {
    if (!target)
        return;
    lookInput.y = clamp(lookInput.y, minPitch, maxPitch);
    look_ = lerp(look_, lookInput, inputSmoothing * Time::unscaledDelta());
    const Quat facing = fromEuler(look_.y, look_.x, 0);
    transform().setPose({target->drawnPose().position - facing * Axis::forward * distance, facing});
}

} // namespace game
