#include "game/state/gameplay_scene_entry_point.hpp"

#include "game/menus/loading_screen.hpp"
#include "game/state/game_context.hpp"

namespace game {

void GameplaySceneEntryPoint::onCreate() {
    GameContext::Instance->PlayerProgress().FirstSessionEventsData.IsFirstSessionReached = true;
    _gameplayUiPrefab.instantiate();
}

void GameplaySceneEntryPoint::onStart() {
    // The boot leaves the screen covered for whichever scene comes first.
    LoadingScreen::ShowLoadScreen(false);
}

} // namespace game
