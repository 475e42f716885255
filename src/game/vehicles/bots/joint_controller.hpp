#pragma once

#include "engine/core/object.hpp"
#include "engine/math/rotation.hpp"

namespace engine {
class HingeJoint;
class MeshCollider;
class Rigidbody;
} // namespace engine

namespace game {

class SoftDeformation;
class fastNode;
struct DamageData;

/// A hinged part of a bot car that a hard hit near it tears off, and the bot's repair puts back.
class JointController : public engine::Component {
public:
    engine::Ref<SoftDeformation> _softDeformation; ///< Whose hits and repairs drive the part; its body holds the hinge.
    engine::Ref<engine::HingeJoint> _hingeJoint;
    engine::Ref<fastNode> _fastNode; ///< Its control points tell where the part is.

    /// Takes the part's place and hinge as they are now. Acts on the first call only.
    void Init();
    /// Whether a control point of the part lies within reach of the world point.
    bool IsCloseHit(engine::Vec3 point) const;
    void Break();
    bool isBroken() const { return _breaked; }

private:
    void onEnable() override;
    void onDisable() override;
    void onStart() override { Init(); }
    void takeHit(const DamageData& data);
    void repair();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::MeshCollider> _meshCollider; ///< Off while attached.
    bool _breaked = false;
    engine::Ref<engine::Transform> _parent;
    engine::Vec3 _localPosition{0};
    engine::Vec3 _connectedAnchor{0};
    engine::Vec3 _axis{1, 0, 0};
    engine::Quat _startRotation{1, 0, 0, 0};
    float _minLimit = 0;
    float _maxLimit = 0;
    bool _inited = false;
    bool autoConfigureConnectedAnchor = true;
};

} // namespace game
