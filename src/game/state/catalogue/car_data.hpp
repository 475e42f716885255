#pragma once

#include "engine/math/color.hpp"
#include "game/state/catalogue/car_kinds.hpp"
#include "game/vehicles/car/gear.hpp"

#include <memory>
#include <vector>

namespace engine {
struct FrictionPreset;
struct Sprite;
} // namespace engine

namespace game {

/// All that the game knows of one drivable car, apart from its shape. Positions are metres in the car's space.
struct CarData {
    // Identity.
    int ID = 0;
    std::string name; ///< The model's.
    std::shared_ptr<engine::Sprite> PreviewSprite;
    game::CarCountry CarCountry = game::CarCountry::Japan;
    CarBrandNames CarBrand = CarBrandNames::AUTORINO;
    bool exclusive = false;
    CarCategory Category = CarCategory::None;
    std::string year; ///< Its last two digits.
    CarUnlockType UnlockType = CarUnlockType::Free;

    // Wheels.
    float wheelsStrength = 1;      ///< A factor on what it takes to tear one off.
    float wheelsNodeRadius = 0.4f; ///< Metres: the ray that stops a wheel sinking, and its soft-collision sphere.
    float wheelsDeformRadius = 0;  ///< Metres: above 0, the sphere's radius in place of that.
    engine::Vec3 driverCamera{0};  ///< The driver's eye.
    std::shared_ptr<const engine::FrictionPreset> presetFriction;
    std::vector<engine::Vec3> wheelPos;
    bool canPoolWheel = true; ///< Wheels may come off.

    // Suspension.
    float suspensionMaxLength = 0;               ///< Metres of travel.
    float suspensionBumpRate = 0;                ///< N per m/s of compression.
    float suspensionSlowBump = 0;                ///< A factor on that rate below the division velocity.
    float suspensionFastBump = 0;                ///< A factor on it above.
    float suspensionBumpDivisionVelocity = 0;    ///< m/s.
    float suspensionReboundRate = 0;             ///< N per m/s of extension.
    float suspensionSlowRebound = 0;             ///< A factor on that rate below the division velocity.
    float suspensionFastRebound = 0;             ///< A factor on it above.
    float suspensionReboundDivisionVelocity = 0; ///< m/s.
    float suspensionLoadRating = 0;              ///< Grip grows with load up to this many times the standing load.
    float suspensionRolingResistanceTorque = 0;  ///< N m.

    // Grip: factors on the slip and on the force of the friction preset's curves.
    float sideStiffness = 0;
    float sideGrip = 0;
    float forwardStiffness = 0;
    float forwardGrip = 0;

    // Drive.
    int drivetrain = 0;                   ///< 0 FF, 1 FR, 2 MR, 3 RR, 4 4WD, 5 6WD.
    bool useTCS = false;                  ///< Traction control.
    float maxLNGSLIP = 2;                 ///< The forward slip that traction control allows.
    int engineN = 0;                      ///< Which engine sound it has.
    bool isOffroad = false;               ///< The HUD shows the pitch gauge.
    bool useBackfire = true;              ///< The exhaust pops.
    bool useSteeringSensitivity = false;  ///< The wheels follow the steering at a limited rate.
    float steeringSensitivityFactor = 15; ///< That rate.
    bool useDefData = false;              ///< The controller keeps its own tuning and takes only the friction preset.

    // Factory looks.
    int DefaultTireIndex = 0;
    int DefaultRimIndex = 0;
    engine::Color DefaultRimColor = engine::Color::white;
    bool IsHaveRims = false;

    // Engine and gearbox.
    std::vector<Gear> gears;
    float gearShiftUpRPM = 0;
    float gearShiftDownRPM = 0;
    float finalRatio = 0;
    float maxEngineTorque = 0; ///< N m.
    float maxEngineTorqueAtRPM = 0;
    float maxSpeed = 0; ///< km/h.
    float minEngineRPM = 0;
    float maxEngineRPM = 0;
    bool angularDragHelper = false;      ///< Steadies the car more the faster it goes.
    float angularDragHelperStrength = 0; ///< 0..1.
    bool electric = false;               ///< Has no nitro and no choice of gearbox.

    // What the garage shows.
    int displacement = 0; ///< Cubic centimetres.
    int maxPowerBhp = 0;
    int maxPowerRpm = 0;
    int maxTorqueKgfm = 0;
    int maxTorqueRpm = 0;
    int length = 0;              ///< Millimetres.
    int width = 0;               ///< Millimetres.
    int height = 0;              ///< Millimetres.
    float pp = 0;                ///< Performance points.
    float weight = 0;            ///< kg.
    int aspirationType = 0;      ///< A key of `CarTransmissionNameData`; 1 and 3 have a turbo.
    bool shifterOnWheel = false; ///< Gears are changed at the steering wheel.

    // Cameras.
    engine::Vec3 hoodCamera{0};
    float distCam = 5.5f;    ///< Metres that the chase camera stays behind.
    float heightCam = 1.75f; ///< Metres that it stays above.
    engine::Vec3 GarageCameraPosition{0};
    engine::Vec3 DefCameraPosition{0}; ///< Of the default view.
    bool CustomSpawnPointGarageEnabled = false;
    engine::Vec3 CustomSpawnPointGarage{0}; ///< Where it stands in the garage, if that is enabled.

    // Paint, each 0..1.
    float metalBody = 0;
    float smoothnessBody = 0.9f;
    float metalDecal = 1;
    float smoothnessDecal = 1;
    float smoothnessFrontGlass = 1;

    // Metres that the x-ray view and the node view spread to.
    float XrayDistanceTarget = 10;
    float LineNodesDistanceTarget = 10;

    // Sound.
    bool useLmiterSound = true;                 ///< The rev limiter is heard.
    float pitchEngineSoundMultiplyer = 1;       ///< A factor on the engine's pitch.
    float pitchMinRPMEngineSoundMultiplyer = 1; ///< The same at idle.

    // Deformation.
    float deformationMultiplyer = 1; ///< A factor on how far the body gives.
    float radiusesMultiplier = 1;    ///< A factor on the radii of its nodes.

    // Garage.
    bool CustomizeLicensePlate = true; ///< The plate's text may be edited.
    bool EnabledTuning = true;         ///< It may go to the paint shop.

    /// "NAGATA Z '02".
    std::string GetCarFullName() const { return engine::nameOf(CarBrand) + " " + name + " '" + year; }
    std::string GetCarNameForAnalytics() const { return GetCarFullName(); }
    void SetUnlockType(CarUnlockType type) { UnlockType = type; }
};

} // namespace game
