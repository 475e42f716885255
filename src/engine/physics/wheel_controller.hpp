#pragma once

#include "engine/physics/wheel.hpp"

namespace engine {

/// A kind of tyre.
struct FrictionPreset {
    std::string name;
    FrictionCurve forward;
    FrictionCurve side;
    float rearGrip = 1; ///< A factor on the rear tyres' grip; above 1, a car at its limit runs wide and does not spin.
    /// 0..1: how far grip lags behind load. It keeps a lightened axle from letting go under braking.
    float loadSensitivity = 0;
};

/// The wheel of the player's car: it has a tyre preset and a drive train behind it, and poses its own model. Its
/// `colliderTransform` is a child that it makes at creation.
class WheelController final : public Wheel {
public:
    int idWheel = 0;             ///< 0 front left, 1 front right, 2 rear left, 3 rear right.
    float camber = 0;            ///< Degrees, positive when the top leans outwards. It changes only the look.
    float motorRPM = 0;          ///< The engine's speed, which bounds how fast it can spin the wheel; 0 for no bound.
    float transmissionRatio = 0; ///< The final drive, through which the drive train's inertia is felt.
    std::shared_ptr<const FrictionPreset> activeFrictionPreset; ///< Replaces the curves of both frictions.

    Ref<Transform> visualTransform; ///< Gets `worldPose` every frame.
    Vec3 originalWheelPosition;     ///< For the owner to keep `localPosition` at rest in.

    /// A closed drum round the x axis, for a convex collider.
    static std::shared_ptr<Mesh> createWheelMesh(float radius, float width, bool topHalfOnly, int segments = 16);

private:
    Traits traits() const override;
    void onCreate() override;
    void onUpdate() override;
};

} // namespace engine
