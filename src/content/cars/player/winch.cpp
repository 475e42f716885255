/*
 * Fits a winch at the nose of a car whose record has one: a drum, a hook at rest, and a rope with
 * an end hook of its own. The line renderer, the tester and the effect share the drum's object,
 * and the effect takes the rope end as its joint. Line, tester and rope end start switched off, so
 * at first only the drum and the resting hook are on show.
 */
#include "content/cars/player/player_car.hpp"
#include "content/meshes/shapes.hpp"
#include "content/textures/painter.hpp"
#include "engine/render/effects/line_renderer.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/layers.hpp"
#include "game/vehicles/parts/grapple.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float drumRadius = 0.07f; // m
constexpr float drumWidth = 0.34f;  // m
constexpr float ropeWidth = 0.05f;  // m: a synthetic rope, thick enough to be seen across the map.

std::shared_ptr<Material> steel() {
    return Material::lit(Color::hex(0x2A2C30), 0.45f, 0.85f);
}

/// A braided rope of bright fibre, which the winch button tiles by its length.
std::shared_ptr<Material> ropeMaterial() {
    // Each strand slants 16 pixels across over the full height. Strands -1 and 4 run outside the
    // image, from -16 to 0 and from 64 to 80, and only their thickness reaches in, so the braid
    // joins up where it is tiled.
    Painter painter(64, 16, Color::hex(0xC9821A));
    for (int strand = -1; strand < 5; ++strand)
        painter.line({{strand * 16.f, 0}, {strand * 16.f + 16, 16}}, 5, Color::hex(0xF2C14A));
    auto texture = std::make_shared<Texture>(std::move(painter.image));
    auto material = Material::create("unlit", Color::white);
    material->setMainTexture(std::move(texture));
    return material;
}

MeshBuilder hookShape() {
    return torus(0.035f, 0.01f, 12, 6).turn({90, 0, 0}).add(rod({0, 0.035f, 0}, {0, 0.09f, 0}, 0.009f));
}

/// The curves that make the rope snake out in a spiral that settles, and sag a little once it holds.
void shapeRope(GrappleEffect& rope) {
    rope.Curve = Curve::smooth({{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, -1}, {1, 0}});
    rope.Curve.loops = true;
    rope.MagnitudeOverTime = Curve::smooth({{0, 1}, {0.6f, 0.4f}, {1.5f, 0}});
    // Zero at both ends, like the gravity below, so the rope stays fixed at drum and hook and
    // strays most halfway.
    rope.MagnitudeOverDistance = Curve::smooth({{0, 0}, {0.5f, 1}, {1, 0}});
    rope.GravityOverDistance = Curve::smooth({{0, 0}, {0.5f, -1}, {1, 0}});
    rope.GravityOverTime = Curve::smooth({{0, 1}, {1.5f, 0.2f}});
    rope.Magnitude = {0.35f, 0.35f};
    rope.Strength = 0.12f;
    // Both get the same layers. The tester must be on the object before this runs, since the
    // result of get is used as it is.
    rope.mask = rope.object().get<GrappleTester>()->mask = layers::solidWorld;
}

} // namespace

void addWinch(const PlayerCar& car) {
    const CarRecord& record = *car.model.record;
    if (!record.winch)
        return;
    Object& winch = car.chassis.addChild("Winch");
    winch.transform().setLocalPosition({0, record.winch->height, record.shape.noseZ() + 0.02f});
    addMesh(winch, cylinder(drumRadius, drumWidth).turn({0, 0, 90}).build(), steel()).castsShadows = false;

    auto& line = winch.add<LineRenderer>();
    line.width = ropeWidth;
    line.setMaterial(ropeMaterial());
    line.setEnabled(false);
    auto& tester = winch.add<GrappleTester>();
    tester.setEnabled(false);
    auto& rope = winch.add<GrappleEffect>();
    shapeRope(rope);

    Object& end = winch.addChild("Rope end");
    addMesh(end, hookShape().build(), steel());
    end.setActive(false);
    rope.joint = end.transform();

    Object& hook = winch.addChild("Hook");
    hook.transform().setLocalPosition({0, -drumRadius, drumRadius});
    addMesh(hook, hookShape().build(), steel()).castsShadows = false;
    hook.add<copyWinchPos>().rend = line;
}

} // namespace content
