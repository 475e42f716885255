/*
 * Lights the car in four ways: neon under the floor, brake-light flares, pop-up headlights and
 * glowing brake discs. The neon and the flares are prepared once while the car is dressed. After
 * that the frame update calls the other functions, which ease stored values towards targets set by
 * the car's controls or the disc flags. Steps are scaled by the frame's length, so their pace does
 * not hang on the frame rate.
 */
#include "engine/core/time.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/effects/sprite_renderer.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/appearance/neon_rainbow.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {
namespace {

using namespace engine;

// The shine of a drift is reckoned in percent.
constexpr float fullShine = 100;
constexpr float shinePerSecond = 80;
constexpr float intensityPerShine = 0.05f; // A light's intensity of 1 is daylight.

// Factors on `glowSpeed`: the front brakes do most of the work.
constexpr float frontHeating = 2;
constexpr float rearHeating = 0.5f;
constexpr float whiteHeat = 0.5f; // The glow above which a red disc pales.

bool isSameColor(Color a, Color b) {
    constexpr float squaredTolerance = 1e-10f;
    const Vec4 difference = a.toVector() - b.toVector();
    return dot(difference, difference) < squaredTolerance;
}

} // namespace

void bodyMesh::setUpNeon() {
    const CarCustomizationData& saved = *carCustomizationData;
    NeonRainbow = neon->object().get<neonRainbow>();
    neon->color = saved.neon.valueOr(neon->color);
    // A record with the rainbow and no colour of its own has neon all the same: the rainbow gives the colour.
    const bool isDark = isSameColor(neon->color, Color::black) && !saved.neonRainbow.HasValue();
    neon->setEnabled(isGarage || !isDark);
    if (const Transform* glow = car->transform().find("VehicleNeon"); glow && isScreenMaker && saved.neon.HasValue()) {
        auto& sprite = glow->object().require<SpriteRenderer>();
        sprite.tint = neon->color;
        sprite.setEnabled(!isDark);
    }

    hasAnyNeon = saved.neon.HasValue() || saved.neonRainbow.HasValue();
    if (saved.neonRainbow.HasValue())
        setNeonRainbow(true);
    if (saved.shineOnDrift.HasValue())
        setShineOnDrift(true);
}

void bodyMesh::setNeonRainbow(bool on) {
    useRainbow = NeonRainbow->useRainbow = on;
}

void bodyMesh::shineInDrift() {
    const float wanted = car->driftingNow ? fullShine * intensityPerShine : 0;
    neon->intensity = moveTowards(neon->intensity, wanted, shinePerSecond * intensityPerShine * Time::delta());
}

void bodyMesh::findBacklights() {
    const Transform& lamps = *transform().parent()->parent()->parent();
    backlights = {lamps.find("bleft")->object().require<LensFlare>(),
                  lamps.find("bright")->object().require<LensFlare>()};
    Color brakeColor = backlights[0]->color;
    // Red starts at 0 because showBrakeLights writes that channel alone; green and blue stay as
    // the left flare had them, on both lamps.
    brakeColor.r = 0;
    for (const Ref<LensFlare>& flare : backlights) {
        flare->color = brakeColor;
        flare->setEnabled(!isGarage);
    }
}

void bodyMesh::showBrakeLights() {
    const bool braking = car->brakeInput != 0 || car->handbrakeInput != 0;
    carsData& catalogue = *GameContext::Instance->CarsData;
    if (braking)
        catalogue.onBloomBacklights();
    else
        catalogue.offBloomBacklights();

    // refBacklights carries the speed of the change from one frame to the next; a local variable
    // in its place would restart the easing each time.
    backlightBrightnessVal =
        smoothDamp(backlightBrightnessVal, braking ? 1 : 0, refBacklights, dampBacklights, Time::delta());
    for (const Ref<LensFlare>& flare : backlights)
        flare->color.r = backlightBrightnessVal;
}

void bodyMesh::moveHeadlights() {
    // Up while the headlights are on, dipped or full.
    lightsIsOpen.fill(car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn);
    for (std::size_t side = 0; side < movebleLight.size(); ++side) {
        float& angle = lightsOpenValue[side];
        angle = moveTowards(angle, lightsIsOpen[side] ? lightsOpenValueMin : 0, lightsOpenSpeed * Time::delta());
        movebleLight[side]->setLocalEuler({angle, 0, 0});
        // moveTowards lands exactly on its target, which makes this equality test dependable. The
        // lens lights up only at the end of the travel, and goes dark as soon as the lights are
        // off, before the lid has dropped.
        const bool lit = lightsIsOpen[side] && angle == lightsOpenValueMin;
        if (std::exchange(headLightEnabled[side], lit) != lit)
            lightsRend[side]->setMaterial(lit ? openLightsMat : defLightsMat, idLightsMat);
    }
}

void bodyMesh::showDiscHeat() {
    for (std::size_t wheel = 0; wheel < disc.size(); ++wheel) {
        float& glow = glowVal[wheel];
        const float heating = glowSpeed * (wheel < 2 ? frontHeating : rearHeating);
        // With glowSpeed at 3 a front disc gains 6 a second and is fully hot in about 0.17 s; a
        // rear one gains 1.5 and needs 0.67 s. At 0.2 a second either cools in 5 s.
        glow = clamp01(glow + (discGlow[wheel] ? heating : -UnGlowSpeed) * Time::delta());

        Color color = discColor[wheel];
        // Red goes past 1 above the threshold: a glow of 0.75 gives red 1.5, with green and blue
        // at 0.5.
        color.r = glow / whiteHeat;
        if (glow >= whiteHeat)
            color.g = color.b = inverseLerp(whiteHeat, 1, glow);
        // The comparison is with the colour last written, so slow changes add up until they are
        // worth a write.
        if (isSameColor(color, discColor[wheel]))
            continue;
        discColor[wheel] = color;
        disc[wheel]->setColor("_EmissionColor", color);
        discSeparateWheels.at(wheel)->setColor("_EmissionColor", color);
    }
}

} // namespace game
