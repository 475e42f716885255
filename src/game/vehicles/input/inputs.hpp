#pragma once

namespace game {

/// What the driver is asking of the car.
struct QVL_Inputs {
    float throttleInput = 0;  ///< 0..1.
    float brakeInput = 0;     ///< 0..1.
    float steerInput = 0;     ///< -1 is full left and 1 full right; several touch controls may add up to more.
    float clutchInput = 0;    ///< 0..1.
    float handbrakeInput = 0; ///< 0..1 for each button that is held.
    float boostInput = 0;     ///< Nitro, 0..1.

    void SetInput(float throttle, float brake, float steer) {
        throttleInput = throttle;
        brakeInput = brake;
        steerInput = steer;
    }
    void SetInput(float throttle, float brake, float steer, float handbrake) {
        SetInput(throttle, brake, steer);
        handbrakeInput = handbrake;
    }
    void SetInput(float throttle, float brake, float steer, float clutch, float handbrake) {
        SetInput(throttle, brake, steer, handbrake);
        clutchInput = clutch;
    }
    void SetInput(float throttle, float brake, float steer, float clutch, float handbrake, float boost) {
        SetInput(throttle, brake, steer, clutch, handbrake);
        boostInput = boost;
    }
};

} // namespace game
