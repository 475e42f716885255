/*
 * Fills a dropdown with the available languages under their native names and passes the player's
 * pick to LocalizationManager. An option's index is the language's position in
 * `_availableLanguages`, so the list and the options must be built together and in the same order.
 */
#include "framework/localization/ui/localization_change_dropdown.hpp"

#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/localization/ui/language_names.hpp"
#include "framework/utils/enum_utils.hpp"

namespace qtx {

using Languages::Language;

void LocalizationChangeDropdown::onCreate() {
    _availableLanguages = Languages::available_languages();
    InitializeDropdown();
}

void LocalizationChangeDropdown::onEnable() {
    const Language current = LocalizationManager::GetLanguage();
    UpdateLanguageDisplay(current);
    const auto found = std::ranges::find(_availableLanguages, current);
    // Set silently and before subscribing, so showing the current language does not count as a
    // pick. A language outside the list selects -1.
    _dropdown->setValueSilently(found == _availableLanguages.end() ? -1 : found - _availableLanguages.begin());
    _dropdown->changed.add(this, &LocalizationChangeDropdown::OnDropdownValueChanged);
}

void LocalizationChangeDropdown::onDisable() {
    if (_dropdown)
        _dropdown->changed.remove(this, &LocalizationChangeDropdown::OnDropdownValueChanged);
}

void LocalizationChangeDropdown::InitializeDropdown() {
    _dropdown->clearOptions();
    for (const Language lang : _availableLanguages)
        _dropdown->addOption(GetNativeLanguageName(engine::nameOf(lang)));
}

// Converts the enum name back to its value; a name that matches no language becomes `None` and
// shows as "Unknown Language".
std::string LocalizationChangeDropdown::GetNativeLanguageName(std::string_view name) {
    return std::string(nativeNameOf(Utils::ToEnum(name, Language::None)));
}

void LocalizationChangeDropdown::UpdateLanguageDisplay(Language lang) {
    _currentLanguage->setText(settingCaptionOf(lang));
}

void LocalizationChangeDropdown::OnDropdownValueChanged(int index) {
    const Language lang = _availableLanguages.at(index);
    LocalizationManager::SetLanguage(lang);
    // Updated by hand, as this class does not listen for language changes; one made elsewhere
    // shows at the next onEnable.
    UpdateLanguageDisplay(lang);
}

} // namespace qtx
