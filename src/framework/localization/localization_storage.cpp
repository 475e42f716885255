/*
 * Keeps sounds in maps keyed by lower-case name and carries out a language switch.
 * LocalizationResources fills the map of the new language, then SetReadyLanguage records the
 * language, requests its texts, saves the choice if told to and raises the event. That order lets
 * listeners find the new state already in place.
 */
#include "framework/localization/localization_storage.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/core/resources.hpp"
#include "engine/text/strings.hpp"
#include "framework/localization/localization_manager.hpp"
#include "framework/services/qtx_debug.hpp"

namespace qtx {

using namespace engine;

namespace {

// Overwrites `clip` in either case, with null on a miss, so no earlier value survives a failed
// lookup.
bool findSound(const LocalizationStorage::SoundMap& map, std::string_view name, LocalizationStorage::Clip& clip) {
    const auto found = map.find(toLower(name));
    clip = found == map.end() ? nullptr : found->second;
    return clip != nullptr;
}

// Clearing first keeps the previous language's sounds from mixing in or blocking the new ones, as
// AddSound never replaces a taken name. Clips named "Hit" and "hit" share a key, so the second is
// reported.
void loadSounds(std::string_view folder, LocalizationStorage::SoundMap& map) {
    map.clear();
    for (const std::string& path : Resources::paths<AudioClip>(folder))
        if (const auto clip = Resources::load<AudioClip>(path))
            LocalizationStorage::AddSound(clip, map);
}

} // namespace

void LocalizationStorage::InitLanguage() {
    InitLanguage(Languages::DetectLanguage(true));
}

Languages::Language LocalizationStorage::GetLoadedLang() const {
    return loaded_lang == Language::None ? Languages::DetectLanguage(false) : loaded_lang;
}

bool LocalizationStorage::TryGetSoundLang(std::string_view name, Clip& clip) const {
    return findSound(language_sounds, name, clip);
}

bool LocalizationStorage::TryGetSoundNonLang(std::string_view name, Clip& clip) const {
    return findSound(nonlanguage_sounds, name, clip) || nonlanguage_sounds.empty();
}

void LocalizationStorage::AddSound(const Clip& clip, SoundMap& map) {
    if (!map.emplace(toLower(clip->name), clip).second)
        QTXDebugExtensions::Exception(QTXDebug::Localization, "Can't add sound [" + clip->name + "]",
                                      std::invalid_argument("The name is taken"));
}

// With `None` nothing is loaded, saved or announced. That happens when an unavailable language is
// requested before any was ready.
void LocalizationStorage::SetReadyLanguage(Language lang, bool save) {
    loaded_lang = lang;
    if (lang == Language::None)
        return;
    // Requested before the event is raised, so that a table which loads at once is there for the
    // listeners.
    LocalizationManager::InitLanguageText(lang);
    if (save)
        Languages::SaveSetting(lang);
    OnLanguageLoaded.Invoke(lang);
}

LocalizationResources::LocalizationResources() {
    loadSounds(nonlanguage_path, nonlanguage_sounds);
}

void LocalizationResources::InitLanguage(Language required) {
    if (required == loaded_lang)
        return;
    const std::string name = nameOf(required);
    if (!Languages::IsAvailable(required)) {
        QTXDebugExtensions::Error(QTXDebug::Localization, "Language are not available for project " + name);
        // Not saved, so a refused request leaves the stored choice alone.
        SetReadyLanguage(loaded_lang, false);
        return;
    }
    QTXDebugExtensions::Log(QTXDebug::Localization, "Initialization resources for " + name);
    loadSounds(std::string(multilanguage_path) + name + "/", language_sounds);
    SetReadyLanguage(required, true);
}

} // namespace qtx
