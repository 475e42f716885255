/*
 * Builds loose props, dentable tanks and drums, bursting rubbish and a driven truck. Cones, plain
 * barrels and crates are each described once by a shared PropKind, from which addProp makes an
 * object with its own body. Things that dent go another way: they start from a shared model too,
 * but take a mesh of their own before the collider, and ObjectDeformation is tied to both. The
 * rubbish sack and the cistern also hand their components an effect, from a pool for the sack and
 * from a sleeping child object for the cistern.
 */
#include "content/maps/kit/props.hpp"

#include "content/cars/made_once.hpp"
#include "content/maps/kit/coarse_casters.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "framework/utils/object_pool.hpp"
#include "game/damage/object_deformation.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/modes/challenges/trucks.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"

namespace content {

using namespace engine;

namespace {

constexpr float seenWithin = 220; // Metres.
// Beyond these reaches a thing that dents is drawn from a copy coarse enough to keep only its larger dents.
constexpr float drumDetailReach = 30; // Metres.
constexpr float drumFarCell = 0.16f;  // Metres.
constexpr float tankDetailReach = 40; // Metres.
constexpr float tankFarCell = 0.5f;   // Metres.

// One of these serves all props of its kind, which is why it is handed out as const; what differs
// between two props, such as the tint, goes on the object.
struct PropKind {
    const char* name;
    float mass; ///< kg.
    SceneryModel model;
    std::shared_ptr<Mesh> hull;
    std::shared_ptr<Mesh> caster; ///< If set, casts the shadow in the shape's place where casters are coarse.
};

std::shared_ptr<const PropKind> makeCone() {
    constexpr float height = 0.75f;
    const auto band = [](float from, float to, Color color) {
        // Turns a share of the height into a point on the slope: 0.42 gives a radius of 0.111 m at
        // 0.315 m up. Neighbouring bands use the same share where they meet, so no gap shows.
        const auto at = [](float share) { return Vec2(lerp(0.17f, 0.03f, share), share * height); };
        return lathe({at(from), at(to)}, 10).tint(color);
    };
    MeshBuilder shape = block({0.46f, 0.04f, 0.46f}).tint(Livery::black);
    // The hull and the caster each start from a copy of the foot plate, so they have to be made
    // before the coloured bands are added to the shape.
    const auto hull = MeshBuilder(shape).add(block({0.05f, height, 0.05f})).build();
    // Four sides are as round as its shadow needs: 24 triangles in the place of 82.
    const auto caster = MeshBuilder(shape).add(lathe({{0.17f, 0}, {0.03f, height}, {0, height}}, 4)).build();
    shape.add(band(0, 0.42f, Livery::orange)).add(band(0.42f, 0.68f, Livery::white));
    shape.add(band(0.68f, 1, Livery::orange)).add(lathe({{0.03f, height}, {0, height}}, 10).tint(Livery::black));
    return std::make_shared<PropKind>(PropKind{"Cone", 4, SceneryModel(shape), hull, caster});
}

/// A drum's side, rolled at its two hoops and its rims.
Outline barrelProfile() {
    // The wall lies 1.5 cm inside the hoops and rims, which alone reach the full radius.
    constexpr float body = barrelRadius - 0.015f;
    Outline profile{{0, 0}, {barrelRadius, 0}, {body, 0.04f}};
    for (const float hoop : {barrelHeight / 3, barrelHeight * 2 / 3})
        profile.insert(profile.end(), {{body, hoop - 0.03f}, {barrelRadius, hoop}, {body, hoop + 0.03f}});
    // The profile starts and ends on the axis, so turning it gives a closed drum with a lid and a
    // bottom.
    profile.insert(profile.end(), {{body, barrelHeight - 0.04f}, {barrelRadius, barrelHeight}, {0, barrelHeight}});
    return profile;
}

/// It is light grey, for its renderer to tint.
std::shared_ptr<const PropKind> makeBarrel() {
    constexpr int sides = 12;
    const Outline profile = barrelProfile();
    const auto hull = cylinder(barrelRadius, barrelHeight, sides).move({0, barrelHeight / 2, 0}).build();
    return std::make_shared<PropKind>(PropKind{"Barrel", 18, SceneryModel(lathe(profile, sides, 35)), hull, hull});
}

std::shared_ptr<const PropKind> makeCrate() {
    constexpr float batten = 0.11f;
    // Puts the outer face of a batten at half the crate size. The box inside is 6 cm smaller, so
    // its sides lie 3 cm behind the battens.
    constexpr float edge = (crateSize - batten) / 2;
    // Only one side is built, with a single post, and then repeated four times round the crate; a
    // second post here would double each corner.
    MeshBuilder battens = box({batten, crateSize, batten}).move({edge, 0, edge});
    for (const float y : {-edge, edge})
        battens.add(box({crateSize - 2 * batten, batten, batten}).move({0, y, edge}));
    battens.add(box({crateSize * 1.1f, batten, 0.04f}).turn({0, 0, 45}).move({0, 0, edge + 0.02f}));
    MeshBuilder shape = box(Vec3(crateSize - 0.06f)).tint(Color::hex(0xB98A52));
    const auto hull = block(Vec3(crateSize)).build();
    // The move comes last and lifts box and battens together, so that the crate stands on its
    // base. The hull is made from a block, which already rises from 0, and needs no lift.
    shape.add(battens.repeatAround(Axis::up, 4).tint(Color::hex(0xD9B076))).move({0, crateSize / 2, 0});
    return std::make_shared<PropKind>(PropKind{"Crate", 14, SceneryModel(shape.slot(Stuff::Matte)), hull, hull});
}

// Nothing keeps a reference to the kind itself after the call, only its meshes are passed on.
// Without a caster the drawn shape is left to cast its own shadow.
Object& addProp(Object& props, const Place& place, const PropKind& kind, Color tint = Color::white) {
    Object& prop = addPlaced(props, kind.name, place);
    MeshRenderer& renderer = kind.model.addTo(prop);
    renderer.tint = tint;
    prop.add<LodGroup>().addLevel(seenWithin, {&renderer});
    if (kind.caster)
        addShadowCaster(prop, renderer, kind.caster);
    prop.add<MeshCollider>(kind.hull, true);
    prop.add<game::dynamicCollider>();

    auto& body = prop.add<Rigidbody>();
    body.setMass(kind.mass);
    body.drag = 0.1f;
    body.angularDrag = 0.6f;
    body.maxAngularSpeed = 25;
    // These props are light and get knocked away fast; continuous collision keeps them from
    // passing through thin things between two steps.
    body.continuous = true;
    return prop;
}

/// The drum of `makeBarrel`, fine enough to crumple under a dent a metre across, and no finer: it is drawn twice a
/// frame near the car, once for its shadow.
std::shared_ptr<const SceneryModel> makeDentableBarrel() {
    constexpr int sides = 20;
    constexpr float dentMesh = 0.14f; // Metres between its vertices.
    // A dent can only move vertices that exist, and the long smooth stretches between the hoops
    // have none until they are divided.
    return std::make_shared<SceneryModel>(lathe(barrelProfile(), sides, 35).subdivide(dentMesh).slot(Stuff::Paint));
}

/// A dented thing keeps its mesh apart from the others of its kind.
MeshRenderer& addOwnModel(Object& object, const SceneryModel& model) {
    MeshRenderer& renderer = model.addTo(object);
    // Without this a dent in one drum would show on every drum that shares the model.
    object.require<MeshFilter>().ownMesh();
    return renderer;
}

Object& addFireball(Object& parent, Vec3 at) {
    Object& blast = parent.addChild("Explosion");
    blast.transform().setLocalPosition(at);
    // Switched off before the particle systems are added, so that nothing burns until the object
    // is activated. The smoke is a child and wakes with it.
    blast.setActive(false);
    ParticleSystem& fire = blast.add<ParticleSystem>();
    fire.duration = 1;
    // The burst gives 60 flames at once and the steady rate some 40 more in the first second. The
    // negative gravity further down makes them rise.
    fire.emission = {.perSecond = 40, .bursts = {{0, 60}}};
    fire.shape = {.kind = ParticleShape::Kind::Sphere, .radius = 1.6f};
    fire.start = {.lifetime = {0.6f, 1.4f},
                  .speed = {1.5f, 6},
                  .size = {2.5f, 4.5f},
                  .color = Color::hex(0xFFE8A8),
                  .otherColor = Color::hex(0xFF6A24)};
    fire.life = {.gravity = -2.5f,
                 .drag = 1.2f,
                 .size = Curve::linear({{0, 0.6f}, {1, 1.6f}}),
                 .color = Gradient::between(Color::white, Color::hex(0x552211, 0))};
    fire.setMaterial(engineSystem<EffectMaterials>().softDot);
    fire.look = {.round = true, .thins = true};
    ParticleSystem& smoke = blast.addChild("Smoke").add<ParticleSystem>();
    smoke.emission.perSecond = 14;
    smoke.shape = {.kind = ParticleShape::Kind::Hemisphere, .radius = 1.2f};
    smoke.transform().setLocalEuler({-90, 0, 0});
    // A puff lives 3 to 5 s against 0.6 to 1.4 s for a flame, so smoke still hangs where the
    // flames born with it have gone.
    smoke.start = {.lifetime = {3, 5}, .speed = {1, 2.5f}, .size = {2, 3.5f}, .color = Color::hex(0x2E2C2B, 0.6f)};
    smoke.life = {.gravity = -0.6f,
                  .drag = 0.4f,
                  .size = Curve::linear({{0, 0.7f}, {1, 2.4f}}),
                  .color = Gradient::between(Color::hex(0x3A3836, 0.7f), Color::hex(0x5A5856, 0))};
    smoke.setMaterial(engineSystem<EffectMaterials>().softDot);
    smoke.look = {.round = true, .thins = true};
    return blast;
}

constexpr const char* litterPool = "Explosion"; // The pool that bursting rubbish draws its litter from.

/// Scraps that fly up and drift down, and then go back to their pool.
Prefab litter() {
    // Runs for each object made from the prefab, so it must build all of it from the bare root and
    // rely on nothing outside.
    return {"Litter", [](Object& root) {
                root.add<game::Boltmere::Explosion>();
                ParticleSystem& scraps = root.addChild("Scraps").add<ParticleSystem>();
                scraps.duration = 0.2f;
                scraps.loops = false;
                // All 40 scraps come from the burst at the start; with no steady rate and no loop,
                // the last is gone about 2.8 s later.
                scraps.emission = {.perSecond = 0, .bursts = {{0, 40}}};
                scraps.shape = {.kind = ParticleShape::Kind::Hemisphere, .radius = 0.3f};
                scraps.transform().setLocalEuler({-90, 0, 0}); // The half sphere opens upwards.
                scraps.start = {.lifetime = {1.5f, 2.8f},
                                .speed = {2, 6},
                                .size = {0.06f, 0.16f},
                                .angle = {0, 360},
                                .spin = {-400, 400},
                                .color = Color::hex(0xE8E2D0),
                                .otherColor = Color::hex(0x4B5A3C)};
                scraps.life = {.gravity = 4, .drag = 1.8f};
                scraps.setMaterial(engineSystem<EffectMaterials>().plain);
            }};
}

} // namespace

void addRubbishSack(Object& props, const Place& place) {
    constexpr float size = 0.7f; // Metres across.
    const auto sack = madeOnce([] {
        // The body is 0.56 m high and centred at 0.266 m, so it dips 1.4 cm into the ground and
        // does not seem to balance on a point. The small sphere on top is the knot.
        MeshBuilder lumps = sphere(size / 2, 10).scale({1, 0.8f, 0.9f}).move({0, size * 0.38f, 0});
        lumps.add(sphere(size / 8, 6).move({0.04f, size * 0.76f, 0})).slot(Stuff::Matte).tint(Livery::black);
        return std::make_shared<SceneryModel>(lumps);
    });
    Object& prop = addPlaced(props, "Rubbish sack", place);
    sack->addTo(prop).tint = Color::hex(0x3A3F45);
    // A trigger, so the car drives through the sack and is not stopped; only what carries the tag
    // below sets it off.
    prop.add<SphereCollider>(size / 2, Vec3(0, size * 0.4f, 0)).setTrigger(true);
    auto& trash = prop.add<game::TrashParticle>();
    trash.triggerTags = {"Player"};
    trash.particlePoolName = litterPool;
    // The first sack makes the pool and later ones find it by its name, so no other object may be
    // called "Litter" before that. The pool's tag and particlePoolName have to be the same text,
    // which is why both use litterPool.
    if (!Object::findByName("Litter", Inactive::Include)) {
        auto& pool = Object::create("Litter").add<qtx::ObjectPool>();
        pool._pools.push_back({.tag = litterPool, .prefab = litter(), .size = 4});
    }
}

void addDentableBarrel(Object& props, const Place& place, Color color) {
    const auto model = madeOnce([] { return makeDentableBarrel(); });
    Object& prop = addPlaced(props, "Steel drum", place);
    // The drum takes its own mesh here, ahead of the shadow, the far level and the collider, so
    // that they are set up with this drum's mesh and not the shared one.
    MeshRenderer& renderer = addOwnModel(prop, *model);
    renderer.tint = color;
    addBentShadow(prop);
    addBentFarLevel(prop, drumDetailReach, drumFarCell);
    auto& collider = prop.add<MeshCollider>(prop.require<MeshFilter>().ownMesh(), true);
    prop.add<game::dynamicCollider>();
    auto& body = prop.add<Rigidbody>();
    // Apart from the mass, the body has the same settings as in addProp, so a drum that dents
    // slides and tumbles like the plain props.
    body.setMass(22);
    body.drag = 0.1f;
    body.angularDrag = 0.6f;
    body.maxAngularSpeed = 25;
    body.continuous = true;
    auto& dents = prop.add<game::ObjectDeformation>();
    // The component is given the filter and the collider, so both must already be on the object.
    dents._meshFilter = prop.get<MeshFilter>();
    dents._meshCollider = collider;
    dents._resetPosition = false;
}

void addCistern(Object& map, const Place& place, Color color, float cell) {
    constexpr float length = 7;
    constexpr float radius = 1.25f;
    constexpr float lift = 0.55f;      // Metres of cradle under it.
    constexpr float shadowCell = 0.3f; // Metres: a row of tanks stands in the contact shadow at once.
    // The cell is part of the key because it changes the mesh: tanks with the same cell share a
    // starting model, others get their own.
    const auto tank = madeOnce(cell, [cell] {
        // Drawn upright round y and then laid along z. The domed ends add 0.5 m each, so the tank
        // is 8 m long, and its top is at 2 * 1.25 + 0.55 = 3.05 m.
        MeshBuilder shell = lathe({{0, -length / 2 - 0.5f},
                                   {radius * 0.6f, -length / 2 - 0.35f},
                                   {radius, -length / 2},
                                   {radius, length / 2},
                                   {radius * 0.6f, length / 2 + 0.35f},
                                   {0, length / 2 + 0.5f}},
                                  32, 30);
        // The whole shell is drawn wherever it is seen: no finer than a dent needs.
        shell.turn({90, 0, 0}).move({0, radius + lift, 0}).subdivide(cell);
        return std::make_shared<SceneryModel>(shell.slot(Stuff::Paint));
    });
    Object& prop = addPlaced(map, "Cistern", place);
    addOwnModel(prop, *tank).tint = color;
    addBentShadow(prop, shadowCell);
    addBentFarLevel(prop, tankDetailReach, tankFarCell);
    // No Rigidbody goes on the tank, so a crash dents it but does not push it away.
    auto& collider = prop.add<MeshCollider>(prop.require<MeshFilter>().ownMesh());
    // The cradles are 1.175 m high and reach into the shell: at their outer edges, 1.06 m from the
    // middle, its underside is 1.14 m up, so no gap shows.
    for (const float z : {-length / 3, length / 3}) {
        Object& cradle = addScenery(
            prop, "Cradle", block({radius * 1.7f, lift + radius * 0.5f, 0.4f}).slot(Stuff::Steel).tint(Livery::grey));
        cradle.transform().setLocalPosition({0, 0, z});
    }
    // Fills the space under the tank with something solid, 0.55 m high and 5.6 m long, as the
    // cradles get no collider here.
    addSolidBlock(prop, {radius * 1.7f, lift, length * 0.8f});
    auto& dents = prop.add<game::ObjectDeformation>();
    dents._meshFilter = prop.get<MeshFilter>();
    dents._meshCollider = collider;
    dents._maxDeformationRadius = 1.4f;
    dents._deformationStrength = 0.3f;
    auto& cistern = prop.add<game::Cistern>();
    cistern._objectDeformation = dents;
    // The fireball sits 3.85 m up, 0.8 m above the top of the shell.
    cistern._explosion = addFireball(prop, {0, 2 * radius + lift + 0.8f, 0});
}

void addCone(Object& props, const Place& place) {
    addProp(props, place, *madeOnce([] { return makeCone(); }));
}

Object& addBarrel(Object& props, const Place& place, Color color) {
    return addProp(props, place, *madeOnce([] { return makeBarrel(); }), color);
}

Object& addCrate(Object& props, const Place& place) {
    return addProp(props, place, *madeOnce([] { return makeCrate(); }));
}

// Works on an object that the caller has made and sets its pose directly, so it may be called only
// once for each truck: it adds a body, a collider and a drive every time.
game::moveFixedUpdate& addTestTruck(Object& truck, const Place& place, float speed) {
    constexpr float movePeriod = 0.002f; // Seconds of game time between two moves of the truck.
    truck.transform().setPose(place.pose());
    MeshBuilder body = madeOf(Stuff::Paint, Livery::orange, block({2.6f, 2.6f, 2.4f}, {0, 0.6f, 3.6f}));
    body.add(madeOf(Stuff::Cladding, Livery::white, block({2.6f, 3.2f, 6.4f}, {0, 0.6f, -1})));
    body.add(madeOf(Stuff::Glazing, Color::white, block({2.4f, 1, 0.1f}, {0, 2, 4.85f})));
    for (const float z : {-3.f, 0.f, 3.6f})
        body.add(
            madeOf(Stuff::Matte, Livery::black, cylinder(0.55f, 2.7f, 12).turn({0, 0, 90}).move({1.35f, 0.55f, z})));
    SceneryModel(body).addTo(truck);
    // One box for cab and load, from 0.2 to 3.8 m up and from -4.8 to 5.2 m along, a little longer
    // than the drawn truck at both ends.
    truck.add<BoxCollider>(Vec3(2.6f, 3.6f, 10), Vec3(0, 2, 0.2f));
    // Being kinematic, it is moved by the drive and not by forces, so a car that it hits cannot
    // slow it or turn it.
    truck.add<Rigidbody>().setKinematic(true);
    // So that it crushes a car that stands still.
    truck.add<game::dynamicCollider>();
    auto& drive = truck.add<game::moveFixedUpdate>();
    // The drive takes a distance for each move, so a speed of 20 m/s becomes 0.04 m. If the time
    // between moves changes, movePeriod has to change with it.
    drive.initSpeed = drive.speed = speed * movePeriod;
    return drive;
}

} // namespace content
