#pragma once

#include "framework/localization/languages.hpp"
#include "framework/localization/localization_storage.hpp"
#include "framework/localization/text_format.hpp"

namespace qtx {

/// Where the game gets its texts and spoken sounds in the player's language. Nothing here throws: a failure is logged
/// and gives the fallback.
class LocalizationManager {
public:
    using Language = Languages::Language;
    using Clip = LocalizationStorage::Clip;

    static constexpr std::string_view earlyTryMessage =
        "Resources are still being analyzed. Everything should be ready during the transition from the "
        "initialization scene.";

    static constexpr SafeEvent<Language>& OnLanguageLoaded = LocalizationStorage::OnLanguageLoaded;

    /// With `None`, the language is detected.
    static void Initialize(std::unique_ptr<LocalizationStorage> storage, Language target);
    static void SetLanguage(Language lang);
    static Language GetLanguage();

    /// "####" for a missing key. Asking before the first table has arrived is an error.
    static std::string GetString(std::string_view key);
    /// `defValue` for a missing key; if that is empty, a missing key is an error.
    static std::string GetString(std::string_view key, std::string_view defValue);
    /// `None` without a table. It differs from `GetLanguage` while a table is on its way, or if it failed to load.
    static Language loaded_text_lang();
    /// Starts to load the table, falling back to the main language's. The present one stays until another arrives.
    static void InitLanguageText(Language lang);
    static std::string_view FileExtension(TextFormat format);

    static void AddSound(const Clip& clip, bool multilanguage);
    /// The language's own sound, else the common one, else null.
    static Clip GetSound(std::string_view name);
};

class InitLocalization {
public:
    /// An entry point, after the first scene.
    static void Init();
};

namespace LanguageAudio {
inline LocalizationManager::Clip GetSoundByName(std::string_view name, bool /*multilanguage*/) {
    return LocalizationManager::GetSound(name);
}
} // namespace LanguageAudio

} // namespace qtx
