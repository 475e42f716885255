/*
 * Moves one channel per frame towards the end of its ramp, then goes on to the next step, and
 * writes the colour to the light.
 */
#include "game/damage/appearance/neon_rainbow.hpp"

#include "engine/core/time.hpp"
#include "engine/render/light.hpp"

namespace game {

using namespace engine;

void neonRainbow::onStart() {
    curv = r;
    l = object().require<Light>();
}

float& neonRainbow::rampingChannel() {
    const rgb channel = cols.at(cur);
    return channel == rgb::r ? r : channel == rgb::g ? g : b;
}

void neonRainbow::onUpdate() {
    if (!useRainbow)
        return;
    if (const bool rising = up.at(cur); rising ? curv < max : curv > min) {
        curv += (rising ? speed : -speed) * Time::delta();
        rampingChannel() = curv;
    } else {
        // This frame changes no channel. The next ramp starts from its channel's present value, so
        // the colour does not jump.
        cur = (cur + 1) % cols.size();
        curv = rampingChannel();
    }
    constexpr float fullChannel = 255;
    l->color = {r / fullChannel, g / fullChannel, b / fullChannel};
}

} // namespace game
