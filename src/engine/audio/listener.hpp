#pragma once

#include "engine/core/component.hpp"

namespace engine {

/// The ears. The one enabled last is used; without any, every sound is heard as if from close by.
class AudioListener final : public Component {
    int priority() const override { return enginePriority; }
    void onEnable() override;
    void onDisable() override;
};

/// How the surroundings echo. The defaults are the open air.
struct Reverb {
    float decayTime = 0.9f;  ///< Seconds.
    float delay = 0.05f;     ///< Seconds to the first reflection, at most 0.3.
    float brightness = 0.3f; ///< 0..1: gain of the echo's high frequencies.
    float level = 0.6f;      ///< 0..1.

    static Reverb tunnel() { return {.decayTime = 2.6f, .delay = 0.02f, .brightness = 0.6f, .level = 1}; }

    bool operator==(const Reverb&) const = default;
};

/// Changes the echo while it is enabled and the listener is near. Of several, the one the listener is deepest in
/// counts.
class ReverbZone final : public Component {
public:
    Reverb reverb = Reverb::tunnel();
    float innerRadius = 10; ///< Metres within which it has its full effect; may be infinite.
    float outerRadius = 15; ///< Metres beyond which it has none.

    /// 0..1.
    float weightAt(const Transform* listener) const;

private:
    int priority() const override { return enginePriority; }
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
