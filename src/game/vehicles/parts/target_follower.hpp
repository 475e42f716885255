#pragma once

#include "engine/core/object.hpp"
#include "engine/math/rotation.hpp"

namespace engine {
class HingeJoint;
class MeshFilter;
} // namespace engine

namespace game {

class doorJoint;

/// Scripts to switch off when a followed part comes off.
struct ScriptDisableEntry {
    engine::Ref<engine::Object> targetObject; ///< For the author's orientation only.
    std::vector<engine::Ref<engine::Component>> scriptsToDisable;
};

/// Which side of a part faces what it looks at.
struct Direction {
    enum class EnumDirection { None, Forward, Back, Left, Right, Up, Down };
    EnumDirection direction = EnumDirection::None;
    engine::Vec3 vector3{0};
};

/// Keeps a small part on something that moves: on the dented surface of a mesh (after its three nearest vertices), or
/// on a target with an offset. It can turn the part to face something. Once the part comes off, it switches chosen
/// scripts off, straightens the part and stops, until the car's reset or the hinged part's repair.
class TargetFollower : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vec3 offset{0};
    bool followRotation = false;
    engine::Vec3 rotationOffset{0}; ///< Degrees, after the target's rotation.
    bool excludeRotationX = false;  ///< Keeps the part's own pitch.
    bool excludeRotationY = false;  ///< Yaw.
    bool excludeRotationZ = false;  ///< Roll.
    bool useLookAt = false;
    engine::Ref<engine::Transform> lookAtTarget;
    engine::Vec3 lookAtOffset{0}; ///< In the look-at target's space.
    Direction lookAtDirection;
    bool useClothMode = true; ///< Follows the three nearest vertices of `meshFilter`.
    engine::Ref<engine::MeshFilter> meshFilter;
    bool useDistanceBreak = true;
    float maxDistance = 1; ///< Metres it may stray from where the car's motion puts it; also the look-at range.
    std::vector<ScriptDisableEntry> scriptsToDisableOnBreak;

    void Init();
    /// Follows again, from where the part is now.
    void Repair();
    void OnCarReset() { Repair(); }
    bool isBroken() const { return _broken; }

private:
    void onCreate() override;
    void onStart() override { Init(); }
    void onDestroy() override;
    void onLateUpdate() override;

    bool CheckBreak();
    bool IsBreakDistanceExceeded() const;
    bool FollowCloth();
    void FollowTarget();
    void ApplyLookAt();
    engine::Quat GetLookAtDirectionRotation() const;
    void straighten();

    engine::Ref<doorJoint> _dj;
    engine::Ref<engine::HingeJoint> _hinge;
    bool _hadHingeAtStart = false;
    engine::Vec3 _initPosition{0};
    engine::Vec3 _initRootPosition{0};
    bool _broken = false;
    std::array<int, 3> _closestVertexIndices{};
    std::array<engine::Vec3, 3> _initVertexWorldPositions{};
    bool _hasVertices = false;
};

} // namespace game
