#pragma once

#include "engine/core/object.hpp"

namespace engine {
class Light;
}

namespace game {

/// Cycles the colour of the light on its object, by ramping one channel at a time. Channels run from 0 to 255.
class neonRainbow final : public engine::Component {
public:
    enum class rgb { r, g, b };

    bool useRainbow = false;
    float speed = 255; ///< Of a ramp, a second.
    float min = 0;     ///< Where a falling ramp ends; it may overshoot by one frame's change.
    float max = 255;   ///< Where a rising one does.
    /// The channel of each step, and whether it rises. These go once round the colour wheel.
    std::vector<rgb> cols{rgb::r, rgb::b, rgb::g, rgb::r, rgb::b, rgb::g};
    std::vector<bool> up{false, true, false, true, false, true};
    float r = 255;
    float g = 255;
    float b = 0;

private:
    void onStart() override;
    void onUpdate() override;

    float& rampingChannel();

    engine::Ref<engine::Light> l;
    std::size_t cur = 0; ///< The step.
    float curv = 0;      ///< The value of its channel.
};

} // namespace game
