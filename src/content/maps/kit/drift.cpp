/*
 * Builds two wind-borne props from merged shapes and leaves their motion to game components. Each
 * function places an object, gathers tinted shapes into one mesh, adds it as scenery, then
 * attaches a mover and fills in its fields. The balloon gets no rigid body and simply drifts,
 * while the tumbleweed is a physics body under a steady push.
 */
#include "content/maps/kit/drift.hpp"

#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/cameras/helpers/facing.hpp"
#include "game/cameras/helpers/motions.hpp"

namespace content {

using namespace engine;

void addBalloon(Object& sky, const Place& place, Color color, float speed) {
    constexpr float throat = 4;         // Metres from the basket's floor to the envelope's mouth.
    constexpr float widest = 8;         // Metres, the envelope's radius.
    constexpr float middle = 13;        // Metres above its mouth.
    constexpr float movePeriod = 0.02f; // Seconds between two steps of its drift.
    Object& balloon = addPlaced(sky, "Balloon", place);
    // Lathe points are (radius, height above the basket's floor), so the envelope runs from 4 m up
    // to 24 m and is widest at 17 m.
    MeshBuilder shape = madeOf(Stuff::Paint, color,
                               lathe({{1.3f, throat},
                                      {widest * 0.8f, throat + 7},
                                      {widest, throat + middle},
                                      {widest * 0.7f, throat + 18},
                                      {0.01f, throat + 20}},
                                     18, 50));
    shape.add(madeOf(Stuff::Paint, Livery::white,
                     torus(widest + 0.05f, 0.45f, 18, 4).turn({90, 0, 0}).move({0, throat + middle, 0})));
    shape.add(madeOf(Stuff::Matte, Color::hex(0x8A6A45), block({1.4f, 1.1f, 1.4f})));
    for (const float x : {-0.6f, 0.6f})
        for (const float z : {-0.6f, 0.6f})
            shape.add(madeOf(Stuff::Steel, Livery::black, rod({x, 1.1f, z}, {x * 2, throat, z * 2}, 0.03f, 3)));
    addScenery(balloon, "Envelope", std::move(shape));
    auto& drift = balloon.add<game::moveUpd>();
    drift.x = movePeriod;
    drift.speed = speed;

    // The badge's origin lies on the envelope's axis, so turning it swings the discs round the
    // envelope. `lookAt` goes on this child alone, which lets the basket and envelope keep their
    // heading.
    Object& badge = balloon.addChild("Badge");
    badge.transform().setLocalPosition({0, throat + middle, 0});
    // The orange disc sits 0.05 m further out than the white one, which keeps their faces from
    // flickering through each other.
    addScenery(
        badge, "Disc",
        madeOf(Stuff::Paint, Livery::white, cylinder(3.2f, 0.2f, 18).turn({90, 0, 0}).move({0, 0, widest - 0.3f}))
            .add(madeOf(Stuff::Paint, Livery::orange,
                        cylinder(2.2f, 0.22f, 18).turn({90, 0, 0}).move({0, 0, widest - 0.25f}))));
    badge.add<game::lookAt>();
}

void addTumbleweed(Object& props, const Place& place, unsigned seed) {
    constexpr float radius = 0.45f; // Metres.
    constexpr float mass = 2;       // kg.
    constexpr float wind = 3;       // N: enough to roll it at a brisk walk over flat ground.
    // Lifted by the radius, because the rings and the collider are both centred on the object's
    // origin.
    Object& weed = addPlaced(props, "Tumbleweed", place.moved({0, radius, 0}));
    constexpr int twigs = 9; // Rings of twigs, each at an angle of its own.
    // The draws happen in a fixed order, four to a ring, so a seed gives the same brush again.
    // Another draw in between would reshape every existing weed.
    Random random(seed);
    MeshBuilder brush;
    for (int i = 0; i < twigs; ++i)
        brush.add(torus(radius * random.range(0.7f, 1.f), 0.025f, 12, 3)
                      .turn({random.range(0.f, 180.f), random.range(0.f, 180.f), random.range(0.f, 180.f)}));
    addScenery(weed, "Brush", madeOf(Stuff::Matte, Color::hex(0xB59A62), std::move(brush)));
    weed.add<SphereCollider>(radius);
    auto& body = weed.add<Rigidbody>();
    body.setMass(mass);
    body.drag = 0.5f;
    body.angularDrag = 0.3f;
    auto& push = weed.add<game::moveDir>();
    push.rigid = body;
    // Taken once from the place, not from the body, whose own forward tumbles as it rolls.
    push.dir = place.pose().rotation * Axis::forward;
    push.speed = wind;
}

} // namespace content
