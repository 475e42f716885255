/*
 * Keeps the fire button in step with the car's gun: binding looks the gun up on the car's object,
 * a click fires it, and both then redraw the button from the gun's present state.
 */
#include "game/hud/turret_shot_button.hpp"

#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/tank/turret.hpp"

namespace game {

using namespace engine;

void TurretShotButtton::bindCar(QVL_CarControllerV3* car) {
    TurretShot* gun = car ? car->object().get<TurretShot>() : nullptr;
    _turretShot = gun ? Ref<TurretShot>(*gun) : Ref<TurretShot>();
    RefreshState();
}

void TurretShotButtton::RefreshState() {
    if (_shotButton)
        _shotButton->object().setActive(hasGun());
    // The gun is tested first, so an empty reference is not followed.
    if (_shotImage)
        _shotImage->setColor(hasGun() && !_turretShot->culdown() ? _enabledColor : _disabledColor);
}

void TurretShotButtton::click() {
    if (!_turretShot)
        return;
    _turretShot->Shot();
    RefreshState();
}

} // namespace game
