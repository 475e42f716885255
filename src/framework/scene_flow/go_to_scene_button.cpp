/*
 * Turns a click into a scene switch, resetting the game mode first if asked, and prefers
 * safeTarget to the enum's name.
 */
#include "framework/scene_flow/go_to_scene_button.hpp"

#include "framework/analytics/analytics_manager.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"

namespace qtx {

void GoToSceneButton::Click(const engine::PointerEvent&) {
    if (resetGameMode)
        AnalyticsManager::game_mode = 0;
    SceneLoaderBase::SwitchToScene(safeTarget.empty() ? engine::nameOf(target) : safeTarget);
}

} // namespace qtx
