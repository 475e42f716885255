#pragma once

#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "framework/services/pause_manager.hpp"

namespace qtx {

/// Acts on the button on its object, whose animator it keeps running in a pause.
class ButtonClickHandler : public engine::Component {
public:
    bool center_pivot = true; ///< So that an animation scales the button about its middle.

protected:
    void onCreate() override;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> rectTransform;

private:
    virtual void OnButtonClick() = 0;
};

/// The same for a toggle.
class ToggleButton : public engine::Component {
public:
    bool center_pivot = true;

    /// A change reaches `OnValueChanged`.
    void SetToggle(bool on) { toggle->setOn(on); }

protected:
    void onCreate() override;

    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::RectTransform> rectTransform;

private:
    virtual void OnValueChanged(bool on) = 0;
};

class PauseButton : public ButtonClickHandler {
public:
    bool pause = false; ///< False resumes.

private:
    void OnButtonClick() override { PauseManager::SetPause(pause); }
};

class PauseToggleButton : public ButtonClickHandler {
    void OnButtonClick() override { PauseManager::TogglePause(); }
};

} // namespace qtx
