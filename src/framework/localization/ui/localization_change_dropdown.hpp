#pragma once

#include "engine/core/component.hpp"
#include "framework/localization/language.hpp"

namespace engine {
class Dropdown;
class Text;
} // namespace engine

namespace qtx {

/// Lets the player pick one of the available languages, each listed under its own name for itself.
class LocalizationChangeDropdown : public engine::Component {
public:
    engine::Ref<engine::Dropdown> _dropdown;
    engine::Ref<engine::Text> _currentLanguage; ///< Reads, for example, "Language: English".

    void InitializeDropdown();
    /// By the language's English name.
    static std::string GetNativeLanguageName(std::string_view name);
    void UpdateLanguageDisplay(Languages::Language lang);
    void OnDropdownValueChanged(int index);

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    std::vector<Languages::Language> _availableLanguages;
};

} // namespace qtx
