#include "game/state/gameplay_scene_entry_point.hpp"

#include "game/state/game_context.hpp"

namespace game {

void GameplaySceneEntryPoint::onCreate() {
    GameContext::Instance->PlayerProgress().FirstSessionEventsData.IsFirstSessionReached = true;
    _gameplayUiPrefab.instantiate();
}

} // namespace game
