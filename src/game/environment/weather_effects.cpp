/*
 * Drives the storm's look from the clouds' wetness and drift. Lightning runs as a loop of wait,
 * strike and reset, in which strike() stops the countdown and resetLightning() starts it again.
 * The light keeps a copy of the dry scene and blends from that copy on each weather change, so the
 * copy must be taken before the first blend. The two wind components work each frame, one on its
 * object's turn and one on a material's wave.
 */
#include "game/environment/weather_effects.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/environment/clouds.hpp"
#include "game/sound/audio_controller.hpp"

namespace game {

using namespace engine;

void lightningShower::onUpdate() {
    // Below full wetness the countdown stands still and keeps the time it had left.
    if (clouds::GetWet() < 1 || !nowWait)
        return;
    waitVal -= Time::delta();
    if (waitVal > 0)
        return;
    waitVal = 0;
    strike();
}

void lightningShower::strike() {
    // Holds the countdown until resetLightning() is called; otherwise, with the wait at 0, another
    // bolt would follow on the next frame.
    nowWait = false;
    Random& random = Random::global();
    const Vec3 around = anchor ? anchor->position() : transform().position();
    // The area is a square, not a circle: with a range of 300 m a corner lies about 424 m from the
    // anchor.
    const float x = around.x + random.range(-maxRange, maxRange);
    const float y = random.range(minY, maxY);
    const float z = around.z + random.range(-maxRange, maxRange);
    transform().setPosition({x, y, z});
    if (filter && !meshes.empty())
        filter->setMesh(meshes[random.range(0, static_cast<int>(meshes.size()))]);
    if (fmodAudioController::instance)
        fmodAudioController::instance->PlayThunder();
    if (anim && !anim->states.empty())
        anim->play(anim->states.front().name);

    const auto angle = [&] { return static_cast<float>(random.range(-180, 180)); };
    const float ax = angle();
    const float ay = angle();
    const float az = angle();
    transform().setLocalEuler({ax, ay, az});
    transform().setLocalScale(scale * random.range(minSize, maxSize));
}

void lightningShower::resetLightning() {
    // The next strike() sets an absolute position, so the drop does not add up from bolt to bolt.
    transform().setPosition(transform().position() - Vec3(0, hiddenDepth, 0));
    nowWait = true;
    waitVal = Random::global().range(minWait, maxWait);
}

namespace {

// The sky and light under the heaviest rain.
constexpr Color rainZenith = Color::hex(0x5F6977);
constexpr Color rainHorizon = Color::hex(0x8E959E);
constexpr Color rainCloudLight = Color::hex(0xA7ADB6);
constexpr Color rainCloudShade = Color::hex(0x5A626E);
constexpr float rainCloudCover = 0.97f;
constexpr float rainCloudSpeed = 3;
constexpr float rainFogStart = 15; // Metres.
constexpr float rainFogEnd = 650;  // Metres, unless the scene's own is nearer.
constexpr float rainExposure = 0.8f;
constexpr float rainSun = 0.3f;      // Of the sun's own brightness.
constexpr float rainShadows = 0.25f; // Of its own shadows' strength.
constexpr float overcastAt = 0.5f;   // Of the wetness, from which the sky is as dark as it gets.
constexpr Color rainCloud = Color::hex(0x9299A2);
constexpr Color rainCloudGlow = Color::hex(0x3A3F47);

} // namespace

void RainyLight::onEnable() {
    clouds::OnChangeWeather.add(this, &RainyLight::show);
}

void RainyLight::onDisable() {
    clouds::OnChangeWeather.removeAll(this);
}

void RainyLight::onStart() {
    if (environment)
        dry = environment->settings;
    if (sun) {
        drySun = sun->intensity;
        dryShadows = sun->shadowStrength;
    }
    if (cloudLook) {
        dryCloud = cloudLook->color();
        dryCloudGlow = cloudLook->getColor("_EmissionColor");
    }
    tookDry = true;
    show();
}

void RainyLight::show() {
    // The weather can change between onEnable() and onStart(); blending then would write default
    // values into the scene in place of its own.
    if (!tookDry)
        return;
    // Eased at both ends: a wetness of 0.125 is a quarter of the way to 0.5 and gives about 0.16,
    // while 0.25 gives 0.5.
    const float t = smoothStep(0, 1, inverseLerp(0, overcastAt, *clouds::wet));
    if (environment) {
        Environment& now = environment->settings;
        now.sky.zenith = lerp(dry.sky.zenith, rainZenith, t);
        now.sky.horizon = lerp(dry.sky.horizon, rainHorizon, t);
        now.sky.sunSize = lerp(dry.sky.sunSize, 0.f, t);
        now.sky.sunGlow = lerp(dry.sky.sunGlow, 0.f, t);
        now.sky.cloudCover = lerp(dry.sky.cloudCover, rainCloudCover, t);
        now.sky.cloudLight = lerp(dry.sky.cloudLight, rainCloudLight, t);
        now.sky.cloudShade = lerp(dry.sky.cloudShade, rainCloudShade, t);
        now.sky.cloudSpeed = lerp(dry.sky.cloudSpeed, rainCloudSpeed, t);
        // The nearer distance is the goal, so that rain does not push the haze away: an end at 400
        // m stays, one at 2000 m goes to 650.
        now.fog.start = lerp(dry.fog.start, std::min(dry.fog.start, rainFogStart), t);
        now.fog.end = lerp(dry.fog.end, std::min(dry.fog.end, rainFogEnd), t);
        now.exposure = lerp(dry.exposure, dry.exposure * rainExposure, t);
    }
    if (sun) {
        sun->intensity = lerp(drySun, drySun * rainSun, t);
        sun->shadowStrength = lerp(dryShadows, dryShadows * rainShadows, t);
    }
    if (cloudLook)
        cloudLook->setColor(lerp(dryCloud, rainCloud, t))
            .setColor("_EmissionColor", lerp(dryCloudGlow, rainCloudGlow, t));
}

void windObject::onUpdate() {
    if (!cloudsManager)
        return;
    // The full turn serves only to find the heading; the next line keeps its y angle and fixes the
    // other two.
    transform().setRotation(rotationBetween(-Axis::up, cloudsManager->direction));
    transform().setLocalEuler({-90, transform().localEuler().y, 90});
}

void windScene::onUpdate() {
    // Only x moves on; y and z reach the material as they were set.
    dir.x += Time::delta() * speed * Time::scale();
    if (mat)
        mat->setVector("_WaveAndDistance", {dir.x, dir.y, dir.z, 0});
}

} // namespace game
