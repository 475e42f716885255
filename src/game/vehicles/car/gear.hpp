#pragma once

namespace game {

/// One forward gear of a car.
struct Gear {
    float maxRatio = 0;             ///< Engine turns per turn of the gearbox's output.
    int maxSpeed = 0;               ///< km/h at the top of the gear.
    int targetSpeedForNextGear = 0; ///< km/h from which the automatic gearbox may shift up.

    void SetGear(float ratio, int speed, int targetSpeed) { *this = {ratio, speed, targetSpeed}; }
};

} // namespace game
