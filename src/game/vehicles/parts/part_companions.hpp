#pragma once

#include "engine/core/object.hpp"

namespace engine {
class HingeJoint;
}

namespace game {

class doorJoint;

/// What the player taps to swing a part open or shut. It is active only while the features panel allows that.
class openPartBox final : public engine::Component {
public:
    engine::Ref<engine::Collider> col; ///< Its own.
    engine::Ref<doorJoint> joint;      ///< The part that made it.

private:
    void onStart() override;
    void onUpdate() override;
};

/// Moves a part to another layer once it has come off.
class LayerOnDetach final : public engine::Component {
public:
    bool changeLayerOnDetach = true;
    int detachLayer = 0;
    // What counts as having come off.
    bool useParentLoss = true;  ///< It has no parent.
    bool useDoorJoint = false;  ///< Its `doorJoint` says so.
    bool useHingeJoint = false; ///< Its hinge is gone.

private:
    void onCreate() override { rearm(); }
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    void rearm();
    void apply();

    engine::Ref<doorJoint> _dj;
    engine::Ref<engine::HingeJoint> _hinge;
    bool _detached = false;
};

/// Draws its own transform and another towards each other in every physics step.
class dualSpringJoint final : public engine::Component {
public:
    engine::Ref<engine::Transform> connectedTransform;
    float springStrength = 0.1f; ///< Times `damping`: the share of their distance that a step closes.
    float damping = 0.9f;
    float maxDistance = 2; ///< Metres beyond which the pull grows no more.

private:
    void onStart() override;
    void onPhysicsStep() override;

    float initialDistance = 0; ///< Metres below which the pull weakens no more.
};

} // namespace game
