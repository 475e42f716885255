#pragma once

#include "engine/ui/pointer_event.hpp"
#include "game/hud/dial_grip.hpp"

namespace game {

/// The steering wheel on the screen, on the object of its picture. The steering keys turn it too.
class QVL_UISteeringWheelController : public engine::Component,
                                      public engine::PressHandler,
                                      public engine::DragHandler,
                                      public DialGrip {
public:
    float input = 0;                            ///< -1..1, in hundredths.
    float steeringWheelAngle = 0;               ///< Degrees clockwise.
    float steeringWheelMaximumsteerAngle = 270; ///< Degrees at full lock.
    float steeringWheelResetPosSpeed = 20;      ///< Hundreds of degrees a second at which it centres itself.

private:
    void onUpdate() override;
    void onDisable() override;
    void onPointerDown(const engine::PointerEvent& event) override { grip(transform().position(), event.position); }
    void onDrag(const engine::PointerEvent& event) override { steeringWheelTouchPos = event.position; }
    void onPointerUp(const engine::PointerEvent&) override { steeringWheelPressed = false; }

    float nextAngle();
};

} // namespace game
