/*
 * Connects a toggle to the game's language, and stores a clicked language as its enum number, so
 * renumbering the enum would change what saved values mean.
 */
#include "framework/localization/ui/lang_toggle.hpp"

#include "engine/platform/preferences.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "framework/localization/languages.hpp"

namespace qtx {

using namespace engine;

void LangToggle::onCreate() {
    if (!Languages::IsAvailable(lang)) {
        object().setActive(false);
        return;
    }
    Toggle& toggle = object().require<Toggle>();
    if (lang == Languages::GetLanguage())
        toggle.setOn(true);
    // Subscribed after the initial setOn, so showing the current language does not set it again.
    toggle.changed.add(this, &LangToggle::OnValueChanged);
}

void LangToggle::OnValueChanged(bool enabled) {
    if (enabled)
        Languages::SetLanguage(lang);
}

void LanguageController::OnChangeLanguage() {
    Preferences::setInt(_keyCurrLang, static_cast<int>(object().require<LangToggle>().lang));
}

} // namespace qtx
