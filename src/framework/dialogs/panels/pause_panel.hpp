#pragma once

#include "engine/input/key.hpp"
#include "framework/dialogs/panels/dialogue_panel.hpp"

#include <optional>

namespace qtx {

/// Shows while the framework's pause lasts, and keeps the screen awake meanwhile. Disabling it resumes the game.
class PausePanel : public DialoguePanel {
public:
    bool show_on_esc = true;              ///< Escape toggles the pause.
    bool ignore_application_pause = true; ///< False pauses when the game goes to the background.

    void OnPause(bool pause);
    void IgnoreApplicationPause(bool ignore) { ignore_application_pause = ignore; }
    void ShowPannel(bool show, bool use_tween) override;
    void OnBlockerClick() override;

private:
    void onEnable() override;
    void onDisable() override;
    void onPause(bool paused) override;
    void KeyListener_OnKeyPressed(engine::Key key);
    void keepScreenAwake(bool awake);

    std::optional<int> defaultSleepTimeout; ///< The screen's own, once it has been read.
};

} // namespace qtx
