#pragma once

#include "engine/ui/pointer_event.hpp"
#include "framework/localization/language.hpp"

namespace qtx {

/// Makes the toggle on its object switch to a language, and hides the object if that is not available.
class LangToggle : public engine::Component {
public:
    Languages::Language lang = Languages::Language::None; ///< Needed before it is created.

    void OnValueChanged(bool enabled);

private:
    void onCreate() override;
};

/// Notes in the preferences which `LangToggle` was clicked last.
class LanguageController : public engine::Component, public engine::ClickHandler {
public:
    static constexpr std::string_view _keyCurrLang = "CurrentLanguageCustom";

    void OnChangeLanguage();

private:
    void onPointerClick(const engine::PointerEvent&) override { OnChangeLanguage(); }
};

} // namespace qtx
