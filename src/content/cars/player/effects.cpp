#include "content/cars/driving_assets.hpp"
#include "content/cars/player/player_car.hpp"
#include "content/cars/tyre_effects.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/light.hpp"
#include "game/damage/appearance/neon_rainbow.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/vehicles/parts/nitro_holder.hpp"
#include "game/vehicles/parts/part_effects.hpp"

namespace content {

using namespace engine;

namespace {

void addBrakeFlares(const PlayerCar& car) {
    for (int side = 0; const char* name : {"bleft", "bright"}) {
        Object& lamp = car.lamps.addChild(name);
        lamp.transform().setSiblingIndex(side);
        lamp.transform().setLocalPose({car.model.landmarks.tailLamps[side++], fromEuler(0, 180, 0)});
        auto& flare = lamp.add<LensFlare>();
        flare.color = Color::black;
        flare.size = 1.1f;
        flare.beams = true;
    }
}

/// Dark until the player gives it a colour.
void addNeon(const PlayerCar& car) {
    Object& object = car.root.addChild("neon");
    object.transform().setLocalPosition({0, 0.15f, 0});
    auto& light = object.add<Light>();
    light.color = Color::black;
    light.range = 3.5f;
    light.intensity = 2;
    light.setEnabled(false);
    object.add<game::neonRainbow>();
    car.appearance().neon = light;
}

void addBurnoutSmoke(const PlayerCar& car) {
    const CarLandmarks& landmarks = car.model.landmarks;
    for (int wheel = 0; Ref<ParticleSystem> & circle : car.appearance().burnoutCircles) {
        const Vec3 hub = landmarks.wheels[wheel++];
        Object& object = car.root.addChild("burnout");
        object.transform().setLocalPosition(hub + Axis::right * (signOf(hub.x) * landmarks.wheelWidth / 2));
        circle = addBurnoutCircle(object, landmarks.wheelRadius);
    }
}

/// Thinner than the cloud of a skid: it only hangs behind a car that runs fast on dirt.
void addWheelDust(const PlayerCar& car) {
    Object& holder = car.root.addChild("Wheel dust");
    auto& dust = holder.add<game::improvedParticles>();
    for (Ref<ParticleSystem>& wheel : dust.particlesSyst) {
        ParticleSystem& cloud = addTyreCloud(holder.addChild("dust"), groundDust(Ground::Dirt));
        cloud.emission.enabled = false;
        cloud.emission.perSecond = 6;
        cloud.emission.perMetre = 0.5f;
        cloud.start.size = {1.2f, 2};
        wheel = cloud;
    }
}

/// A tongue of flame from each exhaust, for a backfire.
void addExhaustFlames(const PlayerCar& car) {
    auto& flames = car.root.addChild("Exhaust flames").add<game::nitroHolder>();
    for (const Vec3 tip : car.model.landmarks.exhausts) {
        Object& exhaust = car.root.addChild("flame");
        exhaust.transform().setLocalPose({tip, fromEuler(0, 180, 0)}); // A cone emits along its z.
        auto& flame = exhaust.add<ParticleSystem>();
        flame.duration = 0.12f;
        flame.loops = false;
        flame.playOnEnable = false;
        flame.localSpace = true;
        flame.emission = {.perSecond = 0, .bursts = {{0, 14}, {0.05f, 8}}};
        flame.shape = {.kind = ParticleShape::Kind::Cone, .radius = 0.03f, .angle = 12};
        flame.start = {.lifetime = {0.08f, 0.16f},
                       .speed = {2.5f, 5},
                       .size = {0.12f, 0.22f},
                       .color = Color::hex(0xFFD27A),
                       .otherColor = Color::hex(0xFF5A1C)};
        flame.life = {.drag = 4,
                      .size = Curve::linear({{0, 0.6f}, {0.4f, 1}, {1, 0.3f}}),
                      .color = Gradient::between(Color::white, Color::hex(0xFF3A10, 0))};
        flame.setMaterial(engineSystem<EffectMaterials>().glare);
        flames.particles.push_back(flame);
    }
}

} // namespace

void addEffects(const PlayerCar& car) {
    addBrakeFlares(car);
    addNeon(car);
    addBurnoutSmoke(car);
    addWheelDust(car);
    addExhaustFlames(car);
}

} // namespace content
