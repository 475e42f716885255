#pragma once

#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/pointer_event.hpp"

namespace engine {

/// What a control's graphic is multiplied by in each state; above 1 brightens.
struct ControlTints {
    Color normal = Color::white;
    Color hovered{0.96f, 0.96f, 0.96f};
    Color pressed{0.78f, 0.78f, 0.78f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeTime = 0.1f; ///< Unscaled seconds from one to the next.
};

/// Something the player operates, which shows whether it is hovered, pressed or locked.
///
/// In every control, setting a value from code clamps it and raises the event at once, only on a change; the
/// `...Silently` setters raise nothing.
class Control : public UiElement, public PressHandler, public HoverHandler {
public:
    Ref<Graphic> targetGraphic;               ///< What is tinted; the graphic on its own object if empty.
    std::vector<Ref<Graphic>> dimmedGraphics; ///< Labels and the like, which take only the disabled tint.
    ControlTints tints;

    /// By its own switch and by every canvas group above it.
    bool isInteractable() const;
    void setInteractable(bool interactable);
    bool isPressed() const { return presses_ > 0; }

    /// Shows the present state; for use after changing `tints`.
    void refreshLook() { showState(tints.fadeTime); }

protected:
    void onEnable() override;
    /// Fields that were set after it was added take effect here.
    void onStart() override { showState(0); }
    void onDisable() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

private:
    void onPointerEnter(const PointerEvent& event) override;
    void onPointerExit(const PointerEvent& event) override;
    void showState(float fadeTime);

    bool interactable_ = true;
    bool hovered_ = false;
    int presses_ = 0;
};

} // namespace engine
