#pragma once

#include "engine/core/component.hpp"

namespace game {

/// The water of a scene.
class riverFlow final : public engine::Component {
public:
    static inline engine::Ref<riverFlow> instance;

    bool inWater = false;       ///< The player's car is in it.
    bool camUnderWater = false; ///< The camera is below its surface.
    float waterHeight = 0;      ///< Of the surface near the car, in the world.

private:
    void onCreate() override { instance = this; }
};

} // namespace game
