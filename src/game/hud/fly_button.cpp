/*
 * Ties the flight button to the flying component of the current car, if it has one; both a change
 * of car and a press end in RefreshState, which redraws the button from the component's own state.
 */
#include "game/hud/fly_button.hpp"

#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/graphic.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/flying/flying_car.hpp"

namespace game {

using namespace engine;

void FlyButton::bindCar(QVL_CarControllerV3* car) {
    FlyingCar* flying = car ? car->object().get<FlyingCar>() : nullptr;
    _flyingCar = flying ? Ref<FlyingCar>(*flying) : Ref<FlyingCar>();
    RefreshState();
}

void FlyButton::RefreshState() {
    if (_flyButton)
        _flyButton->object().setActive(isBound());
    // No flying component counts as disabled.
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
