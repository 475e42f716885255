/*
 * A click asks the menu to load the map, if both menu and data are set, and then notes the scene
 * and the spawn point in the session either way.
 */
#include "game/state/gameplay/ui_spawn_point.hpp"

#include "game/menus/menu_controller.hpp"
#include "game/state/game_context.hpp"

namespace game {

void UISpawnPoint::LoadSlotClick() {
    if (_menuController && _data)
        _menuController->clickLoadSlot(_data);
    SessionData& session = GameContext::Instance->SessionData;
    session.SelectedScene = _scene;
    session.SpawnPoint = _spawnPoint;
}

} // namespace game
