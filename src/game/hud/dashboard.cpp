/*
 * Eases cabin parts towards the driver's inputs each frame, so that the gear line and pedals glide
 * instead of jumping.
 */
#include "game/hud/dashboard.hpp"

#include "engine/core/time.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void gearLine::onCreate() {
    localP = transform().localPosition();
}

void gearLine::onLateUpdate() {
    x = smoothDamp(x, car->steerInput * maxX, refval, damp, Time::delta());
    transform().setLocalPosition({startX + x, localP.y, localP.z});
}

void pedalsInput::onUpdate() {
    const std::array inputs{car->throttleInput, car->brakeInput, car->clutchInput};
    for (std::size_t i = 0; i < pedals.size(); ++i) {
        // The eased angle is also the next frame's starting point; half throttle with maxAngle 20
        // heads for 10 degrees.
        rot[i].x = angles[i] = smoothDamp(angles[i], inputs[i] * maxAngle, refAngles[i], damp, Time::delta());
        if (pedals[i])
            pedals[i]->setLocalEuler(rot[i]);
    }
}

} // namespace game
