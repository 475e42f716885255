/*
 * Compares the straight distance to the car with `reach` at each update and switches `shown` only
 * on a change; having no car counts as out of reach.
 */
#include "game/hud/shown_near_car.hpp"

#include "engine/core/transform.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void ShownNearCar::onUpdate() {
    if (!shown)
        return;
    const QVL_CarControllerV3* car = gameplayManager::instance ? gameplayManager::instance->car.get() : nullptr;
    const bool near = car && distance(car->transform().position(), transform().position()) <= reach;
    if (shown->isActive() != near)
        shown->setActive(near);
}

} // namespace game
