/*
 * Gives a player's car its light, particle and line effects, placed as child objects by the
 * model's landmarks and part bounds. Each builder makes its own objects and leaves them for a game
 * component to drive: some are held by a controller added beside them, while the neon and the
 * burnout circles are stored in the body's appearance. The brake flares and the neon start black,
 * the wheel dust starts with its emission off, and the flames and sparks wait to be played.
 */
#include "content/cars/driving_assets.hpp"
#include "content/cars/made_once.hpp"
#include "content/cars/player/player_car.hpp"
#include "content/cars/tyre_effects.hpp"
#include "content/textures/painter.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "engine/render/effects/line_renderer.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "game/damage/appearance/neon_rainbow.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/vehicles/parts/aero_flow.hpp"
#include "game/vehicles/parts/nitro_holder.hpp"
#include "game/vehicles/parts/part_effects.hpp"

namespace content {

using namespace engine;

namespace {

// Walks the two names and the model's tail lamps in step, so the first lamp must be the one for
// "bleft" and the second the one for "bright".
void addBrakeFlares(const PlayerCar& car) {
    for (int side = 0; const char* name : {"bleft", "bright"}) {
        Object& lamp = car.lamps.addChild(name);
        // The shell is already a child of the lamps holder, so a flare that was merely added would
        // come after it. Indexes 0 and 1 put the pair in front.
        lamp.transform().setSiblingIndex(side);
        // The counter rises only here, after the line above has used it. Swapping the two lines
        // would give the flares sibling indexes 1 and 2. The half turn makes them face backwards.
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
    // The appearance belongs to the "body" part, so this throws if the bodywork has not been added
    // yet.
    car.appearance().neon = light;
}

// The circles already held by the appearance set how many are made, and each takes the wheel
// landmark of the same index, so there must be at least as many landmarks as circles.
void addBurnoutSmoke(const PlayerCar& car) {
    const CarLandmarks& landmarks = car.model.landmarks;
    for (int wheel = 0; Ref<ParticleSystem> & circle : car.appearance().burnoutCircles) {
        const Vec3 hub = landmarks.wheels[wheel++];
        Object& object = car.root.addChild("burnout");
        // Shifts from the hub to the outer face of the wheel on either side: with a width of 0.2,
        // a hub at x = -0.8 gives -0.9 and one at 0.8 gives 0.9.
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
        // Only the switch is off. The rates below are set ready for whoever turns it on, and they
        // add up: at 20 m/s they come to 6 + 0.5 * 20 = 16 particles a second.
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
        // With no loop and no start on enable, each backfire has to be played explicitly and ends
        // by itself.
        flame.loops = false;
        flame.playOnEnable = false;
        flame.localSpace = true;
        // Nothing flows steadily; a play gives 18 particles at once and 10 more at 0.05 s. Both
        // bursts must fall inside the duration of 0.12 s.
        flame.emission = {.perSecond = 0, .bursts = {{0, 18}, {0.05f, 10}}};
        flame.shape = {.kind = ParticleShape::Kind::Cone, .radius = 0.03f, .angle = 10};
        flame.start = {.lifetime = {0.12f, 0.22f},
                       .speed = {2, 4.5f},
                       .size = {0.22f, 0.38f},
                       .color = Color::hex(0xFFD27A),
                       .otherColor = Color::hex(0xFF5A1C)};
        flame.life = {.drag = 4,
                      .size = Curve::linear({{0, 0.6f}, {0.4f, 1}, {1, 0.3f}}),
                      .color = {{{0, Color::white}, {0.6f, Color::hex(0xFFB060)}, {1, Color::hex(0xFF3A10, 0)}}}};
        flame.setMaterial(engineSystem<EffectMaterials>().glare);
        flames.particles.push_back(flame);
    }
}

/// Bright streaks that run along a line, with dark gaps between them.
std::shared_ptr<Texture> flowStreaks() {
    return madeOnce([] {
        constexpr int length = 128;
        auto streaks = std::make_shared<Texture>(shadedImage(length, 4, [](Vec2 uv) {
            // A ramp that climbs from 0 to 1 three times along the texture, making three streaks.
            const float head = std::fmod(uv.x * 3, 1.f);
            // The cube keeps most of each streak faint and brightens it sharply at the head:
            // halfway along, alpha is 0.25 + 0.75 * 0.125, about 0.34, and it nears 1 at the end.
            return Color::white.withAlpha(0.25f + 0.75f * head * head * head);
        }));
        return streaks;
    });
}

/// The air-flow view: lines that start ahead of the car and run back over it, hidden until the player asks.
void addFlowView(const PlayerCar& car) {
    constexpr int lines = 9;
    constexpr float lead = 1.2f;      // m ahead of the nose that the lines begin.
    constexpr float spread = 0.8f;    // Of the car's width that the lines cover.
    constexpr float streaksAlong = 6; // Along a line.
    float front = 0, back = 0, halfWidth = 0;
    for (const CarPart& part : car.model.parts) {
        // Spare parts would otherwise stretch the measured box.
        if (part.spare)
            continue;
        const Bounds bounds = part.mesh->bounds();
        front = std::max(front, part.pose.position.z + bounds.max.z);
        back = std::min(back, part.pose.position.z + bounds.min.z);
        halfWidth = std::max(halfWidth, std::abs(part.pose.position.x) + bounds.max.x);
    }

    Object& holder = car.root.addChild("Air flow");
    auto& box = holder.add<game::aeroBox>();
    box.initPos = {0, 0, front + lead};
    // The car's own length plus the lead at both ends: from 2.2 to -2.2 that is 4.4 + 2.4 = 6.8 m.
    const float length = front + lead - back + lead;
    const auto material = Material::create("unlit_additive", Color::white);
    // Six repeats of a texture with three streaks draw 18 streaks along a line.
    material->setTexture("_MainTex", flowStreaks()).setTextureScale("_MainTex", {streaksAlong, 1});
    for (int index = 0; index < lines; ++index) {
        Object& object = holder.addChild("shower");
        // Spreads the lines evenly about the middle: index 0 lies at -0.8 of the half width, index
        // 4 at 0 and index 8 at 0.8. Without the cast the division would be whole and give 0 for
        // all but the last.
        const float across = (static_cast<float>(index) / (lines - 1) - 0.5f) * 2 * halfWidth * spread;
        object.transform().setLocalPosition({across, 0, 0});
        auto& line = object.add<LineRenderer>();
        line.worldSpace = false;
        line.width = 0.035f;
        line.setMaterial(material);
        auto& shower = object.add<game::aeroDynamicShower>();
        shower.line = line;
        shower.mat = material;
        // A row of n points has n - 1 gaps, so this spacing makes the last point fall at the full
        // length.
        shower.period = length / (game::aeroDynamicShower::maxFlowCount - 1);
        shower.upVal = 0.06f;
        shower.speedOffsetVal = -0.6f; // Back along the car, as the air goes.
        shower.alphaLine = {0.15f, 0.6f, 0.9f, 0.9f, 0.9f, 0.8f, 0.3f};
        shower.startColor = Color::hex(0x6FA8FF);
        shower.startColorCollided = Color::hex(0x7CE0FF);
        shower.transitColor = {{{0, Color::hex(0x58E6C8)}, {0.3f, Color::hex(0xFFD65A)}, {1, Color::hex(0xFF5A3C)}}};
        shower.normalColor = Gradient::between(Color::hex(0x5B8CFF), Color::hex(0x9C7CFF));
    }
}

/// Sparks that spray off where the car scrapes along something; the hull moves the emitters to the places of contact.
void addScrapeSparks(const PlayerCar& car) {
    constexpr int emitters = 4;
    auto& sparks = car.root.addChild("Scrape sparks").add<game::sparksController>();
    for (int i = 0; i < emitters; ++i) {
        Object& emitter = sparks.object().addChild("Emitter");
        // A cone sprays along its z, and the hull turns an emitter's up along the surface's normal.
        Object& spray = emitter.addChild("Spray");
        // The tilt sits on a child so that it survives when the emitter itself is turned. It lays
        // the child's z along the emitter's up.
        spray.transform().setLocalEuler({-90, 0, 0});
        auto& system = spray.add<ParticleSystem>();
        system.playOnEnable = false;
        system.emission.perSecond = 240;
        system.shape = {.kind = ParticleShape::Kind::Cone, .radius = 0.05f, .angle = 55};
        system.start = {.lifetime = {0.15f, 0.45f},
                        .speed = {2, 7},
                        .size = {0.04f, 0.08f},
                        .color = Color::hex(0xFFF0B8),
                        .otherColor = Color::hex(0xFF9A2E)};
        system.life = {.gravity = 9.81f, .drag = 1.2f, .size = Curve::linear({{0, 1}, {1, 0.3f}})};
        system.look.kind = ParticleLook::Kind::Stretched;
        system.setMaterial(engineSystem<EffectMaterials>().softDot);
        // The two lists are filled in step: the same index gives the transform to move and the
        // system to play. The transform is the emitter's, not the tilted child's.
        sparks.tr.push_back(emitter.transform());
        sparks.pts.push_back(system);
    }
}

} // namespace

// Needs the bodywork in place, because the neon and the burnout smoke reach for the body's
// appearance.
void addEffects(const PlayerCar& car) {
    addScrapeSparks(car);
    addBrakeFlares(car);
    addNeon(car);
    addBurnoutSmoke(car);
    addWheelDust(car);
    addExhaustFlames(car);
    addFlowView(car);
}

} // namespace content
