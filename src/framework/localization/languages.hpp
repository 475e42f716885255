#pragma once

#include "framework/localization/language.hpp"
#include "framework/services/safe_event.hpp"

/// Which languages there are, and which of them the player wants.
namespace qtx::Languages {

inline constexpr std::string_view settings_lang_pref = "CurrentLanguage";
/// What a device whose language is not known reports. It is no member of the enum.
inline constexpr Language unknownLanguage{42};

/// The same event as `LocalizationManager::OnLanguageLoaded`.
extern SafeEvent<Language>& OnLangChange;

const std::vector<Language>& available_languages();
bool IsAvailable(Language lang);
/// Its place among the languages that are packaged with the game; -1 if it is not one of them, and for `None`.
int IndexOfLocalStorage(Language lang);

inline bool IsLocalStorage(Language lang) {
    return IndexOfLocalStorage(lang) >= 0;
}

void SetLanguage(Language lang);
/// Nothing happens unless `name` is exactly that of an available language.
void SetLanguageByName(std::string_view name);
/// Remembers it for the next launch.
void SaveSetting(Language lang);

Language GetLanguage();
std::string GetLanguageName();
/// What everything falls back to: English, unless only other languages are available.
Language GetMainLanguage();
/// The available language after the current one, round and round.
Language GetNextLanguage();

Language GetSystemLanguage();
/// The saved language, else the device's. With `checkAvailable`, the nearest available one to that.
Language DetectLanguage(bool checkAvailable);
/// Russian for the languages whose speakers are likely to read it; else `target`.
Language GetOverrideLanguage(Language target);
/// Maps the device's numbers for Catalan and for the two Chinese scripts to the languages that stand in for them.
Language FinlterNotSupported(Language target);
/// Whether the device's language is Arabic, Indonesian, Turkish or Kazakh.
bool IsMuslim();

} // namespace qtx::Languages
