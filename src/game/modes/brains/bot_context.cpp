/*
 * Keeps a bot's target on the player's car, taking the one present at the start and then following
 * OnChangeCar while enabled.
 */
#include "game/modes/brains/bot_context.hpp"

#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void BotContext::onEnable() {
    gameplayManager::OnChangeCar.add(this, &BotContext::changeCar);
}

void BotContext::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &BotContext::changeCar);
}

void BotContext::onStart() {
    // A car chosen before this component subscribed brings no event to it, so it is read here
    // once.
    if (gameplayManager::instance && gameplayManager::instance->car)
        SetTargetCar(gameplayManager::instance->car->transform());
}

void BotContext::changeCar(QVL_CarControllerV3& car) {
    SetTargetCar(car.transform());
}

} // namespace game
