/*
 * Turns a drag into a turn each frame, and either hands it to the drone or adds it to the angles
 * asked of the orbit camera.
 */
#include "game/cameras/free/look_pad.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/cameras/free/drone_camera.hpp"
#include "game/cameras/free/orbit_camera.hpp"

namespace game {

using namespace engine;

Vec2 lookpadCanvas::LookInput() const {
    return touchInput * Time::unscaledDelta();
}

void lookpadCanvas::onStart() {
    // Both start at the finger, or a new touch would turn the view by its distance from the last
    // one.
    eventTrigger->pointerDown.add(this,
                                  [this](const PointerEvent& finger) { prevDelta = dragInput = finger.position; });
    eventTrigger->drag.add(this, [this](const PointerEvent& finger) {
        isPressed = true;
        dragInput = finger.position;
    });
    eventTrigger->endDrag.add(this, [this](const PointerEvent&) {
        isPressed = false;
        touchInput = Vec2(0);
    });
}

void lookpadCanvas::onUpdate() {
    touchInput = (dragInput - prevDelta) / Time::unscaledDelta();
    prevDelta = dragInput;
    // A drag of 10 pixels in 0.02 s is 500 pixels a second, and 500 * 0.002 * 2 gives 2 degrees.
    const Vec2 turn = touchInput * sensitivity * 2.f;
    if (gamePlay)
        freelookCam->inputsCam = turn;
    else
        m_CameraOrbit->lookInput += Vec2(turn.x, -turn.y);
}

} // namespace game
