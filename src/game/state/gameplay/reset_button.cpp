#include "game/state/gameplay/reset_button.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/controls/button.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

using namespace engine;

void resetButton::onCreate() {
    instance = this;
    if (auto* button = object().get<Button>())
        button->clicked.add(this, [this] { reset(InterstitialSource::respawn_click, false); });
}

void resetButton::reset(InterstitialSource, bool fromCollisionManager) {
    if (GameContext::Instance->SessionData.IsScenarioLevelCompleted || !_isInteractive)
        return;
    Repair(nullptr);
    if (!fromCollisionManager)
        OnResetCar.raise();
}

void resetButton::Repair(Transform*) {
    gameplayManager::instance->reverbZoneOff();
    OnResetCarDelayEvent.raise();
}

} // namespace game
