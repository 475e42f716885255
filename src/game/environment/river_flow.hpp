#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace game {

/// The water of a scene.
class riverFlow final : public engine::Component {
public:
    static inline engine::Ref<riverFlow> instance;

    bool inWater = false;       ///< The player's car is in it.
    bool camUnderWater = false; ///< The camera is below its surface.
    float waterHeight = 0;      ///< Of the surface near the car, in the world.
    int waterTypeN = 0;         ///< Of the water entered last: 0 river, 1 leak, 2 sea, 3 small water.
    std::vector<engine::Ref<engine::Collider>> waterColliders; ///< The volumes that the car is in.

    /// The car's body has entered one of its volumes.
    void enterWaterTrigger(engine::Collider& col, int type);
    /// The car's body has left one; out of the last, it is out of the water.
    void exitWaterTrigger(engine::Collider& col);

private:
    void onCreate() override { instance = this; }
};

} // namespace game
