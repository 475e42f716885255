#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/curve.hpp"

namespace engine {
class Camera;
class LineRenderer;
} // namespace engine

namespace game {

class winchBtn;

/// The winch's rope: it snakes out from the winch to where it was shot, in a spiral that settles, and leaves its end
/// object there.
class GrappleEffect final : public engine::Component {
public:
    static inline engine::Ref<GrappleEffect> instance;

    float Speed = 3;                     ///< Of the whole effect.
    float SpiralSpeed = 4;               ///< Of the spiral's travel, on top of `Speed`.
    float DistanceSpeed = 2;             ///< Of the rope's end on its way out, on top of `Speed`.
    float Gravity = 0.5f;                ///< Metres of sag at full strength.
    int Segments = 100;                  ///< Points drawn; taken at each shot.
    engine::Vec2 Magnitude{1, 1};        ///< Metres of spiral: x sideways, y up.
    float Frequency = 0.5f;              ///< Turns of the spiral a metre.
    float HorizontalOffset = 0.25f;      ///< Where the sideways curve is read, ahead of the upward one.
    float Strength = 0.5f;               ///< Metres of noise.
    float Scale = 0.25f;                 ///< Spacing of the noise along the rope; more is smoother.
    engine::Curve Curve;                 ///< The shape that the points are offset along.
    engine::Curve MagnitudeOverTime;     ///< Spiral and noise over the effect's time.
    engine::Curve MagnitudeOverDistance; ///< And along the rope, 0..1.
    engine::Curve GravityOverDistance;   ///< Sag along the rope, 0..1.
    engine::Curve GravityOverTime;       ///< And over the effect's time.

    engine::Ref<winchBtn> btn;            ///< Told when a shot lands.
    engine::Ref<engine::Transform> joint; ///< The rope's end, left at the anchor.
    engine::LayerMask mask = 0;           ///< What a shot can hit.

    /// Shoots along its own forward axis.
    void DoGrapple();
    /// Anchors the rope there.
    void DoGrapple(engine::Vec3 point);
    void StopGrapple();
    void SetGrapplePoint(engine::Vec3 point) { grapplePoint = point; }

    engine::Vec3 anchor() const { return grapplePoint; }
    bool isShown() const;

private:
    static constexpr float reach = 500; ///< Metres.

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

    void drawRope();

    float scaledTimeOffset = 0;
    float spiralTimeOffset = 0;
    float lastGrappleTime = 0;
    engine::Vec3 grapplePoint;
    engine::Vec3 point;
    engine::Ref<engine::LineRenderer> lineRenderer;
};

/// While the winch is armed, a tap on the world shoots the rope there.
class GrappleTester final : public engine::Component {
public:
    static inline engine::Ref<GrappleTester> instance;

    engine::Ref<GrappleEffect> grappleEffect; ///< The one on its own object unless set.
    engine::Ref<engine::Camera> camera;       ///< The hub's main camera unless set.
    engine::LayerMask mask = 0;               ///< What a tap can hit.

private:
    static constexpr float reach = 500;     ///< Metres.
    static constexpr float straightUp = 10; ///< Metres above itself that the middle button anchors the rope.

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
};

/// Keeps the hook at the drawn end of the rope, and on the winch while there is none.
class copyWinchPos final : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> rend;

private:
    void onCreate() override;
    void onLateUpdate() override;

    engine::Pose rest_; ///< On the winch.
};

} // namespace game
