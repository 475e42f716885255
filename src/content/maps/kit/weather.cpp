#include "content/maps/kit/weather.hpp"

#include "content/cars/made_once.hpp"
#include "content/maps/kit/materials.hpp"
#include "content/meshes/mesh_builder.hpp"
#include "content/meshes/shapes.hpp"
#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/controls/slider.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/environment/clouds.hpp"
#include "game/environment/tunnel_rain.hpp"
#include "game/environment/weather_effects.hpp"
#include "game/layers.hpp"
#include "game/sound/reverb_zones.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr int cloudShapes = 4;
constexpr float cloudDetailReach = 1100; // Metres.
constexpr float cloudReach = 2600;
constexpr float rainFall = 15;   // m/s.
constexpr float rainLife = 0.6f; // Seconds; with the fall, the rain reaches this far below where it starts.
// Metres across, up and ahead, about a point above that ahead of the camera. The drops are few, so they fall close
// by, where they are seen.
constexpr Vec3 rainBox{8, 6, 9};
constexpr Vec3 rainCentre{0, 5, 2}; // Metres from that point.

/// A flat-bottomed heap of puffs, grey underneath and white on top.
std::shared_ptr<Mesh> cloudMesh(unsigned seed) {
    Random random(seed);
    MeshBuilder heap;
    const int puffs = random.range(6, 10);
    for (int i = 0; i < puffs; ++i) {
        // The middle ones are the largest, so that each heap rises to a crown.
        const float along = random.range(-1.f, 1.f);
        const float radius = random.range(16.f, 24.f) * (1.25f - 0.5f * std::abs(along));
        const Vec3 at{along * 50, random.range(0.f, 8.f) + (1 - std::abs(along)) * 8, random.range(-20.f, 20.f)};
        heap.add(sphere(radius, 8).scale({1, 0.7f, 1}).move(at));
    }
    const Bounds bounds = heap.bounds();
    for (MeshBuilder::Vertex& vertex : heap.vertices) {
        vertex.position.y = std::max(vertex.position.y, 0.f);
        const float height = inverseLerp(bounds.min.y, bounds.max.y, vertex.position.y);
        vertex.color = lerp(Color::hex(0xC9CFD8), Color::white, std::sqrt(height));
        vertex.normal = normalized(vertex.normal + Axis::up * 0.3f);
    }
    return heap.build();
}

/// Lit, so that the sun models the heaps, and glowing a little, so that their shade stays that of a cloud.
std::shared_ptr<Material> cloudMaterial() {
    auto material = Material::lit(Color::white, 0.05f);
    material->setColor("_EmissionColor", Color::hex(0x8C939C));
    return material;
}

Prefab cloudTemplate(const std::shared_ptr<Material>& material) {
    // From afar a cloud is one soft heap, which is all that can be told apart there.
    const auto far = madeOnce([] {
        MeshBuilder heap = sphere(26, 6).scale({1.5f, 0.6f, 0.9f}).move({-14, 8, 0});
        heap.add(sphere(22, 6).scale({1.3f, 0.75f, 1}).move({22, 12, 4}));
        for (MeshBuilder::Vertex& vertex : heap.vertices)
            vertex.normal = normalized(vertex.normal + Axis::up * 0.5f);
        return std::shared_ptr<Mesh>(heap.tint(Color::hex(0xE6EAF0)).build());
    });
    return {"Cloud", [material, far](Object& root) {
                MeshRenderer& near = addMesh(root.addChild("Puff"), nullptr, material);
                near.castsShadows = false;
                MeshRenderer& afar = addMesh(root.addChild("From afar"), far, material);
                afar.castsShadows = false;
                auto& levels = root.add<LodGroup>();
                levels.addLevel(cloudDetailReach, {&near});
                levels.addLevel(cloudReach, {&afar});
            }};
}

ParticleSystem& addRain(Object& object) {
    ParticleSystem& rain = object.add<ParticleSystem>();
    rain.prewarms = true;
    rain.maxParticles = 0;
    rain.emission.perSecond = clouds::fullRainParticles / rainLife;
    rain.shape.kind = ParticleShape::Kind::Box;
    rain.shape.size = rainBox;
    rain.start = {.lifetime = rainLife, .speed = 0, .size = {0.008f, 0.015f}, .color = Color::hex(0xDCE6EE, 0.38f)};
    rain.life.drift = {0, -rainFall, 0};
    rain.look.kind = ParticleLook::Kind::Stretched;
    rain.look.streakTime = 0.06f;
    rain.setMaterial(engineSystem<EffectMaterials>().plain);
    return rain;
}

/// Jagged strokes that branch out from one point, as lightning spreads through a cloud; it looks right whichever way
/// it is turned.
std::shared_ptr<Mesh> boltMesh(unsigned seed) {
    Random random(seed);
    MeshBuilder bolt;
    const auto stroke = [&](Vec3 from, Vec3 way, float length, float width, int steps) {
        Vec3 at = from;
        for (int i = 0; i < steps; ++i) {
            const Vec3 next = at + normalized(way + random.insideUnitSphere() * 0.6f) * (length / steps);
            bolt.add(rod(at, next, width * (1 - 0.7f * i / steps), 4));
            at = next;
        }
        return at;
    };
    const int branches = random.range(4, 7);
    for (int branch = 0; branch < branches; ++branch) {
        const Vec3 way = random.onUnitSphere();
        const Vec3 end = stroke({}, way, random.range(70.f, 120.f), 5, 10);
        stroke(end * random.range(0.3f, 0.7f), normalized(way + random.onUnitSphere()), 40, 2.4f, 5);
    }
    return bolt.tint(Color::hex(0xE9ECFF)).build();
}

void addLightning(Object& weather, Transform* anchor) {
    Object& object = weather.addChild("Lightning");
    // Far brighter than white and a little blue, so that it outshines the grey sky of a storm.
    auto material = Material::create("unlit", Color(3.2f, 3.5f, 5.5f));
    MeshRenderer& renderer = addMesh(object, nullptr, material);
    renderer.castsShadows = false;
    auto& shower = object.add<lightningShower>();
    shower.filter = object.get<MeshFilter>();
    for (unsigned seed = 1; seed <= 3; ++seed)
        shower.meshes.push_back(boltMesh(seed));
    shower.anchor = anchor;
    shower.minSize = 0.8f;
    shower.maxSize = 1.3f;
    shower.maxRange = 700;
    shower.minY = 210;
    shower.maxY = 260;
    shower.minWait = 4;
    shower.maxWait = 11;
    shower.nowWait = true;
    auto& flash = object.add<Animator>();
    constexpr float flashTime = 0.35f; // Seconds.
    flash.states.push_back({.name = "Flash",
                            .length = flashTime,
                            .pose = Delegate<float>([&renderer](float t) {
                                renderer.setEnabled(std::fmod(t * 5, 1.f) < 0.6f || t > 0.6f);
                            }),
                            .cues = {{.at = 1, .call = Delegate<>(&shower, &lightningShower::resetLightning)}}});
    shower.anim = flash;
    object.transform().setPosition({0, -lightningShower::hiddenDepth, 0});
}

} // namespace

clouds& addWeather(gameplayManager& hub, const WeatherSetting& setting) {
    if (clouds* existing = Object::findAny<clouds>(Inactive::Include)) {
        existing->newCloudsValue = setting.clouds;
        existing->direction = normalized(setting.drift);
        return *existing;
    }
    Object& object = Object::create("Weather");
    auto& slider = object.addChild("Weather slider").add<Slider>();
    slider.setRange(0, clouds::sliderRange);
    slider.setWholeNumbers(true);

    Object& rainObject = Object::create("Rain");
    Object& drops = rainObject.addChild("Drops");
    drops.transform().setLocalPosition(rainCentre);
    ParticleSystem& rain = addRain(drops);
    drops.add<RainEffect>(); // Left to find its own rain, so that it shelters the car that is there already.
    if (hub.mainPostCam) {
        hub.mainPostCam->rainPos = rainObject.transform();
        hub.mainPostCam->refresh();
    }

    auto& weather = object.add<clouds>();
    weather.useSliderValue = true;
    weather.wetnessSlider = slider;
    weather.newCloudsValue = setting.clouds;
    weather.rainParticle = rain;
    weather.direction = normalized(setting.drift);
    const auto cloudLook = cloudMaterial();
    weather.cloudInst = cloudTemplate(cloudLook);
    for (unsigned seed = 0; seed < cloudShapes; ++seed)
        weather.meshes.push_back(cloudMesh(seed + 11));
    for (const int slot : {Stuff::Asphalt, Stuff::Slabs, Stuff::Concrete, Stuff::Paint, Stuff::Steel, Stuff::Marking})
        weather.wetMats.push_back(sceneryMaterial(slot));
    slider.changed.add(&weather, [&weather](float) { weather.changeCloudsValue(); });

    addLightning(object, hub.camMain ? &hub.camMain->transform() : nullptr);
    auto& light = object.add<RainyLight>();
    light.environment = Object::findAny<SceneEnvironment>();
    light.cloudLook = cloudLook;
    for (Light* each : Object::findAll<Light>())
        if (each->type == Light::Type::Sun)
            light.sun = each;
    Object& wind = object.addChild("Wind");
    wind.add<windObject>().cloudsManager = weather;
    // A wave that runs through the leaves from the south-west, one every 20 m or so, about every four seconds.
    auto& leaves = wind.add<windScene>();
    leaves.mat = sceneryMaterial(Stuff::Foliage);
    leaves.dir = {0, 0.22f, 0.22f};
    leaves.speed = 1.6f;
    return weather;
}

void addTunnelMouth(Object& map, const Place& place, float width, float height, Vec3 inside) {
    constexpr float depth = 6; // Metres of the trigger along the road.
    Object& mouth = map.addChild("Tunnel mouth");
    mouth.transform().setPose(place.pose());
    mouth.setLayer(layers::triggers);
    auto& trigger = mouth.add<BoxCollider>(Vec3(width, height, depth), Vec3(0, height / 2, 0));
    trigger.setTrigger(true);
    auto& entry = mouth.add<RainEnteringTunnel>();
    Object& target = mouth.addChild("Inside");
    target.transform().setLocalPosition(inside);
    entry.target = target.transform();

    // The rain that is seen from inside, beyond the portal.
    Object& rainObject = mouth.addChild("Rain");
    rainObject.transform().setLocalPose({{0, height, -depth / 2 - 6}, fromEuler(90, 0, 0)});
    ParticleSystem& rain = addRain(rainObject);
    rain.shape.size = {width + 6, 12, 1};
    rain.life.drift = {0, -rainFall, 0};
    entry.rain = rain;
    entry.Clouds_OnChangeMaxRainParticles(static_cast<int>(*clouds::wet * clouds::fullRainParticles));
}

Collider& addTunnelEcho(Object& map, const Place& place, Vec3 size) {
    Object& inside = map.addChild("Tunnel echo");
    inside.transform().setPose(place.pose());
    inside.setLayer(layers::triggers);
    // The car's trigger hull finds the tag and turns the tunnel reverb of its sound on; the player's body, entering,
    // turns on the scene's own.
    inside.tag = reverbZone::triggerTag;
    auto& trigger = inside.add<BoxCollider>(size, Vec3(0, size.y / 2, size.z / 2));
    trigger.setTrigger(true);
    inside.add<reverbZoneTrigger>();
    return trigger;
}

} // namespace content
