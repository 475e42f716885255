/*
 * Matches flag sprites to languages by name and shows the one for the current language, following
 * changes while the component is enabled. ParseIcons builds the index that GetLangSprite searches,
 * so it must run again whenever `lang_array` changes. SpawnToggles uses the same index to create
 * one toggle per language.
 */
#include "framework/localization/ui/lang_button.hpp"

#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/languages.hpp"
#include "framework/localization/ui/lang_toggle.hpp"
#include "framework/services/qtx_debug.hpp"
#include "framework/utils/enum_utils.hpp"

namespace qtx {

using namespace engine;

void LangButton::onCreate() {
    if (Languages::available_languages().size() <= 1 && parentSettings)
        parentSettings->setActive(false);
    ParseIcons();
}

// Changes made while the component was disabled were not heard, so the current language is read
// afresh before subscribing.
void LangButton::onEnable() {
    SetSprite(Languages::GetLanguage());
    Languages::OnLangChange.add(this, &LangButton::SetSprite);
}

void LangButton::onDisable() {
    Languages::OnLangChange.remove(this, &LangButton::SetSprite);
}

// For sprites named English, null, French, English, the result is English with index 3 and then
// French with index 2: the later duplicate replaces the index but keeps the first one's place.
// That place sets the order of the toggles.
void LangButton::ParseIcons() {
    lang_icons.clear();
    for (std::size_t index = 0; index < lang_array.size(); ++index) {
        if (!lang_array[index])
            continue;
        const std::string& name = lang_array[index]->name;
        const Language lang = Utils::ToEnum(name, Language::None);
        if (lang == Language::None)
            QTXDebugExtensions::Error(QTXDebug::Localization, "Icon Key should be language name, but is: " + name);
        else if (const auto known = std::ranges::find(lang_icons, lang, &Icon::lang); known != lang_icons.end())
            known->index = index;
        else
            lang_icons.push_back({lang, index});
    }
}

LangButton::SpritePtr LangButton::GetLangSprite(Language lang) const {
    if (const auto icon = std::ranges::find(lang_icons, lang, &Icon::lang); icon != lang_icons.end())
        return lang_array.at(icon->index);
    QTXDebugExtensions::Error(QTXDebug::Localization, "Language icon not found for name: " + nameOf(lang));
    return nullptr;
}

// Without a sprite the image keeps its previous flag, while the caption still changes.
void LangButton::SetSprite(Language lang) {
    if (SpritePtr sprite = GetLangSprite(lang))
        GetButtonImage().setSprite(std::move(sprite));
    if (language_text)
        language_text->setText(GetLangText(lang));
}

SpriteImage& LangButton::GetButtonImage() const {
    return object().require<SpriteImage>();
}

void LangButton::SpawnToggles() {
    if (!toggles_parrent || !toggle_prefab)
        return;
    // Covers a call that comes before onCreate has built the index.
    if (lang_icons.empty())
        ParseIcons();
    // Counts down so that the remaining indices stay valid even if a destroyed child leaves the
    // list at once.
    for (int index = toggles_parrent->childCount() - 1; index >= 0; --index)
        toggles_parrent->child(index).object().destroy();
    // A `LangToggle` that is created before it has its language hides itself.
    assemble([this] {
        for (const Icon& icon : lang_icons)
            spawnToggle(icon.lang);
    });
}

void LangButton::spawnToggle(Language lang) {
    Object& copy = toggle_prefab.instantiate(&*toggles_parrent);
    copy.name = nameOf(lang);
    copy.transform().setLocalScale(Vec3(1));
    Toggle* toggle = copy.get<Toggle>();
    if (!toggle)
        return;
    // The toggle's graphic may be missing or of another type; the cast then gives null and the
    // flag is skipped.
    if (auto* flag = dynamic_cast<SpriteImage*>(toggle->targetGraphic.get()))
        flag->setSprite(GetLangSprite(lang));
    if (auto* langToggle = copy.get<LangToggle>())
        langToggle->lang = lang;
    // The group is optional. With one on the parent, the toggles join it.
    if (auto* group = toggles_parrent->object().get<ToggleGroup>())
        toggle->setGroup(group);
}

} // namespace qtx
