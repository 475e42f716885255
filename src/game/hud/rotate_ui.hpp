#pragma once

#include "engine/ui/pointer_event.hpp"
#include "game/hud/dial_grip.hpp"

namespace engine {
class RectTransform;
}

namespace game {

/// A knob that is dragged about a centre and springs back. A dial adds up the angle that it goes round; a size handle
/// turns its distance from the centre into a size.
class rotateUI : public engine::Component, public engine::PressHandler, public engine::DragHandler, public DialGrip {
public:
    engine::Ref<engine::RectTransform> center; ///< For a size handle, a sibling of the knob.
    engine::Ref<rotateUI> moverDecal;          ///< While that is held, this takes no press and a size stands still.
    engine::Vec2 originalPosition{0};          ///< Where a size handle rests, locally; a dial rests where it starts.

    bool checkRot = false;        ///< The knob turns with the angle.
    bool limited = false;         ///< The angle stays within 0..360.
    float steeringWheelAngle = 0; ///< Degrees anticlockwise.
    float input = 0;              ///< The same, but 0 while disabled.

    bool sizer = false;                  ///< It is a size handle.
    bool sizerX = false, sizerY = false; ///< It sizes only one axis, and keeps its `sizeAddMax`.
    float size = 0;                      ///< The size as dragged.
    float sizeVal = 0;                   ///< The size when it was last let go.
    float sizeAddMax = 0;                ///< The size gained by doubling the distance from the centre.
    float lowerValue = 1;                ///< How many times slower it shrinks than it grows.
    float minVal = 0, maxVal = 0;        ///< The bounds of the size.

    float GetSteeringWheelInput() const { return steeringWheelAngle; }
    /// Starts from a new size within new bounds, all given at a stamp's own scale.
    void recalculateValues(float min, float max, float origin);
    /// Puts the knob back where it rests.
    void setOriginalPos();

private:
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onDrag(const engine::PointerEvent& event) override { steeringWheelTouchPos = event.position; }
    void onPointerUp(const engine::PointerEvent&) override { steeringWheelPressed = false; }

    bool isMoverHeld() const { return moverDecal && moverDecal->steeringWheelPressed; }
    void followFinger();
    void updateSize();
    float distanceFromCenter() const;

    std::optional<engine::Vec2> restPosition_; ///< A dial's: anchored, so that it holds when the screen is resized.
    float distOriginal = 0;
};

} // namespace game
