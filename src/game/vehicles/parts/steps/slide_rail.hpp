#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace game {

class MoveToggle;
class doorJoint;

/// Lets a hinged door slide along the body on its move toggle. While the toggle carries it, the hinge takes the door's
/// place as its rest, so that it neither pulls the door back nor drags the car; while the door is away from its shut
/// place, the hinge is locked, so that it cannot swing open there.
///
/// It needs the toggle and the `doorJoint` on its object, and must be made where the door is shut.
class SlideRail final : public engine::Component {
public:
    engine::Ref<MoveToggle> slide;
    engine::Ref<doorJoint> door;

private:
    /// Metres from its shut place within which the door is shut.
    static constexpr float shutReach = 0.005f;

    void onCreate() override;
    void onPhysicsStep() override;

    engine::Vec3 shutAt; ///< In its parent's space.
    bool wasSliding = false;
};

} // namespace game
