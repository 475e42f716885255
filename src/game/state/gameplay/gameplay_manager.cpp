#include "game/state/gameplay/gameplay_manager.hpp"

#include "engine/audio/listener.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/state/game_context.hpp"

namespace game {

carsData& gameplayManager::carsData() const {
    return *GameContext::Instance->CarsData;
}

int gameplayManager::ScenarioLevelIndex() const {
    return GameContext::Instance->SessionData.ScenarioArgs->LevelIndex;
}

void gameplayManager::reverbZoneOn() {
    reverb->setEnabled(true);
}

void gameplayManager::reverbZoneOff() {
    reverb->setEnabled(false);
}

void gameplayManager::onCreate() {
    instance = this;
}

} // namespace game
