#pragma once

#include "engine/core/prefab.hpp"

namespace game {

/// Gives a gameplay scene its HUD.
class GameplaySceneEntryPoint : public engine::Component {
public:
    engine::Prefab _gameplayUiPrefab;

private:
    void onCreate() override;
    void onStart() override;
};

} // namespace game
