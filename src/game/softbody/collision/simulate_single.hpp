#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class QVL_WheelCollider;
class tireCap;

/// A part of the car that meets the world as one node: engine, radiator, plate, steering wheel, and each wheel.
/// A wheel that is pushed far enough comes off.
class simulateSingle final : public engine::Component {
public:
    float rangeNode = 0.5f; ///< The node's radius in metres.
    bool isWheel = false;
    bool isEngine = false;   ///< Set by the object's name.
    bool isRadiator = false; ///< Likewise.

    // Of a wheel.
    int idWheel = 0;
    bool canPool = true;             ///< It may come off.
    bool pooled = false;             ///< It has.
    float poolDist = 0.5f;           ///< Metres, not counting height, by which it must be pushed for that.
    float poolCapDist = 0.1f;        ///< Likewise, for its hub cap to fly off.
    float offset = 0;                ///< Metres by which it has been.
    bool canCheckY = true;           ///< A blow from above lifts it clear of the ground.
    float deformationMultiplyer = 1; ///< A factor on that lift.
    // What is hidden when it comes off.
    engine::Ref<engine::Object> wheelModel;
    engine::Ref<engine::Object> wheelModel2; ///< The soft tyre.
    engine::Ref<engine::Object> Caliper;
    engine::Ref<engine::Object> suspensionWholePart;
    engine::Ref<tireCap> capTire; ///< None on a wheel without one.

    /// Finds the model, the loose wheel and the driving wheel that belong to `idWheel`.
    void assignWheel();
    void checkYPosRay();
    void checkPool();
    void pullWheel();
    void repair();

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;

    void setAttached(bool attached);

    engine::Ref<engine::Rigidbody> rigid;     ///< The car's.
    engine::Ref<engine::Rigidbody> wheelPhys; ///< The loose wheel that takes its place.
    engine::Ref<QVL_WheelCollider> drivingWheel_;
    engine::Vec3 initPosition;
    bool assignedCapTire = false;
};

} // namespace game
