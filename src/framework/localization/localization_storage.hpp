#pragma once

#include "framework/localization/language.hpp"
#include "framework/services/safe_event.hpp"

#include <map>

namespace engine {
struct AudioClip;
}

namespace qtx {

/// Holds the current language and its sounds, and announces each change. Sounds go by their names in any case.
class LocalizationStorage {
public:
    using Language = Languages::Language;
    using Clip = std::shared_ptr<const engine::AudioClip>;
    using SoundMap = std::map<std::string, Clip>; ///< By lower-case name.

    /// Raised inside the switch. A packaged table is there by then, except in the boot scene; one that comes later is
    /// not announced.
    static inline StaticSafeEvent<Language> OnLanguageLoaded;

    SoundMap language_sounds;    ///< Of the current language.
    SoundMap nonlanguage_sounds; ///< The same in every language.

    virtual ~LocalizationStorage() = default;

    /// Switches to the language that suits the player best.
    virtual void InitLanguage();
    virtual void InitLanguage(Language required) = 0;
    /// Until a language is ready, the saved one or the device's.
    virtual Language GetLoadedLang() const;
    virtual bool IsLanguageReady() const { return loaded_lang != Language::None; }
    virtual bool TryGetSoundLang(std::string_view name, Clip& clip) const;
    /// True, with no clip, if there are no such sounds at all.
    virtual bool TryGetSoundNonLang(std::string_view name, Clip& clip) const;

    /// A name that is taken is an error, and keeps its clip.
    static void AddSound(const Clip& clip, SoundMap& map);

protected:
    /// Starts to load the language's texts, and announces it.
    void SetReadyLanguage(Language lang, bool save);

    Language loaded_lang = Language::None;
};

/// Takes the sounds from the game's resources.
class LocalizationResources final : public LocalizationStorage {
public:
    static constexpr std::string_view multilanguage_path = "Sounds/MultiLanguage/"; ///< Holds a folder per language.
    static constexpr std::string_view nonlanguage_path = "Sounds/NonLanguage/";

    LocalizationResources();

    using LocalizationStorage::InitLanguage;
    /// An unavailable language is an error, and announces the current one again.
    void InitLanguage(Language required) override;
};

} // namespace qtx
