#include "game/hud/fly_button.hpp"

#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/flying/flying_car.hpp"

namespace game {

using namespace engine;

void FlyButton::subscribeClick() {
    if (_isInitialized || !_flyButton)
        return;
    _flyButton->clicked.add(this, &FlyButton::click);
    _isInitialized = true;
}

void FlyButton::onCreate() {
    subscribeClick();
}

void FlyButton::onDestroy() {
    if (_flyButton && _isInitialized)
        _flyButton->clicked.remove(this, &FlyButton::click);
}

void FlyButton::Initialize(gameplayManager& hub) {
    subscribeClick();
    QVL_CarControllerV3* car = hub.car ? &*hub.car : nullptr;
    if (!car && gameplayManager::instance && gameplayManager::instance->car)
        car = &*gameplayManager::instance->car;
    UpdateCurrentCar(car);
}

void FlyButton::onStart() {
    if (!_flyingCar && gameplayManager::instance)
        UpdateCurrentCar(gameplayManager::instance->car ? &*gameplayManager::instance->car : nullptr);
    else
        RefreshState();
}

void FlyButton::onEnable() {
    gameplayManager::OnChangeCar.add(this, &FlyButton::onChangeCar);
    // The car may have changed while it was hidden, as it is during the car selection.
    if (gameplayManager::instance)
        UpdateCurrentCar(gameplayManager::instance->car ? &*gameplayManager::instance->car : nullptr);
    else
        RefreshState();
}

void FlyButton::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &FlyButton::onChangeCar);
}

void FlyButton::UpdateCurrentCar(QVL_CarControllerV3* car) {
    FlyingCar* flying = car ? car->object().get<FlyingCar>() : nullptr;
    _flyingCar = flying ? Ref<FlyingCar>(*flying) : Ref<FlyingCar>();
    RefreshState();
}

void FlyButton::RefreshState() {
    if (_flyButton)
        _flyButton->object().setActive(static_cast<bool>(_flyingCar));
    if (_flyImage)
        _flyImage->setColor(_flyingCar && _flyingCar->FlightEnabled() ? _enabledColor : _disabledColor);
}

void FlyButton::click() {
    if (!_flyingCar)
        return;
    _flyingCar->SetFlightEnabled(!_flyingCar->FlightEnabled());
    RefreshState();
}

} // namespace game
