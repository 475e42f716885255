/*
 * Creates the HUD together with the gameplay scene, binds it to the scene's managers, and takes
 * the loading screen away once the scene starts.
 */
#include "game/state/gameplay_scene_entry_point.hpp"

#include "game/hud/features/fun_staff_manager.hpp"
#include "game/hud/gameplay_ui_holder.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

void GameplaySceneEntryPoint::onCreate() {
    GameContext::Instance->PlayerProgress().FirstSessionEventsData.IsFirstSessionReached = true;
    engine::Object& hud = _gameplayUiPrefab.instantiate();
    if (_featureFunStaffManager)
        _featureFunStaffManager->Initialize();
    // Binding comes last, since it needs the HUD instance and follows the staff manager's own
    // Initialize.
    if (_gameplayManager)
        hud.require<GameplayUiHolder>().Initialize(*_featureFunStaffManager, *_gameplayManager);
}

void GameplaySceneEntryPoint::onStart() {
    // The boot leaves the screen covered for whichever scene comes first.
    LoadingScreen::ShowLoadScreen(false);
}

} // namespace game
