#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"

namespace engine {
class Graphic;
}

namespace game {

class CollisionManager;

/// A developer's button that switches the car's nodes between the usual collision and the light one.
class btnCollisionType final : public engine::Component {
public:
    engine::Ref<CollisionManager> manager;
    engine::Ref<engine::Graphic> img;
    engine::Color on;
    engine::Color off;

    void click();
};

} // namespace game
