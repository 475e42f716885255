#include "content/collision_layers.hpp"

#include "engine/physics/physics.hpp"
#include "game/layers.hpp"

namespace content {

using namespace engine;
namespace layers = game::layers;

void registerCollisionLayers() {
    constexpr int layerCount = std::numeric_limits<LayerMask>::digits;
    const auto isOfCar = [](int layer) { return (layers::playerCar & layerMask(layer)) != 0; };

    // The car's colliders lie inside one another: if any two of them met, it would throw itself into the air.
    for (int a = 0; a < layerCount; ++a)
        for (int b = a; b < layerCount; ++b)
            if ((isOfCar(a) && isOfCar(b)) || a == layers::paintMask || b == layers::paintMask)
                Physics::setLayersCollide(a, b, false);
    Physics::setLayersCollide(layers::looseWheel, layers::looseWheel, true);
    for (int layer = 0; layer < layerCount; ++layer)
        if (isOfCar(layer) && layer != layers::looseWheel)
            Physics::setLayersCollide(layers::debris, layer, false);
}

} // namespace content
