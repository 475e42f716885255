#include "content/cars/player/player_car.hpp"
#include "content/cars/tyre_effects.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/light.hpp"
#include "game/damage/appearance/neon_rainbow.hpp"
#include "game/damage/body_mesh.hpp"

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

} // namespace

void addEffects(const PlayerCar& car) {
    addBrakeFlares(car);
    addNeon(car);
    addBurnoutSmoke(car);
}

} // namespace content
