/*
 * Chooses the sky, fog and light that rendering uses, and builds matching settings for a given
 * Daylight. Each enabled SceneEnvironment has a pointer to its own settings in the shared
 * RenderLists, and Environment::current reads the last of them, or the default if there are none.
 * addDaylight looks up a preset, turns the object, and adds a sun and a SceneEnvironment to it.
 */
#include "engine/render/environment.hpp"

#include "engine/render/light.hpp"
#include "engine/render/render_lists.hpp"

namespace engine {
namespace {

// lookOf fills these fields by position, so their order matters. Dusk ends in 1.1f and 13, which
// are the sun's intensity and elevation, and its shadowStrength stays 1; only Overcast gives a
// last value, 0.7f.
struct DaylightLook {
    Environment environment;
    Color sunColor;
    float sunIntensity = 1;
    float sunElevation = 0; ///< Degrees above the horizon.
    float shadowStrength = 1;
};

DaylightLook lookOf(Daylight daylight) {
    switch (daylight) {
    case Daylight::Dusk:
        return {{.sky = {.zenith = Color::hex(0x34498A),
                         .horizon = Color::hex(0xE3A487),
                         .ground = Color::hex(0x453A38),
                         .sunSize = 1.8f,
                         .sunGlow = 1.3f,
                         .cloudLight = Color::hex(0xFFC49A),
                         .cloudShade = Color::hex(0x6F6488)},
                 .ambientIntensity = 1.3f},
                Color::hex(0xFFB878),
                1.1f,
                13};
    case Daylight::Night:
        return {{.sky = {.zenith = Color::hex(0x070C1E),
                         .horizon = Color::hex(0x222F4E),
                         .ground = Color::hex(0x10131A),
                         .sunSize = 2,
                         .sunGlow = 0.25f,
                         .cloudCover = 0.3f,
                         .cloudLight = Color::hex(0x3A4668),
                         .cloudShade = Color::hex(0x161D33),
                         .stars = 1},
                 .fog = {.start = 20, .end = 600},
                 .ambientColor = Color::hex(0x4C5A78)},
                Color::hex(0xAFC4FF),
                0.16f,
                35};
    case Daylight::Overcast:
        return {{.sky = {.zenith = Color::hex(0x8794A6),
                         .horizon = Color::hex(0xB7BFC8),
                         .ground = Color::hex(0x505050),
                         .sunSize = 0,
                         .sunGlow = 0.1f,
                         .cloudCover = 0.9f,
                         .cloudLight = Color::hex(0xC5CAD2),
                         .cloudShade = Color::hex(0x7F8896),
                         .cloudSpeed = 3},
                 .fog = {.start = 10, .end = 500},
                 .ambientIntensity = 1.5f},
                Color::hex(0xF0F2F8),
                0.35f,
                55,
                0.7f};
    // Day is the default Environment with a sun of its own, returned below the switch, so that a
    // value outside the enum gets it too.
    case Daylight::Day:
        break;
    }
    return {{}, Color::hex(0xFFF3DF), 1, 46};
}

} // namespace

Environment& Environment::current() {
    RenderLists& lists = engineSystem<RenderLists>();
    return lists.environments.empty() ? lists.defaultEnvironment : *lists.environments.back();
}

void SceneEnvironment::onEnable() {
    engineSystem<RenderLists>().environments.push_back(&settings);
}

void SceneEnvironment::onDisable() {
    // Erasing by address rather than popping the last lets components be disabled in any order;
    // whichever is then last becomes current.
    std::erase(engineSystem<RenderLists>().environments, &settings);
}

SceneEnvironment& addDaylight(Object& object, Daylight daylight, float bearing) {
    const DaylightLook look = lookOf(daylight);
    // The object faces the way the light travels, away from the bearing: 140 gives a yaw of 320.
    object.transform().setEuler({look.sunElevation, bearing + 180, 0});
    Light& sun = object.add<Light>(Light::Type::Sun);
    sun.color = look.sunColor;
    sun.intensity = look.sunIntensity;
    sun.shadowStrength = look.shadowStrength;
    return object.add<SceneEnvironment>(look.environment);
}

} // namespace engine
