#pragma once

#include "engine/core/prefab.hpp"
#include "framework/localization/ui/language_names.hpp"

namespace engine {
class SpriteImage;
class Text;
struct Sprite;
} // namespace engine

namespace qtx {

/// Shows the current language's flag in the image on its object, and can make a toggle for each flag.
class LangButton : public engine::Component {
public:
    using Language = Languages::Language;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    std::vector<SpritePtr> lang_array; ///< Each is named after its language, in any case; of two, the later counts.
    // These are optional.
    engine::Ref<engine::Object> parentSettings; ///< The whole setting, hidden if there is nothing to choose from.
    engine::Ref<engine::Transform> toggles_parrent;
    engine::Prefab toggle_prefab;
    engine::Ref<engine::Text> language_text;

    /// Replaces the children of `toggles_parrent`.
    void SpawnToggles();
    void ParseIcons();
    /// Null, and an error, if there is none.
    SpritePtr GetLangSprite(Language lang) const;
    void SetSprite(Language lang);
    static std::string GetLangText(Language lang) { return settingCaptionOf(lang); }
    engine::SpriteImage& GetButtonImage() const;

private:
    struct Icon {
        Language lang;
        std::size_t index; ///< Into `lang_array`.
    };

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void spawnToggle(Language lang);

    std::vector<Icon> lang_icons; ///< In the order the languages first appear.
};

} // namespace qtx
