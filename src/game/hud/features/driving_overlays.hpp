#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Polyline;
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

} // namespace game
