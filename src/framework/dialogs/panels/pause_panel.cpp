/*
 * Makes the panel follow the framework's pause. Escape, a click on the blocker and a switch to the
 * background change only the pause; the panel reacts when PauseManager reports back through
 * OnPause, so the two are not set separately.
 */
#include "framework/dialogs/panels/pause_panel.hpp"

#include "engine/platform/screen.hpp"
#include "framework/ads/ads_interop.hpp"
#include "framework/services/key_listener.hpp"
#include "framework/services/pause_manager.hpp"

namespace qtx {

using namespace engine;

void PausePanel::onEnable() {
    DialoguePanel::onEnable();
    // Catches up with a pause that began or ended while the panel was disabled.
    OnPause(PauseManager::IsPaused());
    PauseManager::OnPause.add(this, &PausePanel::OnPause);
    if (show_on_esc)
        KeyListener::AddKey(Key::Escape, {this, &PausePanel::KeyListener_OnKeyPressed});
}

void PausePanel::onDisable() {
    DialoguePanel::onDisable();
    // Removed before the pause is ended below, so that the change does not start a hide on a panel
    // being disabled.
    PauseManager::OnPause.remove(this, &PausePanel::OnPause);
    if (PauseManager::IsPaused())
        PauseManager::SetPause(false);
    if (isVisible())
        keepScreenAwake(false);
    KeyListener::OnKeyPressed.remove(this, &PausePanel::KeyListener_OnKeyPressed);
}

void PausePanel::OnPause(bool pause) {
    if (!AdsInterop::isFullscreenAdVisible())
        ShowPannel(pause, true);
}

void PausePanel::ShowPannel(bool show, bool use_tween) {
    DialoguePanel::ShowPannel(show, use_tween);
    // Asks isVisible instead of using `show`, because the view stack may have closed the panel
    // during the call.
    keepScreenAwake(isVisible());
}

void PausePanel::keepScreenAwake(bool awake) {
    int& sleepTimeout = Screen::settings().sleepTimeout;
    // Read only once, before the first change, so that the panel's own `neverSleep` is not taken
    // for the default.
    if (!defaultSleepTimeout)
        defaultSleepTimeout = sleepTimeout;
    if (defaultSleepTimeout != ScreenSettings::neverSleep)
        sleepTimeout = awake ? ScreenSettings::neverSleep : *defaultSleepTimeout;
}

void PausePanel::OnBlockerClick() {
    PauseManager::SetPause(false);
}

void PausePanel::onPause(bool paused) {
    if (paused && !ignore_application_pause)
        PauseManager::SetPause(true);
}

void PausePanel::KeyListener_OnKeyPressed(Key key) {
    if (key == Key::Escape)
        PauseManager::TogglePause();
}

} // namespace qtx
