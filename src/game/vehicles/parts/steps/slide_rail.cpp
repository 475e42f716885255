#include "game/vehicles/parts/steps/slide_rail.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/joint.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/steps/move_toggle.hpp"

namespace game {

using namespace engine;

void SlideRail::onCreate() {
    shutAt = transform().localPosition();
}

void SlideRail::onPhysicsStep() {
    HingeJoint* hinge = door->hinge.get();
    if (!hinge || door->breaked)
        return;
    // Once more as it stops, for the toggle puts it exactly at its end.
    const bool sliding = slide->IsAnimating();
    if (sliding || std::exchange(wasSliding, sliding))
        hinge->setAnchor(hinge->anchor());
    if (sliding || distance(transform().localPosition(), shutAt) > shutReach)
        hinge->limits = {0, 0};
}

} // namespace game
