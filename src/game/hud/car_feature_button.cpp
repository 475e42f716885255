/*
 * Connects a HUD button to its click and to the car it serves. The click is subscribed once, at
 * creation or in Initialize(), and the car is bound again when the button is enabled with a hub
 * present and, while enabled, at each car change. What binding, refreshing and clicking do is left
 * to the derived class.
 */
#include "game/hud/car_feature_button.hpp"

#include "engine/ui/controls/button.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

QVL_CarControllerV3* CarFeatureButton::hubCar() {
    const gameplayManager* hub = gameplayManager::instance ? &*gameplayManager::instance : nullptr;
    return hub && hub->car ? &*hub->car : nullptr;
}

void CarFeatureButton::subscribeClick() {
    // The button may still be missing at creation, so Initialize() tries again; the flag keeps a
    // second call from doubling the click.
    if (_isInitialized || !clickable())
        return;
    clickable()->clicked.add(this, &CarFeatureButton::onClick);
    _isInitialized = true;
}

void CarFeatureButton::onCreate() {
    subscribeClick();
}

void CarFeatureButton::onDestroy() {
    if (_isInitialized && clickable())
        clickable()->clicked.remove(this, &CarFeatureButton::onClick);
}

void CarFeatureButton::Initialize(gameplayManager& hub) {
    subscribeClick();
    bindCar(hub.car ? &*hub.car : hubCar());
}

void CarFeatureButton::onStart() {
    if (!isBound() && gameplayManager::instance)
        bindCar(hubCar());
    else
        refresh();
}

void CarFeatureButton::onEnable() {
    gameplayManager::OnChangeCar.add(this, &CarFeatureButton::onChangeCar);
    // The car may have changed while it was hidden, as it is during the car selection.
    if (gameplayManager::instance)
        bindCar(hubCar());
    else
        refresh();
}

void CarFeatureButton::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &CarFeatureButton::onChangeCar);
}

} // namespace game
