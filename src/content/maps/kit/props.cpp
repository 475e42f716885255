#include "content/maps/kit/props.hpp"

#include "content/cars/made_once.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"

namespace content {

using namespace engine;

namespace {

constexpr float seenWithin = 220; // Metres.

struct PropKind {
    const char* name;
    float mass; ///< kg.
    SceneryModel model;
    std::shared_ptr<Mesh> hull;
};

std::shared_ptr<const PropKind> makeCone() {
    constexpr float height = 0.75f;
    const auto band = [](float from, float to, Color color) {
        const auto at = [](float share) { return Vec2(lerp(0.17f, 0.03f, share), share * height); };
        return lathe({at(from), at(to)}, 10).tint(color);
    };
    MeshBuilder shape = block({0.46f, 0.04f, 0.46f}).tint(Livery::black);
    const auto hull = MeshBuilder(shape).add(block({0.05f, height, 0.05f})).build();
    shape.add(band(0, 0.42f, Livery::orange)).add(band(0.42f, 0.68f, Livery::white));
    shape.add(band(0.68f, 1, Livery::orange)).add(lathe({{0.03f, height}, {0, height}}, 10).tint(Livery::black));
    return std::make_shared<PropKind>(PropKind{"Cone", 4, SceneryModel(shape), hull});
}

/// It is light grey, for its renderer to tint.
std::shared_ptr<const PropKind> makeBarrel() {
    constexpr int sides = 12;
    constexpr float body = barrelRadius - 0.015f;
    Outline profile{{0, 0}, {barrelRadius, 0}, {body, 0.04f}};
    for (const float hoop : {barrelHeight / 3, barrelHeight * 2 / 3})
        profile.insert(profile.end(), {{body, hoop - 0.03f}, {barrelRadius, hoop}, {body, hoop + 0.03f}});
    profile.insert(profile.end(), {{body, barrelHeight - 0.04f}, {barrelRadius, barrelHeight}, {0, barrelHeight}});
    const auto hull = cylinder(barrelRadius, barrelHeight, sides).move({0, barrelHeight / 2, 0}).build();
    return std::make_shared<PropKind>(PropKind{"Barrel", 18, SceneryModel(lathe(profile, sides, 35)), hull});
}

std::shared_ptr<const PropKind> makeCrate() {
    constexpr float batten = 0.11f;
    constexpr float edge = (crateSize - batten) / 2;
    MeshBuilder battens = box({batten, crateSize, batten}).move({edge, 0, edge});
    for (const float y : {-edge, edge})
        battens.add(box({crateSize - 2 * batten, batten, batten}).move({0, y, edge}));
    battens.add(box({crateSize * 1.1f, batten, 0.04f}).turn({0, 0, 45}).move({0, 0, edge + 0.02f}));
    MeshBuilder shape = box(Vec3(crateSize - 0.06f)).tint(Color::hex(0xB98A52));
    shape.add(battens.repeatAround(Axis::up, 4).tint(Color::hex(0xD9B076))).move({0, crateSize / 2, 0});
    return std::make_shared<PropKind>(
        PropKind{"Crate", 14, SceneryModel(shape.slot(Stuff::Matte)), block(Vec3(crateSize)).build()});
}

void addProp(Object& props, const Place& place, const PropKind& kind, Color tint = Color::white) {
    Object& prop = addPlaced(props, kind.name, place);
    MeshRenderer& renderer = kind.model.addTo(prop);
    renderer.tint = tint;
    prop.add<LodGroup>().addLevel(seenWithin, {&renderer});
    prop.add<MeshCollider>(kind.hull, true);
    prop.add<game::dynamicCollider>();

    auto& body = prop.add<Rigidbody>();
    body.setMass(kind.mass);
    body.drag = 0.1f;
    body.angularDrag = 0.6f;
    body.maxAngularSpeed = 25;
    body.continuous = true;
}

} // namespace

void addCone(Object& props, const Place& place) {
    addProp(props, place, *madeOnce([] { return makeCone(); }));
}

void addBarrel(Object& props, const Place& place, Color color) {
    addProp(props, place, *madeOnce([] { return makeBarrel(); }), color);
}

void addCrate(Object& props, const Place& place) {
    addProp(props, place, *madeOnce([] { return makeCrate(); }));
}

} // namespace content
