/*
 * Raises an event when clicked, but only while the control is interactable.
 */
#pragma once

#include "engine/ui/controls/control.hpp"

namespace engine {

class Button : public Control, public ClickHandler {
public:
    Event<> clicked;

private:
    void onPointerClick(const PointerEvent&) override {
        if (isInteractable())
            clicked.raise();
    }
};

} // namespace engine
