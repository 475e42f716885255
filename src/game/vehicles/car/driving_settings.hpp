#pragma once

#include "engine/core/prefab.hpp"
#include "engine/input/key.hpp"

namespace game {

/// The settings of the driving core. They last the run; the game changes a few, and none is saved.
struct QVL_Settings {
    enum class ControllerType { Keyboard, Mobile, XBox360One, PS4, LogitechSteeringWheel, Custom };
    enum class MobileController { TouchScreen, Gyro, SteeringWheel, Joystick, Slider };
    enum class Units { KMH, MPH };

    /// A way of driving: the helpers that a car gets, and the ranges that its own tuning is kept in.
    struct BehaviorType {
        std::string behaviorName = "New Behavior";

        bool steeringHelper = true;
        bool tractionHelper = true;
        bool angularDragHelper = false;
        bool counterSteering = true;
        bool limitSteering = true;
        bool ABS = false;
        bool ESP = false;
        bool TCS = false;
        bool applyExternalWheelFrictions = false; ///< Plain wheels lose grip as the car slides.
        bool applyRelativeTorque = false;         ///< Steering under power turns the body itself.

        float highSpeedSteerAngleMinimum = 20;         ///< Degrees.
        float highSpeedSteerAngleMaximum = 40;         ///< Degrees.
        float highSpeedSteerAngleAtspeedMinimum = 100; ///< km/h.
        float highSpeedSteerAngleAtspeedMaximum = 200; ///< km/h.
        float counterSteeringMinimum = 0.1f;
        float counterSteeringMaximum = 1;
        float steerHelperAngularVelStrengthMinimum = 0.1f;
        float steerHelperAngularVelStrengthMaximum = 1;
        float steerHelperLinearVelStrengthMinimum = 0.1f;
        float steerHelperLinearVelStrengthMaximum = 1;
        float tractionHelperStrengthMinimum = 0.1f;
        float tractionHelperStrengthMaximum = 1;
        float antiRollFrontHorizontalMinimum = 1000; ///< N per full travel.
        float antiRollRearHorizontalMinimum = 1000;  ///< N per full travel.
        float gearShiftingDelayMaximum = 0.15f;      ///< Seconds.
        float angularDrag = 0.1f;                    ///< The least that the body has.
        float angularDragHelperMinimum = 0.1f;
        float angularDragHelperMaximum = 1;

        // The friction curves of plain wheels.
        float forwardExtremumSlip = 0.4f;
        float forwardExtremumValue = 1;
        float forwardAsymptoteSlip = 0.8f;
        float forwardAsymptoteValue = 0.5f;
        float sidewaysExtremumSlip = 0.2f;
        float sidewaysExtremumValue = 1;
        float sidewaysAsymptoteSlip = 0.5f;
        float sidewaysAsymptoteValue = 0.75f;
    };

    static constexpr const char* path = "QVL Assets/QVL_Settings";

    /// Loaded at first use; null if the resource is missing.
    static QVL_Settings* Instance();

    // Behaviour.
    bool overrideBehavior = true; ///< Cars take the selected preset.
    int behaviorSelectedIndex = 0;
    std::vector<BehaviorType> behaviorTypes;
    bool useAutomaticGear = true;
    bool useAutomaticClutch = true;
    bool runEngineAtAwake = true;
    bool autoReverse = true;            ///< Holding the brake selects reverse however fast the car came in.
    bool autoReset = true;              ///< A car that lies on its side or roof is put back on its wheels.
    bool useFixedWheelColliders = true; ///< Wheels take their mass and number at the start.
    bool useTelemetry = false;          ///< Logs every gear shift.
    Units units = Units::KMH;

    // Timing.
    bool overrideFPS = true;
    int maxFPS = 60;
    bool overrideFixedTimeStep = true;
    float fixedTimeStep = 0.02f;  ///< Seconds of a physics step, set by each new car.
    float maxAngularVelocity = 6; ///< rad/s, of a car's body.

    // Controls.
    int controllerSelectedIndex = 0;
    ControllerType controllerType = ControllerType::Keyboard;
    MobileController mobileController = MobileController::TouchScreen;
    bool lockAndUnlockCursor = true;
    float UIButtonSensitivity = 3; ///< How fast a touch pedal rises, per second.
    float UIButtonGravity = 5;     ///< How fast it falls.
    float gyroSensitivity = 2;     ///< Steering per g of tilt.

    // The keyboard and mouse.
    std::string verticalInput = "Vertical";
    std::string horizontalInput = "Horizontal";
    std::string mouseXInput = "Mouse X";
    std::string mouseYInput = "Mouse Y";
    engine::Key handbrakeKB = engine::Key::Space;
    engine::Key startEngineKB = engine::Key::I;
    engine::Key lowBeamHeadlightsKB = engine::Key::L;
    engine::Key highBeamHeadlightsKB = engine::Key::K;
    engine::Key rightIndicatorKB = engine::Key::E;
    engine::Key leftIndicatorKB = engine::Key::Q;
    engine::Key hazardIndicatorKB = engine::Key::Z;
    engine::Key shiftGearUp = engine::Key::LeftShift;
    engine::Key shiftGearDown = engine::Key::LeftControl;
    engine::Key NGear = engine::Key::N;
    engine::Key boostKB = engine::Key::F;
    engine::Key slowMotionKB = engine::Key::G;
    engine::Key changeCameraKB = engine::Key::C;
    engine::Key recordKB = engine::Key::R;
    engine::Key playbackKB = engine::Key::P;
    engine::Key lookBackKB = engine::Key::B;
    engine::Key trailerAttachDetach = engine::Key::T;

    // The named axes and buttons of the two gamepad layouts; an empty name is never asked for.
    std::string Xbox_verticalInput;
    std::string Xbox_horizontalInput;
    std::string Xbox_triggerLeftInput;
    std::string Xbox_triggerRightInput;
    std::string Xbox_mouseXInput;
    std::string Xbox_mouseYInput;
    std::string Xbox_handbrakeKB;
    std::string Xbox_startEngineKB;
    std::string Xbox_lowBeamHeadlightsKB;
    std::string Xbox_highBeamHeadlightsKB;
    std::string Xbox_indicatorKB;
    std::string Xbox_hazardIndicatorKB;
    std::string Xbox_shiftGearUp;
    std::string Xbox_shiftGearDown;
    std::string Xbox_boostKB;
    std::string Xbox_changeCameraKB;
    std::string Xbox_lookBackKB;
    std::string Xbox_trailerAttachDetach;

    std::string PS4_verticalInput;
    std::string PS4_horizontalInput;
    std::string PS4_triggerLeftInput;
    std::string PS4_triggerRightInput;
    std::string PS4_mouseXInput;
    std::string PS4_mouseYInput;
    std::string PS4_handbrakeKB;
    std::string PS4_startEngineKB;
    std::string PS4_lowBeamHeadlightsKB;
    std::string PS4_highBeamHeadlightsKB;
    std::string PS4_indicatorKB;
    std::string PS4_hazardIndicatorKB;
    std::string PS4_shiftGearUp;
    std::string PS4_shiftGearDown;
    std::string PS4_boostKB;
    std::string PS4_changeCameraKB;
    std::string PS4_lookBackKB;
    std::string PS4_trailerAttachDetach;

    // Effects.
    engine::Prefab contactParticles; ///< Sparks that a car keeps ready; may be empty.
    engine::Prefab skidmarksManager; ///< Made in a scene that has none.
    bool dontUseAnyParticleEffects = false;
    bool dontUseSkidmarks = false;

    /// Null unless `overrideBehavior`.
    const BehaviorType* selectedBehaviorType() const {
        return overrideBehavior ? &behaviorTypes.at(behaviorSelectedIndex) : nullptr;
    }
    ControllerType& selectedControllerType() { return controllerType; }
};

} // namespace game
