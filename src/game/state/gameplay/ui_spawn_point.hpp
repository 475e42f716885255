#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/state/session_data.hpp"

namespace game {

class menuController;

/// A place to start at, in the main menu's list of locations.
class UISpawnPoint : public engine::Component, public engine::ClickHandler {
public:
    engine::Ref<menuController> _menuController; ///< The menu that loads the map.
    std::shared_ptr<const FreeroamData> _data;
    qtx::Scenes _scene = qtx::Scenes::None;
    SpawnPoint _spawnPoint = SpawnPoint::None;

    void LoadSlotClick();

private:
    void onPointerClick(const engine::PointerEvent&) override { LoadSlotClick(); }
};

} // namespace game
