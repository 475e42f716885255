/*
 * Turns the current environment and sun into the light values of a frame, the sky's material and a
 * cube map of reflections. `update` does this in a fixed order: the light first, then the sky
 * material, then the cube map, which is drawn from both. `frameFor` and `drawSky` use what the
 * last `update` left behind. The noise texture and the cube map are put on texture units of their
 * own in the constructor.
 */
#include "engine/render/gl/sky_light.hpp"

#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/render/light.hpp"

#include <bit>

namespace engine::gl {
namespace {

constexpr unsigned cubeSize = 256;
constexpr double reflectionLag = 0.5;        ///< Real seconds.
constexpr float sunBrightness = 1.55f;       ///< Of a sun of intensity 1, on a white surface that faces it.
constexpr float skyLightShare = 0.8f;        ///< Of the sky's own brightness.
constexpr float skyLightColorfulness = 0.6f; ///< Shade in the sky's full colour would look painted blue.
constexpr float fogCloses = 0.97f;           ///< The share of the far clip by which it must.

/// For each face of a cube map, where its x, its y and its centre point.
constexpr Vec3 cubeFaces[][3] = {
    {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
};

/// Tileable, about 0.5 on average: red and green are two broad cloudy patterns, blue a fine one and alpha a smooth one.
Image makeNoise() {
    constexpr int size = 256;
    // Adds octaves of noise round a middle of 0.5, each with twice the cells and 0.55 of the share
    // of the one before. Four cells and five octaves give 4, 8, 16, 32 and 64 cells with shares of
    // 0.9, 0.495, 0.272, 0.15 and 0.082. The offsets keep the octaves' grids from lining up.
    const auto layers = [](Vec2 at, int cells, int octaves) {
        float sum = 0.5f;
        for (float share = 0.9f; octaves > 0; --octaves, cells *= 2, share *= 0.55f)
            sum += (noise(at.x * cells + 0.37f * octaves, at.y * cells + 0.61f * octaves, cells) - 0.5f) * share;
        return sum;
    };
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec2 at = Vec2(x, y) / static_cast<float>(size);
            // Swapped and shifted axes make green and alpha differ from red and blue, and the
            // pattern still repeats over the image.
            const Vec2 turned(at.y + 0.3f, at.x + 0.7f);
            image.at(x, y) =
                Color32::from({layers(at, 4, 5), layers(turned, 8, 4), layers(at, 32, 2), layers(turned, 16, 1)});
        }
    return image;
}

// The weights add up to 1, so a grey keeps its brightness. A colorfulness of 0 gives plain grey
// and 1 the colour unchanged.
Vec4 desaturated(Vec4 color, float colorfulness) {
    return mix(Vec4(dot(Vec3(color), Vec3(0.3f, 0.59f, 0.11f))), color, colorfulness);
}

} // namespace

SkyLight::SkyLight(Device& device) : device_(device), noise_(makeNoise()) {
    device_.textures.bind(noise_, NoiseUnit);
    glActiveTexture(GL_TEXTURE0 + ReflectionUnit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube_);
    // The bit width of 256 is 9, the number of levels from 256 texels down to 1. The storage
    // cannot be resized afterwards.
    glTexStorage2D(GL_TEXTURE_CUBE_MAP, std::bit_width(cubeSize), GL_RGBA8, cubeSize, cubeSize);
}

void SkyLight::update(Refresh refresh) {
    const Environment& environment = Environment::current();
    workOutLight(environment);
    setUpSky(environment.sky);

    // Holds what the reflections depend on, so that an unchanged look costs no redrawing. It reads
    // `light_`, which must be worked out by now.
    const Look look{environment.sky, light_.fogColor, light_.toSun, light_.sunColor, environment.panorama};
    // Waiting needs an earlier picture to show meanwhile, so the first one is drawn at once. With
    // `Refresh::Eventually`, a sky that changes all the time is redrawn about twice a second at
    // most.
    const bool mayWait = refresh == Refresh::Eventually && reflected_ && Time::real() < reflectedAt_ + reflectionLag;
    if (reflected_ != look && !mayWait)
        drawReflections(look);
    glActiveTexture(GL_TEXTURE0 + ReflectionUnit);
    // Set on each update because the quality may have changed. Simple quality reads just the
    // sharpest level.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER,
                    Quality::current().isSimple() ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
}

void SkyLight::workOutLight(const Environment& environment) {
    const Sky& sky = environment.sky;
    // Clears the last values, so that a sun that is gone leaves no light behind.
    light_ = {};
    if (const Light* sun = Light::sun()) {
        light_.toSun = Vec4(-sun->transform().forward(), 0);
        light_.sunColor = sun->color.toLinear() * sun->intensity * sunBrightness;
    }
    const Vec4 open = mix(sky.zenith.toLinear(), sky.horizon.toLinear(), 0.4f);
    // Squaring makes thin cloud count for little: a cover of 0.5 moves the colour a quarter of the
    // way.
    const Vec4 cloudy = mix(open, sky.cloudShade.toLinear(), square(clamp01(sky.cloudCover)));
    const Vec4 above = environment.ambientColor ? environment.ambientColor->toLinear()
                                                : desaturated(cloudy, skyLightColorfulness) * skyLightShare;
    // Light from below is what the ground throws back of the sky and the sun. The sun counts by
    // its height, and one below the horizon must not take light away. A fixed ambient colour
    // leaves sky, ground and sun out of it.
    const Vec4 below = environment.ambientColor
                           ? above * 0.45f
                           : sky.ground.toLinear() * (above + light_.sunColor * std::max(light_.toSun.y, 0.f));
    light_.ambientAbove = above * environment.ambientIntensity;
    light_.ambientBelow = below * environment.ambientIntensity;
    light_.ambientAround = (light_.ambientAbove + light_.ambientBelow) * 0.58f;

    light_.fogColor = environment.fog.color.value_or(sky.horizon).toLinear();
    light_.hazeColor = light_.sunColor * sky.sunGlow * 0.3f;
    light_.exposure = environment.exposure;
    light_.reflectionIntensity = environment.reflectionIntensity;
    light_.time = static_cast<float>(Time::now());
}

void SkyLight::setUpSky(const Sky& sky) {
    sky_.setColor("_Zenith", sky.zenith).setColor("_Horizon", sky.horizon).setColor("_Ground", sky.ground);
    sky_.setColor("_CloudLight", sky.cloudLight).setColor("_CloudShade", sky.cloudShade);
    sky_.setFloat("_CloudCover", sky.cloudCover).setFloat("_CloudSpeed", sky.cloudSpeed);
    // The size is an angle across in degrees, and the shader gets half of it in radians: 0.5
    // becomes about 0.0044.
    sky_.setFloat("_SunRadius", sky.sunSize * degToRad / 2).setFloat("_Stars", sky.stars);
}

FrameValues SkyLight::frameFor(float farClip) const {
    const Fog& fog = Environment::current().fog;
    FrameValues frame = light_;
    if (fog.enabled && fog.end > 0) {
        // Pulls the fog in when the far clip would cut things off before it closes. With a far
        // clip of 500 and fog from 200 to 1000 the squeeze is 0.485, so the fog runs from 97 to
        // 485. It never pushes fog outwards.
        const float squeeze = std::min(1.f, farClip * fogCloses / fog.end);
        frame.fogStart = fog.start * squeeze;
        // The lower limit avoids a division by zero where start and end are the same.
        frame.fogRate = 1 / std::max((fog.end - fog.start) * squeeze, 0.01f);
    }
    return frame;
}

void SkyLight::drawSky() const {
    device_.drawCover(sky_, sky_.state, {.simple = Quality::current().isSimple()});
}

// Works on a copy of the sky material, so the visible sky keeps its stars. It binds its own
// framebuffer and viewport without restoring the former ones.
void SkyLight::drawReflections(const Look& look) {
    Material surroundings = sky_;
    surroundings.setFloat("_ForReflections", 1).setFloat("_Stars", 0).setTexture("_Panorama", look.panorama);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, cubeSize, cubeSize);
    glDisable(GL_SCISSOR_TEST);
    FrameValues frame = light_;
    // OpenGL numbers the six faces in a row from positive X, so the table must keep that order.
    for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; const auto& axes : cubeFaces) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, face++, cube_, 0);
        // The columns turn (x, y, 1) into a direction: on the first face, x = 1 and y = 0 give (1,
        // 0, -1).
        frame.clipToRay = Mat3(axes[0], axes[1], axes[2]);
        device_.setFrame(frame);
        device_.drawCover(surroundings, {.depthTest = false});
    }
    glActiveTexture(GL_TEXTURE0 + ReflectionUnit);
    // Has to follow the last face, because the smaller levels are made from all six.
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    reflected_ = look;
    reflectedAt_ = Time::real();
}

} // namespace engine::gl
