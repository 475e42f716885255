#pragma once

#include "framework/dialogs/buttons/pointer_click_base.hpp"

namespace qtx {

/// Raises the clicks on its object as an event.
class PointerClickHandler : public PointerClickBase {
public:
    engine::Event<const engine::PointerEvent&> click;

    PointerClickHandler& OnClick(engine::Delegate<const engine::PointerEvent&> handler) {
        click.add(std::move(handler));
        return *this;
    }

private:
    void Click(const engine::PointerEvent& data) override { click.raise(data); }
};

/// Announces that something covers the canvas, and the clicks that it swallows.
class CanvasBlocker : public engine::Component, public engine::ClickHandler {
public:
    static inline engine::StaticEvent<bool> OnCanvasLocked;
    static inline engine::StaticEvent<> OnClick;

private:
    void onEnable() override { OnCanvasLocked.raise(true); }
    void onDisable() override { OnCanvasLocked.raise(false); }
    void onPointerClick(const engine::PointerEvent&) override { OnClick.raise(); }
};

} // namespace qtx
