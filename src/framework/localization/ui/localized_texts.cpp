#include "framework/localization/ui/localized_texts.hpp"

#include "engine/render/effects/text_mesh.hpp"
#include "engine/text/format.hpp"
#include "engine/text/strings.hpp"
#include "engine/ui/controls/dropdown.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/localization_manager.hpp"

namespace qtx {

using namespace engine;
using Languages::Language;

namespace {

bool hasTable() {
    return LocalizationManager::loaded_text_lang() != Language::None;
}

} // namespace

void LanguageFollower::onEnable() {
    LocalizationManager::OnLanguageLoaded.add(this, &LanguageFollower::Refresh);
    Refresh();
}

void LanguageFollower::onDisable() {
    LocalizationManager::OnLanguageLoaded.remove(this, &LanguageFollower::Refresh);
}

void LocalizedTextMesh::Refresh(Language) {
    if (!key.empty())
        object().require<TextMesh>().setText(LocalizationManager::GetString(key));
}

void LocalizedTextMeshPro::Refresh(Language) {
    if (hasTable() && !key.empty())
        object().require<Text>().setText(LocalizationManager::GetString(key));
}

void LocalizedFormatTextMeshPro::Refresh(Language) {
    if (hasTable())
        _textMeshPro->setText(replaceAll(_prefix, "\\n", "\n") +
                              formatText(_format, LocalizationManager::GetString(_key)));
}

void DropdownLocalization::onEnable() {
    value = dropdown->value();
    LanguageFollower::onEnable();
}

void DropdownLocalization::Refresh(Language) {
    std::vector<std::string> options;
    for (const std::string& key : optionsKey)
        options.push_back(LocalizationManager::GetString(key));
    dropdown->setOptions(std::move(options));
    dropdown->setValueSilently(value);
}

void IsLocalizationReadyOnEnableComponent::onEnable() {
    (hasTable() ? _onReady : _onNotReady).raise();
}

} // namespace qtx
