#pragma once

#include "engine/core/object.hpp"

#include <array>

namespace engine {
class Polyline;
class RectTransform;
class Rigidbody;
class Slider;
class Text;
} // namespace engine

namespace game {

/// A scrolling graph of throttle and brake.
class telemetry final : public engine::Component {
public:
    engine::Ref<engine::Polyline> greenLine; ///< The throttle.
    engine::Ref<engine::Polyline> redLine;   ///< The brake.
    int size = 100;                          ///< Points in each line.
    float maxX = 200;                        ///< The graph's width.
    float maxY = 50;                         ///< Its height at full input.
    float rendTick = 0.02f;                  ///< Game seconds between samples.

private:
    void onStart() override;
    void sample();
    void append(engine::Polyline& line, float input) const;
};

/// The driver's inputs as bars, and a g-meter with a trail. The meter's axes are the world's.
class inputStats final : public engine::Component {
public:
    engine::Ref<engine::Slider> throttle, clutch, brake, handBrake, leftSteer, rightSteer;
    engine::Ref<engine::Transform> steerUI;
    engine::Ref<engine::Transform> gPos; ///< The meter's dot.
    engine::Ref<engine::Polyline> lineRend;
    engine::Ref<engine::Text> gX, gY, gF;
    float size = 1;          ///< Units for each g.
    float gForceDamp = 0.2f; ///< Seconds by which the dot lags.
    int sizeTail = 40;       ///< Frames of trail.
    int maxFrameCheck = 5;   ///< Frames between two changes of the figures.

private:
    void onUpdate() override;
    void measureForce();

    engine::Ref<engine::Rigidbody> rigid;
    engine::Vec3 lastFrameVelocity;
    engine::Vec3 gForceMover;
    engine::Vec3 gForceRef;
    int frameN = 0;
};

class deformationTest;

/// The pressure of each tyre, on a label that floats over its wheel. It reads them when it is first shown on a car.
class wheelPressureUI final : public engine::Component {
public:
    static inline engine::Ref<wheelPressureUI> instance;

    std::array<engine::Ref<engine::RectTransform>, 4> ui; ///< The labels, in the middle of the HUD.
    std::array<engine::Ref<engine::Text>, 4> textPressure;
    std::array<float, 4> defPressure{}; ///< PSI of a tyre at the inflation of 1.
    engine::Vec2 offset;                ///< Of a label from its wheel's centre, in wheel radii.
    std::array<bool, 4> faced{};        ///< The wheel is in front of the camera.

private:
    void onCreate() override;
    void onLateUpdate() override;
    /// Takes the wheels of the car of the moment.
    void setUp();
    void place(int wheel);

    engine::Ref<deformationTest> deform;
    engine::Ref<engine::RectTransform> canvasRectT;
    std::array<engine::Ref<engine::Transform>, 4> defWheels;
    std::array<engine::Ref<engine::Transform>, 4> rigidWheels; ///< The loose wheels that stand in for lost ones.
    float wheelSize = 0;                                       ///< Metres of radius.
};

} // namespace game
