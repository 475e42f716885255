#include "game/vehicles/input/ui_joystick.hpp"

#include "engine/ui/rect_transform.hpp"

namespace game {

using namespace engine;

void QVL_UIJoystick::onDrag(const PointerEvent& event) {
    // In the circle's own units, so that the knob stays under the finger however the screen is scaled.
    if (const std::optional<Vec2> finger = backgroundSprite->screenToLocal(event.position))
        moveHandle(clampLength((*finger - backgroundSprite->bounds().center()) / radius(), 1));
}

void QVL_UIJoystick::onPointerUp(const PointerEvent&) {
    moveHandle({});
    OnPointerUpJoistic.raise();
}

void QVL_UIJoystick::moveHandle(Vec2 deflection) {
    inputVector = deflection;
    handleSprite->setAnchoredPosition(deflection * radius());
}

float QVL_UIJoystick::radius() const {
    return backgroundSprite->size().x / 2;
}

} // namespace game
