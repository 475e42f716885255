#include "game/state/gameplay/ui_spawn_point.hpp"

#include "game/state/game_context.hpp"

namespace game {

void UISpawnPoint::LoadSlotClick() {
    SessionData& session = GameContext::Instance->SessionData;
    session.SelectedScene = _scene;
    session.SpawnPoint = _spawnPoint;
}

} // namespace game
