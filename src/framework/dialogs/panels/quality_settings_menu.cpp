/*
 * Shows the chosen quality level as a name and a bar, with every change passing through SetLevel.
 * A stored level that differs from the current one is applied on creation, before onEnable reads
 * the level back; later choices touch only the display and the preference until onDisable.
 */
#include "framework/dialogs/panels/quality_settings_menu.hpp"

#include "engine/platform/preferences.hpp"
#include "engine/render/quality.hpp"
#include "engine/ui/text/text.hpp"

namespace qtx {

using namespace engine;

namespace {

constexpr int levelCount = Quality::levelNames.size() - 1; // The steps from the lowest level to the highest.

} // namespace

void QualitySettingsMenu::onCreate() {
    if (const int stored = Preferences::getInt(settingLevelPref, Quality::level()); stored != Quality::level())
        Quality::setLevel(stored);
    increaseLevel->OnClick({this, &QualitySettingsMenu::IncreaseLevel});
    decreaseLevel->OnClick({this, &QualitySettingsMenu::DecreseLevel});
}

void QualitySettingsMenu::onEnable() {
    SetLevel(Quality::level());
}

void QualitySettingsMenu::onDisable() {
    Quality::setLevel(targetLevel_);
}

void QualitySettingsMenu::SetLevel(int level) {
    targetLevel_ = std::clamp(level, 0, levelCount);
    // With six level names `levelCount` would be 5, and level 2 would fill 0.4 of the bar; without
    // the cast the integer division would give 0.
    fillProgress->setAnchorMax({static_cast<float>(targetLevel_) / levelCount, 1});
    levelName->setText(GetLevelName(targetLevel_));
    Preferences::setInt(settingLevelPref, targetLevel_);
}

std::string QualitySettingsMenu::GetLevelName(int level) const {
    return std::string(Quality::levelNames.at(level));
}

} // namespace qtx
