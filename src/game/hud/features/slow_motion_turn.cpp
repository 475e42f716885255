/*
 * Toggles slow motion from the button or the X key, and keeps the button's colour, the slider, the
 * forced time and the collision manager in step with one flag. Leaving it takes more work than
 * entering, as a crash still in progress has to be ended.
 */
#include "game/hud/features/slow_motion_turn.hpp"

#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/services/game_analytics.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/force_time.hpp"
#include "game/state/time_manager.hpp"

namespace game {

using namespace engine;

void slowMotionTurn::onStart() {
    constexpr float finestStep = 0.002f; // s. It stands until the collision manager next sets the step.
    Time::setStepLength(finestStep);
}

void slowMotionTurn::onUpdate() {
    if (Input::wasPressed(Key::X))
        clickToggle();
}

void slowMotionTurn::clickToggle() {
    toggleSlowmotion();
    // The flag has already flipped, so this reports the new state.
    GameAnalytics::SendFunctionEvent("slow_time", on ? "on" : "off");
}

void slowMotionTurn::toggleSlowmotion() {
    on = !on;
    img->setColor(on ? colorOn : colorOff);
    timeChangerUI->setActive(on);
    forceTime::instance->force = on;
    if (on) {
        CollisionManager::instance->onSlowMotion();
        return;
    }
    CollisionManager::instance->offSlowMotion();
    deformationTest& deform = *deformationTest::instance;
    deform.deformNow = false;
    if (deform.nowEndCrash)
        deform.forceEndCrash();
    // Comes last, so that this scale stands whatever the calls above have set.
    TimeManager::SetTimeScale(TimeManager::GlobalTimeScale);
}

} // namespace game
