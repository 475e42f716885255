#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/state/session_data.hpp"

namespace game {

/// A place to start at, in the main menu's list of locations.
class UISpawnPoint : public engine::Component, public engine::ClickHandler {
public:
    std::shared_ptr<const FreeroamData> _data;
    qtx::Scenes _scene = qtx::Scenes::None;
    SpawnPoint _spawnPoint = SpawnPoint::None;

    void LoadSlotClick();

private:
    void onPointerClick(const engine::PointerEvent&) override { LoadSlotClick(); }
};

} // namespace game
