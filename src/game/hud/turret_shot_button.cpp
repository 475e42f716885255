#include "game/hud/turret_shot_button.hpp"

#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/tank/turret.hpp"

namespace game {

using namespace engine;

void TurretShotButtton::onCreate() {
    if (!_isInitialized && _shotButton) {
        _shotButton->clicked.add(this, &TurretShotButtton::fire);
        _isInitialized = true;
    }
}

void TurretShotButtton::onDestroy() {
    if (_shotButton)
        _shotButton->clicked.remove(this, &TurretShotButtton::fire);
}

void TurretShotButtton::Initialize(gameplayManager& hub) {
    onCreate();
    QVL_CarControllerV3* car = hub.car ? &*hub.car : nullptr;
    if (!car && gameplayManager::instance && gameplayManager::instance->car)
        car = &*gameplayManager::instance->car;
    bindCar(car);
}

void TurretShotButtton::onStart() {
    if (!_turretShot && gameplayManager::instance)
        bindCar(gameplayManager::instance->car ? &*gameplayManager::instance->car : nullptr);
    else
        RefreshState();
}

void TurretShotButtton::onEnable() {
    gameplayManager::OnChangeCar.add(this, &TurretShotButtton::onChangeCar);
    // The car may have changed while it was hidden, as it is during the car selection.
    if (gameplayManager::instance)
        bindCar(gameplayManager::instance->car ? &*gameplayManager::instance->car : nullptr);
    else
        RefreshState();
}

void TurretShotButtton::onDisable() {
    gameplayManager::OnChangeCar.remove(this, &TurretShotButtton::onChangeCar);
}

void TurretShotButtton::bindCar(QVL_CarControllerV3* car) {
    TurretShot* gun = car ? car->object().get<TurretShot>() : nullptr;
    _turretShot = gun ? Ref<TurretShot>(*gun) : Ref<TurretShot>();
    RefreshState();
}

void TurretShotButtton::RefreshState() {
    if (_shotButton)
        _shotButton->object().setActive(hasGun());
    if (_shotImage)
        _shotImage->setColor(hasGun() && !_turretShot->culdown() ? _enabledColor : _disabledColor);
}

void TurretShotButtton::fire() {
    if (!_turretShot)
        return;
    _turretShot->Shot();
    RefreshState();
}

} // namespace game
