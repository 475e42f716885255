#include "game/environment/river_flow.hpp"

#include "engine/physics/collider.hpp"

#include <algorithm>

namespace game {

using namespace engine;

void riverFlow::enterWaterTrigger(Collider& col, int type) {
    if (std::ranges::find(waterColliders, Ref<Collider>(&col)) == waterColliders.end())
        waterColliders.emplace_back(&col);
    inWater = true;
    waterTypeN = type;
}

void riverFlow::exitWaterTrigger(Collider& col) {
    std::erase(waterColliders, Ref<Collider>(&col));
    if (waterColliders.empty())
        inWater = false;
}

} // namespace game
