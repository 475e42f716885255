#pragma once

#include "engine/core/component.hpp"
#include "framework/localization/language.hpp"

namespace qtx {

/// Keeps the text on its object in the current language.
class LanguageTextKey : public engine::Component {
public:
    std::string text_key;
    std::string defaultValue; ///< Shown where the key is missing; if empty, the text that the object came with.

    explicit LanguageTextKey(std::string text_key = {}) : text_key(std::move(text_key)) {}

private:
    void onEnable() override;
    void onDisable() override;
    void refresh(Languages::Language = {});
};

} // namespace qtx
