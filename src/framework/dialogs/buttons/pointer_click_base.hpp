#pragma once

#include "engine/ui/controls/control.hpp"

namespace qtx {

/// Acts on a click on its object, unless that has a control which is not interactable.
class PointerClickBase : public engine::Component, public engine::ClickHandler {
protected:
    void onCreate() override { selectable = object().get<engine::Control>(); }

private:
    virtual void Click(const engine::PointerEvent& data) = 0;

    void onPointerClick(const engine::PointerEvent& data) final {
        if (!selectable || selectable->isInteractable())
            Click(data);
    }

    engine::Ref<engine::Control> selectable;
};

} // namespace qtx
