/*
 * Listeners and zones add themselves to the mixer's lists as raw pointers while enabled, and a
 * zone works out how strongly it counts at the listener.
 */
#include "engine/audio/listener.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/core/transform.hpp"

namespace engine {

void AudioListener::onEnable() {
    engineSystem<Mixer>().listeners.push_back(this);
}

void AudioListener::onDisable() {
    std::erase(engineSystem<Mixer>().listeners, this);
}

float ReverbZone::weightAt(const Transform* listener) const {
    const float gap = listener ? distance(listener->position(), transform().position()) : 0;
    // The inner radius is tested first, so an infinite one gives 1. With radii 10 and 15, a gap of
    // 12 gives 0.6.
    return gap <= innerRadius ? 1 : gap >= outerRadius ? 0 : inverseLerp(outerRadius, innerRadius, gap);
}

void ReverbZone::onEnable() {
    engineSystem<Mixer>().zones.push_back(this);
}

void ReverbZone::onDisable() {
    std::erase(engineSystem<Mixer>().zones, this);
}

} // namespace engine
