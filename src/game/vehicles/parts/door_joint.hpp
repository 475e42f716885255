#pragma once

#include "engine/core/prefab.hpp"
#include "engine/physics/joint.hpp"
#include "game/hud/damaged_part.hpp"

namespace engine {
class MeshCollider;
class Rigidbody;
} // namespace engine

namespace game {

class SimulateCloth;

/// A door, hood, fender or bumper of the player's car: it hangs on a hinge, swings open when tapped, and tears off when
/// the hinge breaks or a watched node is pushed too far. Its object's name says which kind it is.
///
/// It needs a rigid body, a hinge, a collider, a renderer and, unless it is an engine, a net beside it.
class doorJoint final : public engine::Component {
public:
    float maxLimit = 0;                         ///< Degrees. With 0 the part opens towards `minLimit`.
    float minLimit = 0;                         ///< Degrees.
    engine::Ref<engine::Rigidbody> parentRigid; ///< What it hangs on; found at start unless set.
    bool manualForce = false;                   ///< A repaired hinge breaks at `force`.
    float force = 2000;                         ///< N, and N m.
    std::vector<int> brakePointN{7};            ///< The nodes that a door watches; other kinds choose their own.
    float brakePointDistMax = 0.15f;            ///< Metres that a watched point may move.
    bool isEngine = false;                      ///< An engine block, which watches its parent.
    bool cantEnabledMesh = false;               ///< Arming leaves the collider as it is.
    /// If set, this takes the dented shape and stands in for `col` once the part is off.
    engine::Ref<engine::MeshCollider> looseCollider;

    int bodyMatId = 0;     ///< The slot that gets the car's paint.
    int glassMatId = 0;    ///< The slot that gets its glass.
    bool haveGlass = true; ///< If not set, both slots are looked for by their materials' names.

    bool dontHaveOpenable = false;       ///< A door has no tap box.
    bool uniqueDoorOpenable = false;     ///< The next two choose the tap box.
    int doorOpenableN = 0;               ///< Which of the catalogue's.
    int controlPointOpenableN = 0;       ///< The node that carries it.
    engine::Prefab openableCustomObject; ///< In place of the catalogue's.

    engine::Ref<engine::HingeJoint> hinge; ///< Empty from a break to the repair.
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Collider> col;
    bool nowOpen = false;                 ///< Set it to swing the part open.
    bool nowClose = false;                ///< Set it to swing it shut.
    float openVal = 0;                    ///< Degrees that it has been swung; 0 is shut.
    bool disableTransformControl = false; ///< Something else drives the hinge.
    bool breaked = false;                 ///< It has come off.

    /// Frees the hinge between its limits.
    void enableJoint();
    void breakExternal();
    void repair();
    /// Stops any step animation of the part where it is.
    void PauseAnimations();
    /// Fixes "hood" to the car for good, and leaves any other part alone.
    void setHingeForceHoodMission();
    /// The nearest above its own.
    engine::Rigidbody* GetParentRigidbody() const;
    /// The root of the car that it hangs on, or came off.
    engine::Transform* car() const { return saveParent ? &saveParent->root() : nullptr; }

private:
    struct BreakPoint {
        engine::Ref<engine::Transform> point;
        engine::Vec3 rest; ///< In its parent's space.
    };

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onCollisionEnter(const engine::Collision&) override;
    void onJointBreak(float load) override;

    void recogniseKind();
    void chooseBreakPoints();
    void addTapBox();
    void findMaterialSlots();
    void takeCarMaterials();

    bool steersHinge() const { return hinge && !disableTransformControl; }
    void updateHoodWindow();
    void closeHoodWindow() { _isBrokenNow = false; }
    void swing();
    void moveSwing(float degrees);
    void settleSwing();
    float& openSideLimit() const { return plusValOpen ? hinge->limits.max : hinge->limits.min; }
    float& shutSideLimit() const { return plusValOpen ? hinge->limits.min : hinge->limits.max; }

    /// While a step animation moves the part, it must not tear it off.
    void guardAnimation();
    void checkBrakingOffset();
    void releaseAfterDelay();
    void loosen();
    void dropFromCar();
    void removeHinge();
    void rebuildHinge();
    void showDamage(DamageLevel level) const;

    std::optional<DamagedPart> indicatorPart_;
    bool isDoor_ = false;
    bool isBumper_ = false;
    bool isHood = false;
    bool plusValOpen = true;
    bool isJointWork = false;  ///< Armed since the last repair.
    bool firstFrame = false;   ///< It has the car's materials.
    bool _isBrokenNow = false; ///< The hood's break window is open.
    engine::Ref<SimulateCloth> cloth;
    std::vector<BreakPoint> breakPoints_;
    float _savedBreakForce = -1;  ///< The hinge's own, while an animation plays; -1 otherwise.
    float _savedBreakTorque = -1; ///< Likewise.

    // What a repair puts back.
    engine::Ref<engine::Transform> saveParent;
    engine::Pose initPose_;
    engine::Vec3 axisJoint;
    engine::Vec3 _initHingeAnchor;
    std::optional<engine::HingeJoint::Spring> initSpring_;

    // Between the breaking of the hinge and the release, the part is frozen.
    bool nowDelayingBrake = false;
    float delayBrakeTime = 0;    ///< Seconds left.
    float delayBrakeTimeMax = 0; ///< Seconds.
    bool useCurVel = false;      ///< It leaves with the car's motion, not with its own from before.
    engine::Vec3 saveVel;
    engine::Vec3 saveAngularVel;
};

} // namespace game
