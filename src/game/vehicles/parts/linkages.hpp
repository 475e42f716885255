#pragma once

#include "engine/core/object.hpp"

#include <array>

// Small followers that move a car's mechanical details after the frame's updates. No divisor may be 0.

namespace engine {
class WheelController;
}

namespace game {

class QVL_CarControllerV3;

/// A piece of a suspension model that goes with a wheel.
class copyPosition final : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<QVL_CarControllerV3> car;
    bool moveOffset = false; ///< Follows only the target's height, and steers; otherwise it takes its whole position.
    bool posOnly = false;    ///< With that: does not steer.
    bool noPos = false;      ///< With that: does not move.
    engine::Vec3 rot;        ///< Local degrees, of which the steering sets y.
    engine::Vec3 offset;     ///< Only y counts: metres above the target.

private:
    void onCreate() override { initPos = transform().localPosition(); }
    void onStart() override;
    void onLateUpdate() override;

    engine::Vec3 initPos;
};

/// A beam that lies between two points, such as a rigid axle between its wheels.
class copyPosBetween final : public engine::Component {
public:
    engine::Ref<engine::Transform> beam;
    engine::Ref<engine::Transform> p1;
    engine::Ref<engine::Transform> p2;
    /// If set, the beam stays behind once either is knocked out of place.
    std::array<engine::Ref<engine::WheelController>, 2> wheels;
    bool replaceWheelCamber = false; ///< The wheels lean with the beam.
    bool xAxis = false;              ///< It lies along the car and tilts about x; otherwise across, and about z.
    bool invert = false;             ///< With that: it is modelled the other way round.
    bool scaleMultiplier = false;    ///< It stretches along its x.
    bool scaeleOnly = false;         ///< It does nothing but stretch, and that along its y.
    engine::Vec3 rot;                ///< Local degrees.

private:
    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

    float wheelDisplacement() const;
    float layBetweenEnds();

    engine::Ref<engine::Transform> carTransform;
    engine::Vec3 defScale;
    float defDist = 0;
    std::array<engine::Vec3, 2> wheelRests_;
};

class copyRotation final : public engine::Component {
public:
    engine::Ref<engine::Transform> tr;

private:
    void onLateUpdate() override { transform().setLocalRotation(tr->localRotation()); }
};

class copyRotationZ final : public engine::Component {
public:
    engine::Ref<engine::Transform> tr;

private:
    void onLateUpdate() override;
};

/// The base of those that go by how far a target has travelled in its parent's space.
class TravelFollower : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

protected:
    void onCreate() override { initPos = target->localPosition(); }
    engine::Vec3 travel() const { return target->localPosition() - initPos; }

private:
    engine::Vec3 initPos;
};

/// Tilts about x as the target rises and falls.
class angleXPos final : public TravelFollower {
public:
    float maxY = 0.1f;   ///< Metres of travel...
    float maxAngle = 20; ///< ...for so many degrees, and no more.

private:
    void onLateUpdate() override;
};

/// Turns, slides or is squeezed by the target's travel.
class ikAngle final : public TravelFollower {
public:
    enum Axis { x, y, z };

    bool copyPos = false;      ///< Only takes the target's position.
    float maxPosAxis = 0.1f;   ///< The metres of travel that give each of the full effects below.
    Axis axisTarget = y;       ///< The travel that turns it...
    Axis axisAngle = z;        ///< ...about this axis...
    float maxAngleAxis = 0;    ///< ...by so many degrees.
    bool usePos = false;       ///< It rises instead...
    float maxPosAxisSelf = 0;  ///< ...by so many metres.
    bool doublePos = false;    ///< With that, the target's roll also slides it along z...
    float maxDoublePos = 0;    ///< ...by so many metres...
    float maxDoubleAngle = 30; ///< ...for so many degrees.
    bool useScale = false;     ///< It also loses height...
    float maxScale = 0;        ///< ...by this share.

private:
    void onCreate() override;
    void onLateUpdate() override;

    engine::Vec3 initPosSelf;
};

/// A track rod: points at one thing, and lengthens with the steering and travel of another.
class ikScaleAngle final : public TravelFollower {
public:
    engine::Ref<engine::Transform> target2; ///< What it points at.
    float scaleMax = 0;                     ///< The share of its length that it loses...
    float maxAngle = 30;                    ///< ...at so many degrees of the target's yaw.
    float scalemax2 = 0;                    ///< The share that it gains...
    float maxYpos = 0.1f;                   ///< ...at so many metres of travel either way.
    bool useX = false;                      ///< It only pitches.
    bool useY = false;                      ///< It only yaws.
    bool invert = false;                    ///< Its x points at `target2`, not away.

private:
    void onLateUpdate() override;
};

/// Goes down with the throttle or the brake.
class lerpPedalIK final : public engine::Component {
public:
    engine::Vec3 gasPos; ///< Metres from rest when it is fully pressed.
    bool isBrake = false;

private:
    void onStart() override;
    void onLateUpdate() override;

    engine::Ref<QVL_CarControllerV3> car;
    engine::Vec3 localInit;
};

} // namespace game
