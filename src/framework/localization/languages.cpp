/*
 * Decides which language the game should use. The choice goes from the saved preference to the
 * device's language, then to a related one and last to the main one, each tested against the list
 * in the settings. Changing and reading the current language is passed on to
 * `LocalizationManager`. `SaveSetting` is a separate step, and it writes the preference that
 * `DetectLanguage` reads first.
 */
#include "framework/localization/languages.hpp"

#include "engine/platform/preferences.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/services/next_frame_call.hpp"
#include "framework/services/qtx_debug.hpp"
#include "framework/services/qtx_settings.hpp"
#include "framework/utils/enum_utils.hpp"

namespace qtx::Languages {

using namespace engine;

namespace {

bool isOneOf(Language lang, std::initializer_list<Language> languages) {
    return std::ranges::find(languages, lang) != languages.end();
}

Language GetOSLanguage() {
    const DeviceInfo& device = Device::info();
    const Language unknown = device.platform == Platform::Android ? Language::English : unknownLanguage;
    return FinlterNotSupported(Utils::ToEnum(device.language, unknown));
}

} // namespace

// `constinit` makes the compiler reject a binding that needs code at startup, so static
// initialisers elsewhere can already use the alias.
constinit SafeEvent<Language>& OnLangChange = LocalizationStorage::OnLanguageLoaded;

const std::vector<Language>& available_languages() {
    return QTXSettings::settings().available_languages;
}

bool IsAvailable(Language lang) {
    return std::ranges::count(available_languages(), lang) > 0;
}

int IndexOfLocalStorage(Language lang) {
    const std::vector<Language>& local = QTXSettings::settings().localized_local_storage;
    const auto found = std::ranges::find(local, lang);
    return lang == Language::None || found == local.end() ? -1 : static_cast<int>(found - local.begin());
}

void SetLanguage(Language lang) {
    QTXDebugExtensions::Log(QTXDebug::Localization, "SetLanguage: " + nameOf(lang));
    LocalizationManager::SetLanguage(lang);
}

void SetLanguageByName(std::string_view name) {
    if (const auto lang = parseEnum<Language>(name); lang && IsAvailable(*lang))
        SetLanguage(*lang);
}

void SaveSetting(Language lang) {
    // Stored as the enum's number, so renumbering `Language` would change the meaning of saved
    // choices.
    Preferences::setInt(settings_lang_pref, static_cast<int>(lang));
    NextFrameCall::SavePrefs();
}

Language GetLanguage() {
    return LocalizationManager::GetLanguage();
}

std::string GetLanguageName() {
    return nameOf(GetLanguage());
}

Language GetMainLanguage() {
    // The test for an empty list comes first, as `front()` needs an element.
    return available_languages().empty() || IsAvailable(Language::English) ? Language::English
                                                                           : available_languages().front();
}

Language GetNextLanguage() {
    const std::vector<Language>& available = available_languages();
    const Language current = GetLanguage();
    const auto found = std::ranges::find(available, current);
    // Also covers an empty list. With one available language that is current, the line below
    // returns that same one.
    if (found == available.end())
        return current;
    return found + 1 == available.end() ? available.front() : found[1];
}

Language GetSystemLanguage() {
    const Language lang = GetOSLanguage();
    QTXDebugExtensions::Log(QTXDebug::Localization, "Device language is " + nameOf(lang));
    return lang;
}

Language DetectLanguage(bool checkAvailable) {
    const Language saved{Preferences::getInt(settings_lang_pref)};
    // A saved language that has since left the list is passed over, not returned.
    if (saved != Language::None && IsAvailable(saved))
        return saved;
    const Language device = GetSystemLanguage();
    if (!checkAvailable || IsAvailable(device))
        return device;
    // For a Ukrainian device without Ukrainian in the list this gives Russian, and the main
    // language if Russian is not available either.
    const Language nearest = GetOverrideLanguage(device);
    return IsAvailable(nearest) ? nearest : GetMainLanguage();
}

Language GetOverrideLanguage(Language target) {
    using enum Language;
    return isOneOf(target, {Belarusian, Latvian, Lithuanian, Ukrainian}) ? Russian : target;
}

Language FinlterNotSupported(Language target) {
    constexpr Language simplifiedChinese{40};
    constexpr Language traditionalChinese{41};
    // Applied to the device's language before any test of availability, so a Catalan device counts
    // as Spanish even where Catalan is on the list.
    if (target == Language::Catalan)
        return Language::Spanish;
    return isOneOf(target, {simplifiedChinese, traditionalChinese}) ? Language::Chinese : target;
}

bool IsMuslim() {
    using enum Language;
    // Asks for the device's language, not the one chosen in the game.
    return isOneOf(GetSystemLanguage(), {Arabic, Indonesian, Turkish, Kazakh});
}

} // namespace qtx::Languages
