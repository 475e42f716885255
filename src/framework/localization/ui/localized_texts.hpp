#pragma once

#include "engine/core/component.hpp"
#include "framework/localization/language.hpp"

namespace engine {
class Dropdown;
class Text;
} // namespace engine

namespace qtx {

/// Reads its texts when it is enabled, and again at each change of language while it is.
class LanguageFollower : public engine::Component {
public:
    /// The language is ignored: the texts come from the table that is loaded.
    virtual void Refresh(Languages::Language lang = {}) = 0;

protected:
    void onEnable() override;

private:
    void onDisable() override;
};

/// For the text in the world on its object. It shows "####" while there is no table.
class LocalizedTextMesh : public LanguageFollower {
public:
    std::string key; ///< Empty leaves the text alone.

    explicit LocalizedTextMesh(std::string key = {}) : key(std::move(key)) {}
    void Refresh(Languages::Language = {}) override;

private:
    void onStart() override { Refresh(); }
};

/// For the label on its object, which keeps the text it came with while there is no table: the one to use for what is
/// on show during start-up.
class LocalizedTextMeshPro : public LanguageFollower {
public:
    std::string key; ///< Empty leaves the text alone.

    explicit LocalizedTextMeshPro(std::string key = {}) : key(std::move(key)) {}
    void Refresh(Languages::Language = {}) override;

private:
    void onStart() override { Refresh(); }
};

/// The same for a translated text within a fixed one.
class LocalizedFormatTextMeshPro : public LanguageFollower {
public:
    std::string _prefix;         ///< A backslash and an n in it make a line break.
    std::string _format = "{0}"; ///< Follows the prefix; "{0}" is the key's text.
    std::string _key;
    engine::Ref<engine::Text> _textMeshPro;

    void Refresh(Languages::Language = {}) override;

private:
    void onStart() override { Refresh(); }
};

/// Fills a dropdown with translated options. Each refresh goes back, silently, to the option that was selected when
/// this was last enabled.
class DropdownLocalization : public LanguageFollower {
public:
    engine::Ref<engine::Dropdown> dropdown;
    std::vector<std::string> optionsKey;

    void Refresh(Languages::Language = {}) override;

private:
    void onEnable() override;

    int value = 0;
};

/// Tells, each time it is enabled, whether a language table has arrived.
class IsLocalizationReadyOnEnableComponent : public engine::Component {
public:
    engine::Event<> _onNotReady;
    engine::Event<> _onReady;

private:
    void onEnable() override;
};

} // namespace qtx
