/*
 * Adds a coarse shadow to each cloth net under the car's parts, inactive ones included, skipping
 * those without a node controller.
 */
#include "content/cars/coarse_shadow.hpp"
#include "content/cars/player/player_car.hpp"
#include "game/softbody/net/simulate_cloth.hpp"

namespace content {

void addCoarseShadows(const PlayerCar& car) {
    for (game::SimulateCloth* net : car.parts.getAllInChildren<game::SimulateCloth>(engine::Inactive::Include))
        if (net->nodeController)
            addCoarseShadow(net->object(), *net->nodeController, net->controlPoints);
}

} // namespace content
