#pragma once

#include "engine/core/component.hpp"
#include "engine/math/color.hpp"
#include "engine/render/quality.hpp"

namespace engine {

class Light;
class Texture;

/// The sky also gives the ambient light and what shiny things mirror. Its sun is the brightest sun `Light`.
struct Sky {
    Color zenith = Color::hex(0x2675CE);
    Color horizon = Color::hex(0xC2DAF0);
    Color ground = Color::hex(0x6B675C); ///< The land, as seen in reflections and as light from below.
    float sunSize = 1.1f;                ///< Degrees across the disc; 0 for none.
    float sunGlow = 0.35f;               ///< How much the haze round the sun shines, 0..2.
    float cloudCover = 0.42f;            ///< 0 is clear, 1 overcast.
    Color cloudLight = Color::white;
    Color cloudShade = Color::hex(0xAEBCD2);
    float cloudSpeed = 1; ///< 1 is a light breeze.
    float stars = 0;      ///< Brightness, 0..1.

    bool operator==(const Sky&) const = default;
};

/// Fades distant things into the sky. It always closes before a camera's far clip, so that nothing is seen to end.
struct Fog {
    bool enabled = true;
    float start = 40;           ///< Metres.
    float end = 900;            ///< Metres at which nothing shows through.
    std::optional<Color> color; ///< That of the sky's horizon, unless set.

    bool operator==(const Fog&) const = default;
};

/// The light and air of a scene. The defaults are a fair day.
struct Environment {
    Sky sky;
    Fog fog;
    float ambientIntensity = 1;        ///< Scales the light from the sky, or from `ambientColor`.
    std::optional<Color> ambientColor; ///< Replaces the sky's light, as indoors.
    float reflectionIntensity = 1;
    /// Mirrored in place of the sky, as indoors: u runs clockwise round the horizon with +z in the middle, v from
    /// straight down to straight up. It is read when assigned, and white in it shines like a lamp.
    std::shared_ptr<Texture> panorama;
    float exposure = 1; ///< Scales all light before tone mapping.

    /// That of the `SceneEnvironment` enabled last; without one, a default that lasts the run.
    static Environment& current();

    bool operator==(const Environment&) const = default;
};

/// Gives a scene its environment for as long as it runs.
class SceneEnvironment final : public Component {
public:
    Environment settings;

    explicit SceneEnvironment(Environment settings = {}) : settings(std::move(settings)) {}

private:
    int priority() const override { return enginePriority; }
    void onEnable() override;
    void onDisable() override;
};

enum class Daylight { Day, Dusk, Night, Overcast };

/// Gives the object a `SceneEnvironment` and a sun (by night, the moon) that suit each other, and turns it so that the
/// light comes from `bearing`, in degrees clockwise from +z. Both are there to be adjusted.
SceneEnvironment& addDaylight(Object& object, Daylight daylight = Daylight::Day, float bearing = 140);

} // namespace engine
