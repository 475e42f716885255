#pragma once

#include "engine/core/object.hpp"
#include "engine/math/color.hpp"

namespace engine {

/// Shines along its object's z axis while it runs. Of several suns only the brightest counts; the sky shows it.
class Light final : public Component {
public:
    enum class Type { Sun, Point, Spot };

    Type type;
    Color color = Color::white;
    float intensity = 1;               ///< 1 is daylight; a lamp gives that much close by and fades to 0 at its range.
    float range = 10;                  ///< Metres; not for a sun.
    float spotAngle = 45;              ///< Degrees across the cone.
    bool castsShadows = true;          ///< Only a sun can.
    float shadowStrength = 1;          ///< 0..1.
    LayerMask cullingMask = allLayers; ///< The layers that a point or spot light shines on.

    explicit Light(Type type = Type::Point) : type(type) {}

    /// The brightest running sun, or null.
    static Light* sun();

private:
    int priority() const override { return enginePriority; }
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
