#pragma once

#include "framework/dialogs/buttons/pointer_click_handler.hpp"

namespace engine {
class Text;
}

namespace qtx {

/// Steps through the quality levels. The choice is stored at once and takes effect when the menu is disabled.
class QualitySettingsMenu : public engine::Component {
public:
    static constexpr std::string_view settingLevelPref = "QualitySettingsLevel";

    engine::Ref<engine::Text> levelName;
    engine::Ref<engine::RectTransform> fillProgress; ///< Its right anchor follows the level.
    engine::Ref<PointerClickHandler> increaseLevel;
    engine::Ref<PointerClickHandler> decreaseLevel;

    int targetLevel() const { return targetLevel_; }
    /// Clamps the level.
    void SetLevel(int level);
    void IncreaseLevel(const engine::PointerEvent&) { SetLevel(targetLevel_ + 1); }
    void DecreseLevel(const engine::PointerEvent&) { SetLevel(targetLevel_ - 1); }

protected:
    virtual std::string GetLevelName(int level) const;

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    int targetLevel_ = 0;
};

} // namespace qtx
