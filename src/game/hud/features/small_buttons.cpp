/*
 * Small HUD components that pass a press on to the gameplay hub or its car, or set one property of
 * an overlay or a text.
 */
#include "game/hud/features/small_buttons.hpp"

#include "engine/render/renderer.hpp"
#include "engine/ui/text/text.hpp"
#include "game/services/game_analytics.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

void clickEngine::click() {
    gameplayManager::instance->car->KillOrStartEngine();
    // Counts presses and isn't read from the car: it starts true, so the first press reports
    // "off".
    toogle = !toogle;
    GameAnalytics::SendFunctionEvent("engine", toogle ? "on" : "off");
}

void clickPause::click() {
    gameplayManager::instance->clickPause();
}

void droneBtn::click() {
    gameplayManager::instance->openDrone();
}

void overlayCinematic::show() {
    overlay->setEnabled(true);
}

void overlayCinematic::hide() {
    overlay->setEnabled(false);
}

void scoreAdd::SetValue(std::string value) {
    text->setText(std::move(value));
}

} // namespace game
