#include "content/maps/scenarios/arena_scenario.hpp"

#include "content/maps/arena/arena.hpp"
#include "content/maps/gameplay_scene.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "content/meshes/shapes.hpp"
#include "content/textures/noise.hpp"
#include "content/textures/painter.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/arena_scenario.hpp"
#include "game/modes/arena/barrel.hpp"
#include "game/modes/arena/bot_death_explosion_manager.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/bot_types.hpp"
#include "game/modes/arena/lava.hpp"
#include "game/modes/arena/level_gadgets.hpp"
#include "game/modes/arena/spawn_systems.hpp"
#include "game/modes/arena/step_tweens.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

#include <fmt/format.h>

namespace content::arena_scenario {

using namespace engine;
using namespace game;

namespace {

constexpr float pyramidGap = 2.6f; ///< Metres between the cars of a pyramid's bottom row.

Place at(float x, float z, float heading = 0) {
    return {{x, 0, z}, heading};
}

/// One level: where the player starts, where bots come in, and which kinds of bot they are.
struct Level {
    Place start;
    std::vector<Place> spawns;
    std::vector<CarType> kinds;
};

std::vector<Place> ring(int count, float radius, float offset) {
    std::vector<Place> places;
    for (int i = 0; i < count; ++i)
        places.push_back(Place{{}, offset + 360.f * i / count}.moved({0, 0.3f, radius}, 180));
    return places;
}

const std::array<Level, levelCount>& levels() {
    static const std::array<Level, levelCount> table{{
        {at(0, -30), ring(10, 40, 15), {CarType::Smart, CarType::Mustang, CarType::PickUp}},
        {at(-40, -30, 45), ring(12, 42, 0), {CarType::Mustang, CarType::Gelik, CarType::Lamborgini, CarType::Police}},
        {at(40, -30, -45),
         ring(12, 40, 30),
         {CarType::Gelik, CarType::Truck, CarType::Police, CarType::HARRIS_DULLAHAN_65}},
    }};
    return table;
}

Prefab botPrefab(CarType kind) {
    return Resources::prefab(fmt::format("arena/bot{}", static_cast<int>(kind)));
}

/// Three parked bots, two side by side and one on their roofs, whose brains are off until the stack is woken.
Prefab pyramidPrefab(std::vector<CarType> kinds) {
    return {"Cars pyramid", [kinds](Object& root) {
                auto& pyramid = root.add<CarsPyramid>();
                root.setLayer(layers::triggers);
                auto& trigger = root.add<BoxCollider>(Vec3(3 * pyramidGap + 4, 4, 8), Vec3(0, 2, 0));
                trigger.setTrigger(true);
                pyramid._collider = trigger;
                const Vec3 seats[] = {{-pyramidGap / 2, 0.1f, 0}, {pyramidGap / 2, 0.1f, 0}, {0, 1.7f, 0}};
                for (int i = 0; const Vec3 seat : seats) {
                    Object& car = botPrefab(kinds[i % kinds.size()]).instantiate(Pose{seat, {}}, &root.transform());
                    if (auto* brain = car.get<AICarController>())
                        brain->setEnabled(false);
                    pyramid._cars.emplace_back(car.require<BotManager>());
                    ++i;
                }
            }};
}

/// A lick of flame where something stands in lava, which plays once and is gone.
Prefab lavaFlamePrefab() {
    return {"Lava flame", [](Object& root) {
                auto& flame = root.add<ParticleSystem>();
                flame.duration = 0.4f;
                flame.loops = false;
                flame.emission = {.perSecond = 0, .bursts = {{0, 8}}};
                flame.shape = {.kind = ParticleShape::Kind::Sphere, .radius = 0.2f};
                flame.transform().setLocalEuler({-90, 0, 0});
                flame.start = {.lifetime = {0.4f, 0.9f},
                               .speed = {0.5f, 1.5f},
                               .size = {0.25f, 0.5f},
                               .color = Color::hex(0xFFD060),
                               .otherColor = Color::hex(0xFF4A10)};
                flame.life = {.gravity = -1.5f,
                              .size = Curve::linear({{0, 1}, {1, 0.2f}}),
                              .color = Gradient::between(Color::white, Color::hex(0x401000, 0))};
                flame.setMaterial(engineSystem<EffectMaterials>().softDot);
            }};
}

/// Molten rock, brightest where it swirls. It tiles.
Image meltImage() {
    const FractalNoise swirl{.cells = {3, 3}, .octaves = 4, .roughness = 0.55f, .seed = 5};
    return shadedImage(256, 256, [&](Vec2 uv) {
        const float heat = clamp01((swirl(uv) - 0.3f) * 2.5f);
        return heat < 0.5f ? lerp(Color::hex(0x6A0E02), Color::hex(0xFF4A0A), heat * 2)
                           : lerp(Color::hex(0xFF4A0A), Color::hex(0xFFD866), heat * 2 - 1);
    });
}

/// Plates of crust that float on the melt, with clear cracks between them and red-hot rims along those.
struct Crust {
    CellNoise plates{.cells = 5, .seed = 3};
    FractalNoise warp{.cells = {3, 3}, .octaves = 3, .seed = 7};
    FractalNoise grain{.cells = {8, 8}, .octaves = 3, .seed = 9};

    static constexpr float crack = 0.045f; ///< In cell widths, half the width of a crack.
    /// Bent, so that the plates are not a honeycomb.
    CellNoise::Sample at(Vec2 uv) const { return plates(uv + 0.12f * Vec2(warp(uv) - 0.5f, warp(uv + 0.37f) - 0.5f)); }
    Color color(Vec2 uv) const {
        const CellNoise::Sample cell = at(uv);
        const Color rock = lerp(Color::hex(0x1A1312), Color::hex(0x3C2E28), 0.6f * cell.shade + 0.4f * grain(uv));
        return rock.withAlpha(cell.toEdge > crack ? 1.f : 0.f);
    }
    Color heat(Vec2 uv) const {
        return lerp(Color::hex(0x8A2004), Color::black, inverseLerp(crack, crack + 0.08f, at(uv).toEdge));
    }
};

struct LavaLook {
    std::shared_ptr<Material> melt, crust;
};

const LavaLook& lavaLook() {
    static const LavaLook look = [] {
        const auto texture = [](Image image) { return std::make_shared<Texture>(std::move(image)); };
        const auto meltTexture = texture(meltImage());
        // The melt gives its own light, whatever the sun does.
        LavaLook made{Material::create("unlit"), Material::lit(Color::white, 0.15f)};
        made.melt->setMainTexture(meltTexture).setVector("_Color", {1.25f, 1.05f, 0.9f, 1});
        const Crust crust;
        made.crust->setMainTexture(texture(shadedImage(256, 256, [&](Vec2 uv) { return crust.color(uv); })));
        made.crust->setTexture("_EmissionMap", texture(shadedImage(256, 256, [&](Vec2 uv) { return crust.heat(uv); })));
        made.crust->setColor("_EmissionColor", Color(1.2f, 1.2f, 1.2f));
        made.crust->setTexture(
            "_BumpMap", texture(normalMap(256, 256, 3, [&](Vec2 uv) { return clamp01(crust.at(uv).toEdge * 4); })));
        made.crust->setFloat("_Cutoff", 0.5f);
        return made;
    }();
    return look;
}

/// A disc of lava at `height`, which turns about its middle once in so many seconds, the other way when negative.
void addLavaLayer(Object& pool, std::string name, float radius, float height, float turnSeconds,
                  const std::shared_ptr<Material>& material) {
    constexpr float tile = 5; // Metres of lava that one texture covers.
    Object& layer = addFlatScenery(
        pool, std::move(name), cylinder(radius, 0.02f, 40).move({0, height, 0}).projectUvs().scaleUvs(Vec2(1 / tile)));
    layer.require<MeshRenderer>().setMaterial(material);
    auto& turn = layer.add<ArenaScenario::RotateTween>();
    turn._activeSequence = {{.Steps = {{.TargetRotation = {0, turnSeconds > 0 ? 360.f : -360.f, 0},
                                        .Duration = std::abs(turnSeconds),
                                        .RotationMode = RotateMode::AddLocalAxes}}}};
}

/// Sparks of heat that rise off the lava and fade.
void addEmbers(Object& pool, float radius) {
    auto& embers = pool.addChild("Embers").add<ParticleSystem>();
    embers.transform().setLocalEuler({-90, 0, 0});
    embers.emission.perSecond = radius * 2;
    embers.shape = {.kind = ParticleShape::Kind::Cone, .radius = radius * 0.9f, .angle = 5};
    embers.start = {.lifetime = {1.2f, 2.6f},
                    .speed = {0.6f, 1.6f},
                    .size = {0.05f, 0.12f},
                    .color = Color::hex(0xFFD060),
                    .otherColor = Color::hex(0xFF5010)};
    embers.life = {.gravity = -0.2f,
                   .size = Curve::linear({{0, 1}, {1, 0.3f}}),
                   .color = Gradient::between(Color::white, Color::hex(0x401000, 0))};
    embers.setMaterial(engineSystem<EffectMaterials>().softDot);
}

/// A pool of lava, flush with the floor, that burns what drives into it: a glowing melt that turns one way under
/// plates of crust that turn the other, in a rim of scorched stone.
void addLavaPool(Object& parent, const Place& place, float radius) {
    Object& pool = addPlaced(parent, "Lava", place);
    addFlatScenery(pool, "Rim", madeOf(Stuff::Stone, Color::hex(0x3A2D27), cylinder(radius + 0.8f, 0.03f, 40)));
    addLavaLayer(pool, "Melt", radius, 0.03f, 90, lavaLook().melt);
    addLavaLayer(pool, "Crust", radius - 0.2f, 0.05f, -150, lavaLook().crust);
    addEmbers(pool, radius);
    auto& glow = pool.addChild("Glow").add<Light>(Light::Type::Point);
    glow.transform().setLocalPosition({0, 1.5f, 0});
    glow.color = Color::hex(0xFF6A20);
    glow.intensity = 2.5f;
    glow.range = radius * 2.5f;
    pool.setLayer(layers::triggers);
    pool.add<BoxCollider>(Vec3(1.6f * radius, 2, 1.6f * radius), Vec3(0, 1, 0)).setTrigger(true);
    pool.add<LavaDamage>();
    // A warning over it, which turns to the camera and throbs.
    Object& sign = pool.addChild("Lava warning");
    sign.transform().setLocalPosition({0, 2.5f, 0});
    Object& face = sign.addChild("Face");
    addSignText(face, "LAVA", {}, 0.9f, Color::hex(0xFFB02E));
    sign.add<Missiles::FaceCamera>();
    auto& throb = face.add<ArenaScenario::ScaleTween>();
    using Step = ArenaScenario::ScaleTween::ScaleStep;
    throb._activeSequence = {{.Steps = {Step{.TargetScale = Vec3(1.15f), .Duration = 0.6f},
                                        Step{.TargetScale = Vec3(1), .Duration = 0.6f}}}};
    auto& looks = pool.add<LavaDamageVisuals>();
    looks.targetLayers = layers::playerCar | layerMask(layers::bot);
    looks.lavaParticlePrefabs = {lavaFlamePrefab()};
}

/// A red drum that the player's car sets off: a shock wave, then a blast.
void buildExplosiveBarrel(Object& barrel) {
    constexpr float radius = 0.45f;
    constexpr float height = 1.1f;
    MeshBuilder drum = madeOf(Stuff::Paint, Color::hex(0xC8261C), cylinder(radius, height, 18));
    drum.add(madeOf(Stuff::Paint, Color::hex(0xF2C21B), cylinder(radius + 0.01f, 0.16f, 18).move({0, 0.62f, 0})));
    addScenery(barrel, "Drum", std::move(drum));
    addSolidBlock(barrel, {2 * radius, height, 2 * radius});
    Object& fuse = barrel.addChild("Fuse");
    fuse.setLayer(layers::triggers);
    fuse.add<BoxCollider>(Vec3(2 * radius + 0.6f, height, 2 * radius + 0.6f), Vec3(0, height / 2, 0)).setTrigger(true);
    auto& blast = barrel.add<BarelExplode>();
    blast._triggerCollider = fuse.get<BoxCollider>();
    blast._triggerTags = {"Player"};
}

ParticleSystem& addSparks(Object& parent, std::string name) {
    auto& sparks = parent.addChild(std::move(name)).add<ParticleSystem>();
    sparks.shape = {.kind = ParticleShape::Kind::Cone, .radius = 0.05f};
    sparks.start = {.lifetime = {0.2f, 0.5f},
                    .speed = {4, 9},
                    .size = {0.05f, 0.1f},
                    .color = Color::hex(0xFFE27A),
                    .otherColor = Color::hex(0xFF8A1F)};
    sparks.life.gravity = 1;
    sparks.setMaterial(engineSystem<EffectMaterials>().softDot);
    return sparks;
}

/// A spinning saw disk that sweeps to and fro across the floor, throwing sparks as it skims it.
void addSaw(Object& parent, const Place& place, float sweep) {
    constexpr float radius = 1.3f;
    constexpr float hover = 0.25f; // Metres from the disk's rim to the floor.
    Object& saw = addPlaced(parent, "Saw", place);
    Object& disk = saw.addChild("Disk");
    disk.transform().setLocalPosition({0, radius + hover, 0});
    MeshBuilder blade = madeOf(Stuff::Steel, Color::hex(0xC9CDD2), cylinder(radius, 0.08f, 28).move({0, -0.04f, 0}));
    blade.add(madeOf(Stuff::Hazard, Color::white, cylinder(0.35f, 0.2f, 16).move({0, -0.1f, 0})));
    addScenery(disk, "Blade", blade.turn({0, 0, 90}));
    disk.add<CapsuleCollider>(radius, 0.2f);
    disk.add<Rigidbody>().setKinematic(true);
    auto& spin = disk.add<ArenaScenario::RotateTween>();
    spin._activeSequence = {
        {.Steps = {{.TargetRotation = {360, 0, 0}, .Duration = 0.6f, .RotationMode = RotateMode::AddLocalAxes}}}};
    auto& sparks = disk.add<SawDepthSparks>();
    sparks.diskRadius = radius;
    sparks.diskThickness = 0.08f;
    sparks.rayOrigin = disk.transform();
    sparks.rayDistance = 2 * radius;
    sparks.groundLayer = layerMask(layers::scenery);
    sparks.sparksLeft = addSparks(saw, "Sparks left");
    sparks.sparksRight = addSparks(saw, "Sparks right");
    auto& path = saw.add<ArenaScenario::MoveTween>();
    using Step = ArenaScenario::MoveTween::MoveStep;
    path._activeSequence = {{.Steps = {Step{.TargetPosition = {sweep, 0, 0}, .Duration = 3, .IsRelative = true},
                                       Step{.TargetPosition = {-2 * sweep, 0, 0}, .Duration = 6, .IsRelative = true},
                                       Step{.TargetPosition = {sweep, 0, 0}, .Duration = 3, .IsRelative = true}}}};
}

/// A steel plate in the floor that kicks up under a car that comes near it.
void addKickPlate(Object& parent, const Place& place) {
    Object& plate = addPlaced(parent, "Kick plate", place);
    addScenery(plate, "Plate", madeOf(Stuff::Hazard, Color::white, block({3, 0.15f, 3})));
    addSolidBlock(plate, {3, 0.15f, 3});
    plate.add<Rigidbody>().setKinematic(true);
    auto& kick = plate.add<CarWheelDetect>();
    kick.triggerTags = {"Player"};
    kick.useDistanceDetection = true;
    kick.detectionRadius = 3;
    kick.targetMove = {0, 0.6f, 0};
    kick.duration = 0.5f;
}

constexpr Vec3 ramSize{2.1f, 0.45f, 0.14f}; ///< Metres, of a ram's plate.

/// A ram's plate, striped, with spikes along its front.
MeshBuilder ramShape() {
    MeshBuilder shape = madeOf(Stuff::Hazard, Color::white, block(ramSize, {0, -ramSize.y / 2, 0}));
    MeshBuilder spikes;
    for (int i = 0; i < 5; ++i)
        spikes.add(cone(0.09f, 0, 0.32f, 8).turn({90, 0, 0}).move({-0.8f + 0.4f * i, 0, ramSize.z / 2}));
    return shape.add(madeOf(Stuff::Steel, Color::hex(0xC9CED4), std::move(spikes)));
}

/// A steel ram on the front of the player's car, which the pick-ups hand out. Its plate joins the car's body, and so
/// meets what the car drives into first.
void buildRam(Object& root) {
    constexpr float ahead = 2.5f; // Metres from the car's centre of mass to the plate.
    Object& plate = root.addChild("Ram plate");
    plate.transform().setLocalPosition({0, -0.2f, ahead});
    addScenery(plate, "Plate", ramShape());
    plate.add<BoxCollider>(ramSize);
}

/// A turning ram over the floor that hands a ram to the player's car that drives through it, and comes back later.
void addRamPickup(Object& parent, const Place& place) {
    Object& pickup = addPlaced(parent, "Ram pick-up", place);
    pickup.setLayer(layers::triggers);
    pickup.add<BoxCollider>(Vec3(3, 2.5f, 3), Vec3(0, 1.25f, 0)).setTrigger(true);
    Object& icon = pickup.addChild("Icon");
    icon.transform().setLocalPosition({0, 1.3f, 0});
    icon.transform().setLocalScale(Vec3(0.6f));
    addScenery(icon, "Ram", ramShape());
    auto& spin = icon.add<ArenaScenario::RotateTween>();
    spin._activeSequence = {
        {.Steps = {{.TargetRotation = {0, 360, 0}, .Duration = 3, .RotationMode = RotateMode::AddLocalAxes}}}};
    auto& glow = pickup.addChild("Glow").add<Light>(Light::Type::Point);
    glow.transform().setLocalPosition({0, 1.5f, 0});
    glow.color = Color::hex(0xFFC21B);
    glow.range = 5;
    auto& bonus = pickup.add<ArenaBonusActivator>();
    bonus._bonusObject = {"Ram", &buildRam};
    bonus._attachToParent = true;
}

/// A heavy steel sled that shoves itself at the player's car once it comes within reach.
void addCrashCart(Object& parent, const Place& place) {
    constexpr Vec3 size{1.8f, 0.8f, 3.2f};
    Object& cart = addPlaced(parent, "Crash cart", place);
    cart.transform().setPosition(place.position + Vec3(0, size.y / 2 + 0.05f, 0));
    MeshBuilder shape = madeOf(Stuff::Hazard, Color::white, block(size, {0, -size.y / 2, 0}));
    shape.add(madeOf(Stuff::Steel, Color::hex(0x6A7078), block({size.x + 0.2f, 0.3f, 0.3f}, {0, -0.1f, size.z / 2})));
    addScenery(cart, "Sled", std::move(shape));
    cart.add<BoxCollider>(size);
    auto& body = cart.add<Rigidbody>();
    body.setMass(700);
    cart.add<CarCrashAI>().carRigidbody = body;
}

/// A flatbed that shuttles to and fro across the bowl with crates on its deck. They ride with it until the player's car
/// comes at one, which then comes loose and is left to the car.
void addCrateShuttle(Object& parent, const Place& place, float sweep) {
    constexpr Vec3 deck{6, 0.5f, 2.6f};
    constexpr float reach = 1.2f; // Metres round a crate within which the car looses it.
    Object& shuttle = addPlaced(parent, "Crate shuttle", place);
    MeshBuilder shape = madeOf(Stuff::Hazard, Color::white, block(deck));
    for (const float side : {-1.f, 1.f})
        shape.add(madeOf(Stuff::Steel, Color::hex(0x6A7078),
                         block({deck.x + 0.3f, 0.2f, 0.3f}, {0, 0.1f, side * deck.z / 2})));
    addScenery(shuttle, "Deck", std::move(shape));
    // Without a body of its own, the deck carries nothing along by friction: what rides on it rides by being its child,
    // and a crate that has come loose stays where it is as the deck slides on from under it.
    addSolidBlock(shuttle, deck);
    for (const Vec3 spot :
         {Vec3(-2.2f, 0, 0.6f), Vec3(-0.4f, 0, -0.6f), Vec3(2, 0, 0.5f), Vec3(-2.2f, crateSize, 0.6f)}) {
        Object& crate = addCrate(shuttle, {spot + Vec3(0, deck.y, 0), 20 * spot.x});
        Object& tripwire = crate.addChild("Tripwire");
        tripwire.setLayer(layers::triggers);
        const Vec3 size(crateSize + 2 * reach);
        auto& zone = tripwire.add<BoxCollider>(size, Vec3(0, crateSize / 2, 0));
        auto& loose = crate.add<DisableParenting>();
        loose._triggerCollider = zone;
        loose._triggerTags = {"Player"};
    }
    auto& path = shuttle.add<ArenaScenario::MoveTween>();
    using Step = ArenaScenario::MoveTween::MoveStep;
    path._activeSequence = {{.Steps = {Step{.TargetPosition = {sweep, 0, 0}, .Duration = 4, .IsRelative = true},
                                       Step{.TargetPosition = {-2 * sweep, 0, 0}, .Duration = 8, .IsRelative = true},
                                       Step{.TargetPosition = {sweep, 0, 0}, .Duration = 4, .IsRelative = true}}}};
}

/// What each level adds to the bowl: a crate shuttle on the first, lava on the second, and lava, barrels and saws on
/// the third.
void addHazards(ScenarioFrame& frame) {
    addCrateShuttle(frame.levelContent(0), at(0, 12), 14);
    Object& second = frame.levelContent(1);
    for (const Place& pool : {at(-22, -8), at(22, -16), at(0, -2)})
        addLavaPool(second, pool, 4.5f);
    for (const Place& plate : {at(-8, -14), at(10, 14), at(-30, 20)})
        addKickPlate(second, plate);
    for (const Place& cart : {at(30, 20, 200), at(-34, -24, 40)})
        addCrashCart(second, cart);
    Object& third = frame.levelContent(2);
    for (const Place& pool : {at(0, 0), at(-30, 24)})
        addLavaPool(third, pool, 6);
    // Twelve barrels on twenty places, different in every run.
    auto& barrels = third.addChild("Barrels").add<SpawnSystemManager>();
    SpawnSystemManager::SpawnSystem system{.systemName = "Barrels",
                                           .prefabsToSpawn = {{"Explosive barrel", &buildExplosiveBarrel}},
                                           .spawnCount = 12,
                                           .randomRotation = true,
                                           .maxRotation = {0, 360, 0},
                                           .rotationStep = 45};
    for (int i = 0; i < 20; ++i) {
        Object& marker = barrels.object().addChild(fmt::format("Barrel place {}", i));
        marker.transform().setPose(Place{{}, 18.f * i + 9}.moved({0, 0, i % 2 ? 20.f : 30.f}).pose());
        system.positions.emplace_back(marker);
    }
    barrels.spawnSystems.push_back(std::move(system));
    addSaw(third, at(0, 40, 0), 14);
    addSaw(third, at(-40, -10, 90), 10);
}

void addSpawns(ScenarioFrame& frame, CarSpawner& spawner, int index, const Level& level) {
    SpawnParameters parameters{._level = index};
    Object& holder = frame.levelContent(index).addChild("Bot places");
    for (int i = 0; const Place& place : level.spawns) {
        Object& mark = holder.addChild(fmt::format("Bot place {}", i++));
        mark.transform().setPose(place.pose());
        parameters._allSpawnPoints.emplace_back(mark.transform());
    }
    for (const CarType kind : level.kinds)
        parameters._carPrefabs.push_back(botPrefab(kind));
    spawner._spawnParameters.push_back(std::move(parameters));
}

void addPyramids(CarsPyramidSpawner& spawner, Object& parent) {
    CarsPyramidSpawner::PyramidSpawnData data{.Level = 0};
    const std::pair<Place, std::vector<CarType>> stacks[] = {
        {at(-22, 18, 150), {CarType::Smart, CarType::Smart, CarType::Mustang}},
        {at(22, 18, 210), {CarType::PickUp, CarType::Gelik, CarType::Smart}},
    };
    for (const auto& [place, kinds] : stacks) {
        Object& mark = parent.addChild("Pyramid place");
        mark.transform().setPose(place.pose());
        data.CarPyramids.push_back({.SpawnPoint = mark.transform(), .Prefab = pyramidPrefab(kinds)});
    }
    spawner._pyramidSpawnData.push_back(std::move(data));
}

std::vector<LevelPlaces> levelPlaces() {
    std::vector<LevelPlaces> places;
    // No gate finishes a level here, so its finish stands out of the way, hidden.
    for (const Level& level : levels())
        places.push_back({level.start, at(0, arena::innerRadius + 40)});
    return places;
}

} // namespace

std::shared_ptr<const ScenarioData> scenario() {
    static const auto made = std::make_shared<const ScenarioData>(ScenarioData{
        .ScenarioName = "ArenaScenario",
        .ScenarioNameUIKey = "Scenario/Arena/Name",
        .LocationAnalyticsName = "arena_scenario",
        ._scenes = std::vector<std::string>(levelCount, sceneName),
        ._openScenarioFirstSessionEventName = "ArenaScenarioOpen",
    });
    return made;
}

void build() {
    arena::addGrounds();
    // A replay would turn the bots' deaths back, which the count would not.
    GameplaySetting setting{.daylight = Daylight::Dusk,
                            .sunBearing = 250,
                            .fog = Fog{.start = 90, .end = 1600},
                            .replay = ReplayPanel::None};
    gameplayManager& hub = addGameplay(setting);

    Object& root = Object::create("Arena scenario");
    auto& entryPoint = root.add<ArenaScenarioEntryPoint>();
    ScenarioFrame frame = addScenarioFrame(
        hub, entryPoint, {.scenario = scenario(), .levels = levelPlaces(), .fallHeight = -8, .finishHidden = true});
    entryPoint._arenaPlayerProgressProvider = root.add<ArenaPlayerProgressProvider>();
    entryPoint._arenaProgressTracker = root.add<ArenaProgressTracker>();
    auto& spawner = root.addChild("Car spawner").add<CarSpawner>();
    spawner._spawnPointIgnoreLayer = ~(layers::playerCar | layerMask(layers::bot));
    entryPoint._carSpawner = spawner;
    auto& pyramids = root.addChild("Pyramids").add<CarsPyramidSpawner>();
    entryPoint._carsPyramidSpawner = pyramids;
    addPyramids(pyramids, pyramids.object());
    for (int index = 0; const Level& level : levels()) {
        for (const Place& place : {at(-12, 30), at(14, -34)})
            addRamPickup(frame.levelContent(index), place);
        addSpawns(frame, spawner, index++, level);
    }
    addHazards(frame);

    // Under the lava's surface, the overlay glows and drifts like the melt.
    auto& underLava = root.add<LavaUnderwaterColorChange>();
    underLava.underwaterColor = Color::hex(0xFF7A30, 0.65f);
    underLava.underwaterSprite = Sprite::from(meltImage(), 1);
    underLava.pixelsPerUnitMultiplier = 0.5f;

    // Every bot that dies goes up in a blast.
    auto& blasts = Object::create("Bot explosions").add<BotDeathExplosionManager>();
    blasts._objectPool = arena::addObjectPool();
    arena::addWreckScores();
}

} // namespace content::arena_scenario
