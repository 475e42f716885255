/*
 * Routes language, text and sound requests to one shared state: a storage that owns the current
 * language and its sounds, and a text table that arrives separately. A switch goes from
 * SetLanguage to the storage's InitLanguage; LocalizationStorage then calls back into
 * InitLanguageText, whose loader ends in onTextLoaded. Sound and language therefore change before
 * the table does when the load takes time. Initialize has to come first, and calls that need the
 * storage before that are logged as early.
 */
#include "framework/localization/localization_manager.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/core/system.hpp"
#include "framework/localization/loadable_lang_text.hpp"
#include "framework/services/awake_static.hpp"
#include "framework/services/qtx_debug.hpp"
#include "framework/services/qtx_settings.hpp"

#include <fmt/core.h>

namespace qtx {

using namespace engine;
using Languages::Language;

namespace {

struct Localization : System {
    std::unique_ptr<LocalizationStorage> storage;
    std::shared_ptr<LocalizationText> localization_text;
    Language wantedText = Language::None; ///< The table that was last asked for.
};

Localization& state() {
    return engineSystem<Localization>();
}

void logError(std::string_view message) {
    QTXDebugExtensions::Error(QTXDebug::Localization, message);
}

// With "get the string" and "play" the message begins: You try to get the string [play] early.
void logEarlyCall(std::string_view attempt, std::string_view name) {
    logError(fmt::format("You try to {} [{}] early. {}", attempt, name, LocalizationManager::earlyTryMessage));
}

// Takes the loader's outcome; `result` is null when `successfully` is false, so it is touched only
// in the success branch.
void onTextLoaded(std::shared_ptr<LocalizationText> result, bool successfully, Language lang) {
    // The player may have picked another language while this table was on its way.
    const bool isWanted = lang == state().wantedText;
    if (successfully) {
        if (result->data.empty())
            QTXDebugExtensions::Warning(QTXDebug::Localization, "Text file for " + nameOf(lang) + " has no texts");
        // InitLanguageText compares against this mark to skip a table that is already present.
        result->loaded_lang = lang;
        // An unwanted table is used only while there is none at all. If French and then German are
        // asked for and French arrives first, French fills the gap until German replaces it; if
        // German arrives first, French is dropped.
        if (isWanted || !state().localization_text)
            state().localization_text = std::move(result);
        return;
    }
    // The fallback makes the main language the wanted one, so if that fails too, this condition is
    // false and the retries end.
    if (isWanted && lang != Languages::GetMainLanguage())
        LocalizationManager::InitLanguageText(Languages::GetMainLanguage());
    QTXDebugExtensions::Warning(QTXDebug::Localization, "Text file for " + nameOf(lang) + " not found !");
}

} // namespace

void InitLocalization::Init() {
    AwakeStatic::Done(typeid(InitLocalization));
    if (!QTXSettings::AllowedAssetBundles())
        LocalizationManager::Initialize(std::make_unique<LocalizationResources>(), Language::None);
}

void LocalizationManager::Initialize(std::unique_ptr<LocalizationStorage> storage, Language target) {
    // The storage is in place before its language is initialized, because listeners of
    // OnLanguageLoaded may query the manager during that call.
    state().storage = std::move(storage);
    if (target == Language::None)
        state().storage->InitLanguage();
    else
        state().storage->InitLanguage(target);
}

void LocalizationManager::SetLanguage(Language lang) {
    if (state().storage)
        state().storage->InitLanguage(lang);
    else
        logEarlyCall("set the language", nameOf(lang));
}

Language LocalizationManager::GetLanguage() {
    return state().storage ? state().storage->GetLoadedLang() : Languages::DetectLanguage(false);
}

std::string LocalizationManager::GetString(std::string_view key) {
    return GetString(key, LocalizationText::empty);
}

std::string LocalizationManager::GetString(std::string_view key, std::string_view defValue) {
    // Once a table is present it answers for missing keys too. Without one, the default is
    // returned, and that is an early call only if the settings name a text format.
    if (state().localization_text)
        return state().localization_text->get(key, defValue);
    if (QTXSettings::settings().locale_text_format != TextFormat::none)
        logEarlyCall("get the string", key);
    return std::string(defValue);
}

Language LocalizationManager::loaded_text_lang() {
    return state().localization_text ? state().localization_text->loaded_lang : Language::None;
}

void LocalizationManager::InitLanguageText(Language lang) {
    const QTXSettingsData& settings = QTXSettings::settings();
    // Recorded before the early return, so that going back to the present language also cancels a
    // pending one. With English loaded, asking for French and then English starts no second load,
    // and the late French table is dropped.
    state().wantedText = lang;
    if (settings.locale_text_format == TextFormat::none || loaded_text_lang() == lang)
        return;
    std::make_shared<LoadableLangText>(settings.localized_text_path, settings.locale_text_format, &onTextLoaded, lang)
        ->LoadOnZeroScene();
}

std::string_view LocalizationManager::FileExtension(TextFormat format) {
    switch (format) {
    case TextFormat::JsonSingleRoot:
    case TextFormat::JsonSeveralRoot:
        return ".json";
    case TextFormat::XmlSingleRoot:
    case TextFormat::XmlSeveralRoot:
        return ".xml";
    default:
        return {};
    }
}

// The null test comes first because the early-call message reads the clip's name.
void LocalizationManager::AddSound(const Clip& clip, bool multilanguage) {
    LocalizationStorage* storage = state().storage.get();
    if (!clip)
        logError("You try to add the NULL AudioClip");
    else if (!storage)
        logEarlyCall("add the AudioClip", clip->name);
    else
        LocalizationStorage::AddSound(clip, multilanguage ? storage->language_sounds : storage->nonlanguage_sounds);
}

// Each lookup resets `clip`, so a miss in the language's sounds leaves null for the common ones to
// fill. With no common sounds at all, the second lookup reports success and null is returned
// without an error.
LocalizationManager::Clip LocalizationManager::GetSound(std::string_view name) {
    const LocalizationStorage* storage = state().storage.get();
    Clip clip;
    if (!storage)
        logEarlyCall("get the AudioClip", name);
    else if (!storage->TryGetSoundLang(name, clip) && !storage->TryGetSoundNonLang(name, clip))
        logError(fmt::format("Sound [{}] not found!", name));
    return clip;
}

} // namespace qtx
