#pragma once

#include "engine/ui/pointer_event.hpp"

namespace engine {
class RectTransform;
}

namespace game {

/// A knob that is dragged within a circle and springs back to its middle.
class QVL_UIJoystick : public engine::Component, public engine::PressHandler, public engine::DragHandler {
public:
    static inline engine::StaticEvent<> OnPointerDownJoistic, OnPointerUpJoistic;

    engine::Ref<engine::RectTransform> backgroundSprite; ///< The circle.
    engine::Ref<engine::RectTransform> handleSprite;     ///< The knob, anchored at the circle's middle.
    engine::Vec2 inputVector{0};                         ///< At most 1 long.

    float inputHorizontal() const { return inputVector.x; }
    float inputVertical() const { return inputVector.y; }

private:
    void onDisable() override { moveHandle({}); }
    void onPointerDown(const engine::PointerEvent&) override { OnPointerDownJoistic.raise(); }
    void onDrag(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent&) override;

    void moveHandle(engine::Vec2 deflection);
    float radius() const;
};

} // namespace game
