/*
 * Builds the things a car drives into or over, each as generated scenery with a collider or a
 * trigger. Ramps and speed bumps start as a side profile of (ahead, up) points, which track turns
 * into the surface and flanks into the walls below it. Walls and poles are solid, while the spike
 * strip and the glass pane are triggers that a car passes through and that hand the effect to a
 * game component. Shapes mostly start at z = 0 and reach ahead, so that the place marks the near
 * edge.
 */
#include "content/maps/kit/obstacles.hpp"

#include "content/cars/made_once.hpp"
#include "content/effects/crash_effects.hpp"
#include "content/maps/kit/deformers.hpp"
#include "content/maps/kit/markings.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/environment/contact_effects.hpp"
#include "game/layers.hpp"
#include "game/vehicles/parts/tire_cap.hpp"

namespace content {

using namespace engine;

namespace {

constexpr float footing = 0.3f; // Metres that things reach into the ground, so that none floats over a verge.

// The way up follows a curve whose slope grows from 0.35 to 1.65 times height / length. Halfway up
// the default ramp it is 1.5 * 0.5 * 0.675 = 0.51 m high. The length must not be 0.
float heightOn(const RampShape& ramp, float along) {
    const float up = along / ramp.length;
    if (up < 1)
        return ramp.height * up * (0.35f + 0.65f * up);
    // Counted from the far edge of the deck, so it is negative on the deck and 0 where the landing
    // begins. Without a landing the division is skipped.
    const float beyond = along - ramp.length - ramp.deck;
    return ramp.landing > 0 ? smoothStep(ramp.height, 0, beyond / ramp.landing) : ramp.height;
}

/// Its top seen from the side, as (ahead, up).
Outline profileOf(const RampShape& ramp) {
    constexpr int steps = 12;
    Outline profile;
    const auto addPoint = [&](float along) { profile.emplace_back(along, heightOn(ramp, along)); };
    for (int i = 0; i <= steps; ++i)
        addPoint(ramp.length * i / steps);
    // The deck is the straight piece between the last point of the way up and the first one here.
    // A sheer drop needs only that one point, which makes 14 in all; a landing makes 26.
    for (int i = 0; i <= (ramp.landing > 0 ? steps : 0); ++i)
        addPoint(ramp.length + ramp.deck + ramp.landing * i / steps);
    return profile;
}

/// The part of a profile's surface between two offsets to the right.
MeshBuilder track(const Outline& profile, float left, float right) {
    std::vector<Path> sections;
    for (const Vec2 point : profile)
        sections.push_back({{left, point.y, point.x}, {right, point.y, point.x}});
    return loft(sections, Ends::Open, 12);
}

/// The walls under both edges of a profile, and under its far end. Flared walls lean out by `flare` metres at
/// `height`, so that a car that meets one from the side rides up it rather than stops.
MeshBuilder flanks(const Outline& profile, float width, float flare = 0, float height = 1) {
    const float edge = width / 2;
    // Sideways metres for each metre of drop, so height must not be 0. With a flare of 1 and a
    // height of 1.5, the wall under the top crosses ground level 1 m out and ends 1.2 m out at the
    // footing; lower points lean out less.
    const float lean = flare / height;
    const auto foot = [&](Vec2 point) { return Vec3(edge + lean * (point.y + footing), -footing, point.x); };
    MeshBuilder walls;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const Vec2 a = profile[i - 1];
        const Vec2 b = profile[i];
        walls.addFacet({foot(a), {edge, a.y, a.x}, {edge, b.y, b.x}, foot(b)});
    }
    // Added after the mirroring, because this facet already spans both sides and would otherwise
    // be there twice.
    const Vec2 end = profile.back();
    return walls.addMirrorImage().addFacet(
        {{edge, -footing, end.x}, {edge, end.y, end.x}, {-edge, end.y, end.x}, {-edge, -footing, end.x}});
}

// The default ramp gets chevrons 3 m wide, placed 1.8, 3.9, 6 and 8.1 m along; the next would pass
// the limit of 9.1 m.
MeshBuilder chevronsOn(const RampShape& ramp) {
    const float width = std::min(ramp.width * 0.5f, 3.5f);
    MeshBuilder chevrons;
    for (float along = width * 0.6f; along < ramp.length - width * 0.3f; along += width * 0.7f)
        chevrons.add(chevron(width).move({0, 0, along}));
    // Cut up first, since only vertices can follow the curve and a large flat piece would sink
    // into it. The 1.5 cm of lift keeps the paint from flickering against the concrete.
    return chevrons.subdivide(1).warp([&](Vec3 at) { return Vec3(at.x, heightOn(ramp, at.z) + 0.015f, at.z); });
}

/// Stands a shape of markings.hpp up on a face that looks back along z.
MeshBuilder upright(MeshBuilder flat, Vec3 center) {
    return flat.turn({-90, 0, 0}).move(center).slot(Stuff::Marking);
}

} // namespace

void addRamp(Object& map, const Place& place, const RampShape& shape) {
    const Outline profile = profileOf(shape);
    const float edge = shape.width / 2;
    // Leaves a white strip of 0.3 m along each edge, so a ramp has to be wider than 0.6 m.
    const float inner = edge - 0.3f;
    MeshBuilder ramp = madeOf(Stuff::Concrete, shape.color, track(profile, -inner, inner));
    ramp.add(madeOf(Stuff::Concrete, Color::white, track(profile, inner, edge).addMirrorImage()));
    ramp.add(madeOf(Stuff::Concrete, Color::hex(0xC4C6CA), flanks(profile, shape.width, shape.flare, shape.height)));
    // Built before the chevrons are added, so that the raised paint is seen but not driven on.
    const auto solid = ramp.build();
    ramp.add(madeOf(Stuff::Marking, Livery::white, chevronsOn(shape)));
    Object& placed = addScenery(map, "Ramp", ramp, place);
    placed.add<MeshCollider>(solid);
    // Its triangles sorted for the light node collision, which testers can switch on.
    addLightCollision(placed);
}

void addSpeedBump(Object& map, const Place& place, float width, float height) {
    constexpr int steps = 6;
    // The length follows the height, so a higher bump is no steeper: 0.08 m gives 1.12 m, with
    // points 0, 0.04, 0.069 and 0.08 m high up to the crest.
    const float length = height * 14;
    Outline profile;
    for (int i = 0; i <= steps; ++i)
        profile.emplace_back(length * i / steps, height * std::sin(pi * i / steps));
    const MeshBuilder bump = track(profile, -width / 2, width / 2).add(flanks(profile, width)).slot(Stuff::Hazard);
    addScenery(map, "Speed bump", bump, place).add<MeshCollider>(bump.build());
}

void addSpikeStrip(Object& map, const Place& place, float width) {
    constexpr float depth = 0.36f, base = 0.025f; // m
    constexpr float spikeHeight = 0.05f, spikeGap = 0.09f;
    constexpr int rows = 3;
    MeshBuilder strip = madeOf(Stuff::Matte, Color::hex(0x2A2C30), roundedBox({width, base, depth}, 0.01f, 0))
                            .move({0, base / 2, depth / 2});
    // A band of warning paint along each side, so that a driver sees it in time.
    for (const float side : {0.02f, depth - 0.02f})
        strip.add(madeOf(Stuff::Hazard, Color::white, block({width, 0.004f, 0.03f}, {0, base, side})));
    MeshBuilder spikes;
    // Rounds down: a strip 3 m wide gets 33 spikes a row, and one narrower than 0.09 m gets none.
    const int across = static_cast<int>(width / spikeGap);
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < across; ++i) {
            // Centres the row and shifts every other one by half a gap. Even the shifted row stays
            // within the strip: at 3 m its last spike is at 1.485 m.
            const float x = (static_cast<float>(i) + (row % 2 ? 0.5f : 0) - (across - 1) / 2.f) * spikeGap;
            const float z = depth * (row + 1) / (rows + 1);
            spikes.add(cone(0.012f, 0, spikeHeight, 5).move({x, base, z}));
        }
    strip.add(madeOf(Stuff::Steel, Color::hex(0xC9CED4), std::move(spikes)));
    Object& object = addScenery(map, "Spike strip", strip, place);
    // Covers the belt and the spikes, 7.5 cm high in all, so a tyre sets it off as it reaches
    // them. As a trigger it does not hold the car up.
    auto& trigger =
        object.add<BoxCollider>(Vec3(width, base + spikeHeight, depth), Vec3(0, (base + spikeHeight) / 2, depth / 2));
    trigger.setTrigger(true);
    object.setLayer(game::layers::triggers);
    object.add<game::spikeStrip>();
}

void addWall(Object& map, const Place& place, Vec3 size) {
    const Vec3 whole = size + Axis::up * footing;
    // Lowers the middle by half the footing, so that the top stays at size.y: a wall 2 m high is a
    // box of 2.3 m centred at 0.85 m, from -0.3 to 2 m.
    const Vec3 center(0, (size.y - footing) / 2, size.z / 2);
    const MeshBuilder wall = madeOf(Stuff::Concrete, Color::white, roundedBox(whole, 0.05f, 0).move(center));
    addScenery(map, "Wall", wall, place).add<BoxCollider>(whole, center);
}

void addCrashWall(Object& map, const Place& place, float width) {
    constexpr float height = 4;
    constexpr float depth = 2;
    constexpr float proud = 0.02f;
    constexpr float targetSpacing = 4.5f;
    addWall(map, place, {width, height, depth});

    // Reaches 2 cm past the wall on every side, so that the stripes do not flicker against the
    // concrete. The facing gets no collider here; the wall behind it stops the car.
    const auto band = [&](float from, float to) {
        return block({width + 2 * proud, to - from, depth + 2 * proud}, {0, from, depth / 2});
    };
    MeshBuilder facing = band(0, 0.9f).add(band(height - 0.5f, height + proud)).slot(Stuff::Hazard);
    // A wall 10 m wide gets two targets, at -2.25 and 2.25 m. One below 4.5 m still gets one, in
    // the middle.
    const int targets = std::max(1, floorToInt(width / targetSpacing));
    for (int i = 0; i < targets; ++i)
        facing.add(upright(crashTarget(0.85f), {(i - (targets - 1) / 2.f) * targetSpacing, 2.2f, -proud}));
    addScenery(map, "Wall facing", facing, place);
}

void addPole(Object& map, const Place& place, float radius, float height) {
    constexpr int bands = 8;
    // Moves the post back by its radius, so that its near side and not its middle is on the place.
    const Vec3 axis(0, 0, radius);
    MeshBuilder pole = madeOf(Stuff::Paint, Livery::grey, cylinder(radius * 2, 0.06f, 12).move(axis));
    for (int i = 0; i < bands; ++i) {
        const MeshBuilder band = lathe({{radius, height * i / bands}, {radius, height * (i + 1) / bands}}, 10);
        pole.add(madeOf(Stuff::Paint, i % 2 ? Livery::black : Livery::yellow, band).move(axis));
    }
    pole.add(madeOf(Stuff::Paint, Livery::yellow, cone(radius, 0, radius, 10).move({0, height + radius / 2, radius})));
    // The capsule's lower cap is in the ground, so that a bumper meets the full width.
    addScenery(map, "Pole", pole, place)
        .add<CapsuleCollider>(radius, height + 2 * radius, 1, axis + Axis::up * (height / 2));
}

void addGlassPane(Object& map, const Place& place, Vec2 size) {
    constexpr float frame = 0.06f; // Metres.
    Object& pane = addPlaced(map, "Glass pane", place);
    pane.setLayer(game::layers::triggers);
    // All panes share this material, so a change made to it through one pane shows on the others.
    auto glass = madeOnce([] {
        auto material = Material::create("glass", Color::hex(0x9CC8D8));
        material->setFloat("_Transprnt", 0.25f).setFloat("_RefIntensity", 0.7f);
        return material;
    });
    addMesh(pane, box({size.x, size.y, 0.02f}).move({0, size.y / 2, 0}).build(), glass).castsShadows = false;
    MeshBuilder edges;
    for (const float x : {-size.x / 2, size.x / 2})
        edges.add(block({frame, size.y, frame}, {x, 0, 0}));
    edges.add(block({size.x, frame, frame}, {0, size.y - frame, 0}));
    addScenery(pane, "Frame", madeOf(Stuff::Steel, Livery::grey, edges));
    // Much deeper than the 2 cm of glass, so that a fast car is less likely to pass it between two
    // physics steps. The frame gets no collider here.
    pane.add<BoxCollider>(Vec3(size.x, size.y, 0.6f), Vec3(0, size.y / 2, 0)).setTrigger(true);
    Object& shards = addGlassSplinters(pane, {size.x, size.y, 0.05f});
    shards.transform().setLocalPosition({0, size.y / 2, 0});
    pane.add<game::GlassEffect>().glassEffect = shards;
}

} // namespace content
