#include "content/maps/gridmap/grounds.hpp"
#include "content/maps/kit/materials.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/meshes/shapes.hpp"
#include "content/textures/painter.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/environment/scene_scripts.hpp"
#include "game/layers.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace content::gridmap {

using namespace engine;

namespace {

constexpr Vec2 clothSize{3.2f, 1.7f}; // Metres.
constexpr float poleHeight = 6.5f;

/// The game's badge: a dented ring round a disc, the same both ways round, since a banner is seen from both sides.
std::shared_ptr<Texture> badge() {
    constexpr int size = 256;
    constexpr Vec2 middle(size / 2.f);
    Painter painter(size, size);
    painter.disc(middle, 118, Livery::orange).disc(middle, 96, Livery::white).disc(middle, 86, Livery::navy);
    const Outline dent{{60, 150}, {96, 112}, {128, 146}, {160, 112}, {196, 150}};
    painter.line(dent, 16, Livery::orange);
    painter.rectangle({{78, 86}, {178, 98}}, Livery::white, 6);
    auto texture = std::make_shared<Texture>(std::move(painter.image));
    texture->wrap = Texture::Wrap::Clamp;
    return texture;
}

/// A cloth on a pole that waves out from it, with the badge thrown onto it from a box in front. `heading` turns the
/// cloth's free edge; the wave's phase follows it, so that two banners that face apart wave out of step.
void addBanner(Object& map, const Place& place, const std::shared_ptr<Texture>& picture) {
    addScenery(map, "Banner pole",
               madeOf(Stuff::Steel, Livery::grey, cylinder(0.09f, poleHeight + 0.3f, 8).move({0, -0.3f, 0})), place);

    Object& banner = map.addChild("Banner");
    banner.transform().setPose(place.moved({0, poleHeight, 0}).pose());
    auto cloth = Material::create("banner", Livery::navy);
    cloth->setTexture("_DecalTex", picture);
    MeshBuilder shape = plane(clothSize).turn({-90, 0, 0}).move({clothSize.x / 2, -clothSize.y / 2, 0});
    addMesh(banner, shape.subdivide(0.2f).build(), cloth).castsShadows = false; // A waving shadow would lie still.
    auto& wave = banner.add<game::ShaderScript>();
    wave.mat = cloth;
    wave.Speed = 3;
    wave.Frequency = 2.2f;
    wave.Amplitude = 0.16f;
    auto& step = banner.add<game::materialRot>();
    step.mat = cloth;
    step.matVar = "_Phase";
    step.multi = pi / 180; // A radian of phase for each radian of heading.

    Object& projector = banner.addChild("Badge projector");
    projector.transform().setLocalPosition({clothSize.x / 2, -clothSize.y / 2, 0});
    projector.transform().setLocalScale({clothSize.y * 0.9f, clothSize.y * 0.9f, 2});
    // Only its place is wanted: it is never drawn.
    addMesh(projector, box(Vec3(1)).build(), Material::create("unlit")).setEnabled(false);
    projector.add<game::TattooSetDecalMatrix>().tattooMaterial = cloth;
}

/// A glowing ring on a post, which fades in and out; `twin`, when given, glows in step by copying its material.
MeshRenderer& addBeacon(Object& map, const Place& place, MeshRenderer* twin) {
    constexpr float height = 2.6f;
    addScenery(map, "Beacon post", madeOf(Stuff::Paint, Livery::black, cylinder(0.12f, height, 8)), place);
    Object& ring = map.addChild("Beacon");
    ring.transform().setPose(place.moved({0, height + 0.35f, 0}).pose());
    auto glow = Material::create("unlit_additive", Livery::orange);
    MeshRenderer& renderer = addMesh(ring, madeOf(Stuff::Paint, Color::white, torus(0.3f, 0.08f, 20, 6)).build(), glow);
    renderer.castsShadows = false;
    if (twin)
        ring.add<game::materialCopy>().rend = *twin;
    else
        ring.add<game::OscillateAlpha>();
    return renderer;
}

/// A ball of soft stuff that drops from high up as the scene opens and settles where it lands.
void addSoftBall(Object& map, const Place& place) {
    constexpr float radius = 3.5f; // Metres in the mesh, which the ball's own model scales down.
    Object& ball = map.addChild("Soft ball");
    ball.transform().setPose(place.pose());
    MeshRenderer& renderer = addMesh(ball, sphere(radius, 8).build(), Material::lit(Livery::teal, 0.6f));
    ball.add<game::Verlet3>();
    ball.add<game::displaceSphere>().rend = renderer;
}

/// A bag that hangs on a spring from a frame, for a car to knock about.
void addPunchBag(Object& map, const Place& place) {
    constexpr float frameHeight = 5, frameSpan = 3.5f; // Metres.
    constexpr float bagLength = 1.8f, bagRadius = 0.45f, bagMass = 60;
    constexpr float stiffness = 2500, damping = 200; // N/m, N s/m: it sags a hand's breadth, and swings.
    MeshBuilder frame;
    for (const float side : {-1.f, 1.f})
        frame.add(block({0.2f, frameHeight, 0.2f}, {side * frameSpan / 2, 0, 0}));
    frame.add(block({frameSpan + 0.2f, 0.2f, 0.2f}, {0, frameHeight, 0}));
    Object& stand = addScenery(map, "Punch bag frame", madeOf(Stuff::Paint, Livery::red, frame), place);
    for (const float side : {-1.f, 1.f})
        addSolidBlock(stand, {0.2f, frameHeight, 0.2f}, {side * frameSpan / 2, 0, 0});

    Object& hook = map.addChild("Punch bag hook");
    hook.transform().setPosition(place.moved({0, frameHeight, 0}).position);
    auto& hold = hook.add<Rigidbody>();
    hold.setKinematic(true);

    Object& bag = map.addChild("Punch bag");
    bag.transform().setPosition(place.moved({0, frameHeight - bagLength / 2 - 0.5f, 0}).position);
    SceneryModel(madeOf(Stuff::Matte, Livery::black, cylinder(bagRadius, bagLength, 12).move({0, -bagLength / 2, 0})))
        .addTo(bag);
    // Up to the hook from where the bag hangs by its weight; it swings with the bag.
    const float rope = 0.5f + bagMass * 9.81f / stiffness;
    addScenery(bag, "Rope", madeOf(Stuff::Steel, Livery::grey, rod({0, 0, 0}, {0, rope, 0}, 0.03f, 6)),
               {{0, bagLength / 2, 0}});
    bag.add<CapsuleCollider>(bagRadius, bagLength);
    auto& body = bag.add<Rigidbody>();
    body.setMass(bagMass);
    auto& spring = bag.add<game::CustomSpringJoint>();
    spring.connectedBody = hold;
    spring.anchor = {0, bagLength / 2 + 0.5f, 0};
    spring.spring = stiffness;
    spring.damper = damping;
}

} // namespace

void addYardShow(Object& map, game::gameplayManager& hub) {
    constexpr Vec2 showFrom{-6, -104}, showTo{30, -86}; // The ground just ahead of the first start.
    const auto picture = badge();
    addBanner(map, {{showFrom.x + 4, 0, showTo.y}, 180}, picture);
    addBanner(map, {{showTo.x - 4, 0, showTo.y}}, picture);
    MeshRenderer& first = addBeacon(map, {{showFrom.x + 4, 0, showTo.y - 3}}, nullptr);
    addBeacon(map, {{showTo.x - 4, 0, showTo.y - 3}}, &first);
    addSoftBall(map, {{showFrom.x, 0, showFrom.y + 6}});
    addPunchBag(map, {{showTo.x + 4, 0, showFrom.y + 8}, 90});

    Object& zone = map.addChild("Show ground");
    zone.setLayer(game::layers::triggers);
    zone.transform().setPosition({(showFrom.x + showTo.x) / 2, 0, (showFrom.y + showTo.y) / 2});
    zone.add<BoxCollider>(Vec3(showTo.x - showFrom.x, 4, showTo.y - showFrom.y), Vec3(0, 2, 0)).setTrigger(true);
    zone.add<game::grayZone>().manager = hub;
}

} // namespace content::gridmap
