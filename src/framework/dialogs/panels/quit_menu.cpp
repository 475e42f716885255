/*
 * Uses the reference to the warning panel as its state: while it is set, the next request hides
 * the question instead of asking again. Accepting asks the runtime to quit, and the key handler is
 * registered only while the menu is enabled.
 */
#include "framework/dialogs/panels/quit_menu.hpp"

#include "engine/core/runtime.hpp"
#include "framework/dialogs/warning_panel.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/services/key_listener.hpp"

namespace qtx {

using namespace engine;

void QuitMenu::onEnable() {
    KeyListener::AddKey(Key::Escape, keyHandler());
}

void QuitMenu::onDisable() {
    KeyListener::OnKeyPressed.remove(keyHandler());
}

Delegate<Key> QuitMenu::keyHandler() {
    // The cast picks the overload that takes a key. Adding and removing both build the delegate
    // here, so they match.
    return {this, static_cast<void (QuitMenu::*)(Key)>(&QuitMenu::ShowQuitDialogue)};
}

void QuitMenu::ShowQuitDialogue(Key key) {
    if (key == Key::Escape)
        ShowQuitDialogue();
}

void QuitMenu::ShowQuitDialogue() {
    if (panel) {
        panel->HideMessage();
        return;
    }
    panel = WarningPanel::Show(LocalizationManager::GetString(localizationKey, defaultMessage), false, true)
                .OnAccept([] { Runtime::current().requestQuit(); }, false)
                .OnCancel({}, true)
                .OnFadeClick({}, true);
}

void QuitMenu::HideDialogue() {
    // The reference is cleared before HideMessage runs, so a second call finds nothing to hide.
    if (panel)
        std::exchange(panel, nullptr)->HideMessage();
}

} // namespace qtx
