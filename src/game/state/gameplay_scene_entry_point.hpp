#pragma once

#include "engine/core/prefab.hpp"

namespace game {

class funStaffManager;
class gameplayManager;

/// Gives a gameplay scene its HUD. Create it before the hub, which uses the HUD as it is created.
class GameplaySceneEntryPoint : public engine::Component {
public:
    engine::Ref<funStaffManager> _featureFunStaffManager;
    engine::Ref<gameplayManager> _gameplayManager; ///< Without one, the HUD is bound to nothing.
    engine::Prefab _gameplayUiPrefab;

private:
    void onCreate() override;
    void onStart() override;
};

} // namespace game
