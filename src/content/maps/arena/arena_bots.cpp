/*
 * Builds the bot cars that fight in the arena, along with the blast and meteor effects thrown
 * about there. One table of looks drives the bots: registration walks it to add a builder for each
 * row, and the bot types table walks it again to fetch those prefabs by the same names. A builder
 * starts from a garage car, repaints it, then adds smoke, brain and health bar, which reach one
 * another through references set during the build. The health colours go through the shared
 * resources too, so registration has to come before the first bot is built.
 */
#include "content/cars/bot_car.hpp"
#include "content/cars/car_model.hpp"
#include "content/maps/arena/arena.hpp"
#include "content/maps/kit/nature.hpp"
#include "content/meshes/shapes.hpp"
#include "content/screens/widgets.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "game/damage/bots/health_controller.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/layers.hpp"
#include "game/modes/arena/arena_marks.hpp"
#include "game/modes/arena/arena_views.hpp"
#include "game/modes/arena/bot_manager.hpp"
#include "game/modes/arena/bot_types.hpp"
#include "game/modes/arena/meteors.hpp"
#include "game/modes/brains/ai_car_controller.hpp"
#include "game/modes/brains/bot_behaviours.hpp"
#include "game/modes/brains/bot_context.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"
#include "game/vehicles/bots/stabilizers.hpp"
#include "game/vehicles/bots/wheel_collider_car_controller.hpp"

#include <fmt/format.h>

namespace content::arena {

using namespace engine;
using namespace game;

namespace {

// The rows must stay in place for the whole run: the registered builders keep references to them,
// and botKinds() hands out a view of them. A row's number in resource names comes from its type,
// not from its position here.
constexpr BotKind looks[] = {
    {CarType::Mustang, "Bullhorn", 18, Color::hex(0xE0531F), Color::hex(0xFFB03A), 0.7f, 12},
    {CarType::Gelik, "Bunker", 24, Color::hex(0x2B3A2A), Color::hex(0x6F8A4E), 0.3f, 10},
    {CarType::PickUp, "Haulback", 26, Color::hex(0x1E6FD9), Color::hex(0x7FD3FF), 0.6f, 11},
    {CarType::Lamborgini, "Stinger", 21, Color::hex(0xC8E01A), Color::hex(0x2FD66A), 0.8f, 16},
    {CarType::Smart, "Pebble", 8, Color::hex(0xF23C8C), Color::hex(0xFFD0E8), 0.5f, 9},
    {CarType::Truck, "Mule", 27, Color::hex(0xF0B51C), Color::hex(0xFF6A00), 0.4f, 10},
    {CarType::Police, "Patrol", 42, Color::hex(0x121A2E), Color::hex(0x3C6BFF), 0.6f, 14},
    {CarType::HARRIS_DULLAHAN_65, "Dullahan", 17, Color::hex(0x6B1FA8), Color::hex(0xFF3FD2), 0.9f, 13},
};

constexpr float barWidth = 160; ///< Units of the health bar's canvas.
constexpr float barHeight = 18;
constexpr float barLift = 0.9f; ///< Metres above the car's roof.

// Visits each material slot of each renderer, hidden ones too, and swaps just those whose material
// is named "paint"; glass, tyres or whatever else sits in other slots keeps its own. A body whose
// paint goes by another name would keep the garage's colours.
void repaint(Object& root, const BotKind& look) {
    std::shared_ptr<Material> paint;
    for (MeshRenderer* renderer : root.getAllInChildren<MeshRenderer>(Inactive::Include))
        for (int slot = 0; slot < std::ssize(renderer->materials()); ++slot) {
            const std::shared_ptr<Material> material = renderer->material(slot);
            if (!material || material->name != "paint")
                continue;
            // The copy is made at the first painted slot and reused for the rest, so a car has one
            // livery material however many panels it has. Setting the colours on the original
            // instead would recolour whatever else shares it.
            if (!paint) {
                paint = material->copy();
                paint->setColor("_Color", look.paint).setColor("_PearlescentColor", look.pearl);
                paint->setFloat("_Metal", look.metal);
            }
            renderer->setMaterial(paint, slot);
        }
}

std::shared_ptr<const HealthColorSO> healthColors() {
    return Resources::load<HealthColorSO>(HealthColorSO::resourcePath);
}

void addHealthBar(Object& root, HealthController& health, float roof) {
    Object& holder = root.addChild("Health bar");
    holder.transform().setLocalPosition({0, roof + barLift, 0});
    const Box board = worldScreen(holder, {barWidth, barHeight}, 0.012f);
    holder.require<Canvas>().takesPointers = false;
    const auto slider = board.slider(1).fill();
    slider->handle->object().setActive(false); // A reading, not a control.
    auto& bar = holder.add<HealthBar>();
    bar._healthController = health;
    bar._slider = slider;
    // A slider without a fill leaves the bar with no image to tint, rather than failing here.
    bar._image = slider->fill ? slider->fill->object().get<SpriteImage>() : nullptr;
    bar._healthColorSO = healthColors();
    holder.add<HealthBarRotator>()._car = root.transform();
}

// The emitter sits at 70% of the roof's height and 0.9 m along the car's z, so a 1.5 m roof puts
// it at 1.05 m. The manager gets a reference, while the object itself belongs to the car.
void addSmoke(Object& root, BotManager& manager, float roof) {
    Object& holder = root.addChild("Wreck smoke");
    holder.transform().setLocalPosition({0, roof * 0.7f, 0.9f});
    auto& smoke = holder.add<ParticleSystem>();
    // Without this, a fresh bot would trail wreck smoke from the moment it is enabled.
    smoke.playOnEnable = false;
    smoke.emission.perSecond = 18;
    smoke.shape = {.kind = ParticleShape::Kind::Sphere, .radius = 0.5f};
    smoke.start = {
        .lifetime = {1.8f, 3}, .speed = {1, 2.2f}, .size = {0.8f, 1.6f}, .color = Color::hex(0x242222, 0.7f)};
    smoke.life = {.gravity = -0.8f,
                  .drag = 0.5f,
                  .size = Curve::linear({{0, 0.6f}, {1, 2.2f}}),
                  .color = Gradient::between(Color::hex(0x2A2826, 0.75f), Color::hex(0x5A5856, 0))};
    smoke.setMaterial(engineSystem<EffectMaterials>().softDot);
    smoke.look = {.round = true, .thins = true};
    manager._smokeParticle = smoke;
}

// All four behaviours steer through the one drive, and all but the drunk one share a context. The
// drive and the health controller must already be on the root, so the car has to be built first.
// The behaviours are added before the brain because it takes references to them.
void addBrain(Object& root, const BotKind& look) {
    auto& drive = root.require<WheelColliderCarController>();
    auto& context = root.add<BotContext>();
    auto& follow = root.add<FollowTarget>();
    follow._carController = drive;
    follow._botContext = context;
    auto& retreat = root.add<Retreat>();
    retreat._carController = drive;
    retreat._botContext = context;
    auto& block = root.add<BlockTargetBehaviour>();
    block._carController = drive;
    block._botContext = context;
    block._leadDistance = look.blockLead;
    block._stopDistance = 5;
    auto& drunk = root.add<DrunkBehaviour>();
    drunk._carController = drive;
    drunk._decisionInterval = 1.2f; // Seconds: often enough that one pushed against a wall soon backs off.
    auto& brain = root.add<AICarController>();
    brain._carController = drive;
    brain._followTarget = follow;
    brain._retreat = retreat;
    brain._healthController = root.require<HealthController>();
    brain._blockTargetBehaviour = block;
    brain._drunkBehaviour = drunk;
    // A scrum tips cars onto their sides and pins them against walls: these right them and twist them free.
    root.add<AutoStabilizer>().rigidbody = root.require<Rigidbody>();
    root.add<CarStuckRotator>().carController = drive;
}

// The order matters. buildBotCar comes first, since the repainting, the layer and the required
// components all work on what it leaves on the root. The layer is passed to the children present
// at that moment; the smoke and the health bar are added after it.
void buildArenaBot(Object& root, const BotKind& look) {
    const std::shared_ptr<const CarModel> model = carModel(look.car, CarDetail::Traffic);
    buildBotCar(root, look.car);
    repaint(root, look);
    root.setLayerWithChildren(layers::bot);
    if (Transform* body = root.transform().find("Body Collider"))
        body->object().add<dynamicCollider>();
    auto& manager = root.require<BotManager>();
    auto& health = root.require<HealthController>();
    // A reference into the model, valid because the shared pointer above is held until the
    // function ends.
    const CarPart& body = model->part("body");
    // Mesh bounds are in the part's own space, so the part's height in the car is added: a body
    // placed at 0.4 m whose mesh tops out at 1.1 m gives a roof at 1.5 m.
    const float roof = body.pose.position.y + body.mesh->bounds().max.y;
    addSmoke(root, manager, roof);
    addBrain(root, look);
    addHealthBar(root, health, roof);
    root.add<EntityToMinimapComponent>().HealthController = health;
}

BotTypesHolderSO botTypes() {
    BotTypesHolderSO table;
    // The name format must match the one in registerArenaBots exactly, or the lookup asks for a
    // prefab that was not registered.
    for (const BotKind& look : looks)
        table._botTypesHolders.push_back({look.type, Resources::prefab(fmt::format("arena/bot{}", int(look.type)))});
    return table;
}

// The stops run in rising order: red at 0, amber at 0.5 and green at 1.
HealthColorSO makeHealthColors() {
    return {{{{0, Color::hex(0xE0311F)}, {0.5f, Color::hex(0xF5C21B)}, {1, Color::hex(0x3BD16F)}}}};
}

} // namespace

std::span<const BotKind> botKinds() {
    return looks;
}

void registerArenaBots() {
    // The lambda captures a reference to the table's row, not to a loop copy, so it still holds
    // good when a bot is built long after this loop has ended.
    for (const BotKind& look : looks)
        Resources::addPrefab(fmt::format("arena/bot{}", int(look.type)),
                             [&look](Object& root) { buildArenaBot(root, look); });
    Resources::add<BotTypesHolderSO>(BotTypesHolderSO::resourcePath, &botTypes);
    Resources::add<HealthColorSO>(HealthColorSO::resourcePath, &makeHealthColors);
}

Prefab explosionPrefab() {
    return {
        "Explosion", [](Object& root) {
            root.add<Boltmere::Explosion>().lifetime = 3;
            auto& fire = root.addChild("Fire").add<ParticleSystem>();
            fire.duration = 0.6f;
            fire.loops = false;
            // All 70 flames come at once at time 0 and none after. With looping left on, the burst
            // would come round again every 0.6 s.
            fire.emission = {.perSecond = 0, .bursts = {{0, 70}}};
            fire.shape = {.kind = ParticleShape::Kind::Sphere, .radius = 1.4f};
            fire.start = {.lifetime = {0.5f, 1.2f},
                          .speed = {3, 9},
                          .size = {2, 4},
                          .color = Color::hex(0xFFE8A8),
                          .otherColor = Color::hex(0xFF5A1A)};
            fire.life = {.gravity = -3,
                         .drag = 2,
                         .size = Curve::linear({{0, 0.7f}, {1, 1.8f}}),
                         .color = Gradient::between(Color::white, Color::hex(0x552211, 0))};
            // Looked up inside the builder, so the effects system has to exist when the builder
            // runs, not when explosionPrefab() is called.
            fire.setMaterial(engineSystem<EffectMaterials>().softDot);
            fire.look = {.round = true, .thins = true};
            auto& smoke = root.addChild("Smoke").add<ParticleSystem>();
            smoke.duration = 1.2f;
            smoke.loops = false;
            // A burst of 20 puffs and then 20 a second for 1.2 s: about 44 to a blast.
            smoke.emission = {.perSecond = 20, .bursts = {{0, 20}}};
            smoke.shape = {.kind = ParticleShape::Kind::Hemisphere, .radius = 1.5f};
            // A quarter turn about x, which brings the dome's own z axis to point upwards.
            smoke.transform().setLocalEuler({-90, 0, 0});
            smoke.start = {.lifetime = {2, 3.5f}, .speed = {2, 4}, .size = {2.5f, 4}, .color = Color::hex(0x2E2C2B)};
            smoke.life = {.gravity = -0.8f,
                          .drag = 0.6f,
                          .size = Curve::linear({{0, 0.7f}, {1, 2.4f}}),
                          .color = Gradient::between(Color::hex(0x3A3836, 0.8f), Color::hex(0x5A5856, 0))};
            smoke.setMaterial(engineSystem<EffectMaterials>().softDot);
            smoke.look = {.round = true, .thins = true};
        }};
}

// Physics and lifetime sit on the root, while the rock's look and the trail are children, so both
// follow the falling body.
Prefab meteorPrefab() {
    return {"Meteor", [](Object& root) {
                constexpr float size = 1.3f;  // Metres across.
                constexpr float mass = 400;   // kg: enough to dent a roof, not to flatten a car.
                constexpr float lifetime = 5; // Seconds: long enough to land and roll a little.
                const MeshBuilder shape = rockShape(size, 0.3f, 7, 12);
                Object& rock = root.addChild("Rock");
                SceneryModel(madeOf(Stuff::Stone, Color::hex(0x4A3A32), shape)).addTo(rock);
                // A sphere, so that the rock rolls whatever its lumps. Its radius is 0.585 m
                // against a nominal half-width of 0.65 m, so the rock's surface sinks slightly
                // into the ground rather than hovering over it.
                root.add<SphereCollider>(size * 0.45f);
                auto& body = root.add<Rigidbody>();
                body.setMass(mass);
                // A fast body can cross a thin collider between two physics steps: at 50 m/s and
                // 50 steps a second it moves a metre each step. Continuous detection catches such
                // hits.
                body.continuous = true;
                auto& meteor = root.add<Meteor>();
                meteor._lifeTime = lifetime;
                meteor._rigidbody = body;
                auto& trail = root.addChild("Trail").add<ParticleSystem>();
                trail.emission.perSecond = 40;
                // 0.52 m, inside the rock's half-width, so sparks seem to come off the rock
                // itself. At 40 a second, living 0.7 s at the longest, about 28 are alive at once.
                trail.shape = {.kind = ParticleShape::Kind::Sphere, .radius = size * 0.4f};
                trail.start = {.lifetime = {0.3f, 0.7f},
                               .speed = {0, 0.5f},
                               .size = {0.6f, 1.2f},
                               .color = Color::hex(0xFFC060),
                               .otherColor = Color::hex(0xFF4A10)};
                trail.life = {.size = Curve::linear({{0, 1}, {1, 0.2f}}),
                              .color = Gradient::between(Color::white, Color::hex(0x401000, 0))};
                trail.setMaterial(engineSystem<EffectMaterials>().softDot);
                trail.look.round = true;
            }};
}

} // namespace content::arena
