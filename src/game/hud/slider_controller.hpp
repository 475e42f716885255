/*
 * Tracks whether the slider is held, by press or drag; release, disabling and loss of focus all
 * end the hold through off(), which also sets the value to 0.
 */
#pragma once

#include "engine/ui/controls/slider.hpp"

namespace game {

/// Makes a slider spring back to 0 when it is let go.
class sliderController : public engine::Component, public engine::PressHandler, public engine::DragHandler {
public:
    engine::Ref<engine::Slider> slider;

    bool isHolding() const { return holding_; }
    void off() {
        if (slider)
            slider->setValue(0);
        holding_ = false;
    }

private:
    void onPointerDown(const engine::PointerEvent&) override { holding_ = true; }
    void onDrag(const engine::PointerEvent&) override { holding_ = true; }
    bool waitsForDragThreshold() const override { return false; }
    void onPointerUp(const engine::PointerEvent&) override { off(); }
    void onDisable() override { off(); }
    // The release may never arrive once focus is gone, so the hold ends here.
    void onFocus(bool focused) override {
        if (!focused)
            off();
    }

    bool holding_ = false;
};

} // namespace game
