/*
 * Fills a label from the localization table when it is enabled, if a language is loaded, and again
 * at each load event until it is disabled.
 */
#include "framework/localization/language_text_key.hpp"

#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"

namespace qtx {

void LanguageTextKey::onEnable() {
    // A scene that is started directly is built before the first table arrives.
    if (LocalizationManager::loaded_text_lang() != Languages::Language::None)
        refresh();
    LocalizationManager::OnLanguageLoaded.add(this, &LanguageTextKey::refresh);
}

void LanguageTextKey::onDisable() {
    LocalizationManager::OnLanguageLoaded.remove(this, &LanguageTextKey::refresh);
}

void LanguageTextKey::refresh(Languages::Language) {
    engine::Text& label = object().require<engine::Text>();
    // Taken before the label is first overwritten; afterwards its text may be a translation, no
    // longer the original.
    if (defaultValue.empty())
        defaultValue = label.text();
    label.setText(LocalizationManager::GetString(text_key, defaultValue));
}

} // namespace qtx
