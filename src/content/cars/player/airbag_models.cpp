/*
 * Builds a car's four airbags and the message that tells of them. Each bag is one full-size mesh
 * with blend shapes for its folded, overfull and empty states, so a change of state needs no new
 * mesh. The bags start hidden, are listed in the car's airbag set and hang from the nodes of its
 * body. That body must therefore have its cloth, and the root its deformation component, before
 * the bags are added.
 */
#include "content/cars/player/player_car.hpp"
#include "content/meshes/shapes.hpp"
#include "content/screens/widgets.hpp"
#include "engine/core/resources.hpp"
#include "engine/math/random.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/deformation_test.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/vehicles/parts/airbags.hpp"

namespace content {
namespace {

using namespace engine;
using namespace game;

/// The blend shape that takes each vertex of the mesh to where `bend` says.
void addShape(Mesh& mesh, std::string name, FunctionRef<Vec3(Vec3)> bend) {
    Mesh bent = mesh;
    for (Vec3& vertex : bent.editVertices())
        vertex = bend(vertex);
    // The normals must follow the bent surface before the differences are taken, or the light
    // would stay that of the full bag.
    bent.recalculateNormals();
    Mesh::BlendShape shape{std::move(name), bent.vertices(), bent.normals()};
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        // The arrays start as bent places and end as offsets: a vertex bent from x = 0.2 to 0.03
        // stores -0.17.
        shape.vertexOffsets[i] -= mesh.vertices()[i];
        shape.normalOffsets[i] -= mesh.normals()[i];
    }
    mesh.addBlendShape(std::move(shape));
}

/// A full bag that grows out of the origin. `slack` gives the places of an empty one, which is creased here.
std::shared_ptr<Mesh> bagMesh(const MeshBuilder& full, Vec3 swelling, FunctionRef<Vec3(Vec3)> slack) {
    // Folding scales towards the origin, so the origin has to be where the bag is fixed.
    constexpr float packedSize = 0.15f, creaseDepth = 0.06f, creasesPerMetre = 11;
    const std::shared_ptr<Mesh> mesh = full.build();
    addShape(*mesh, "Folded", [](Vec3 point) { return point * packedSize; });
    addShape(*mesh, "Inflated", [&](Vec3 point) { return point * swelling; });
    addShape(*mesh, "Deflated", [&](Vec3 point) {
        // The noise is read at the full bag's places, so the creases do not depend on how `slack`
        // moves them.
        const float crease = noise((point.x + point.z) * creasesPerMetre, point.y * creasesPerMetre / 2) - 0.5f;
        return slack(point) + Vec3(1, 0.3f, 1) * (crease * creaseDepth);
    });
    return mesh;
}

/// It opens rearwards.
std::shared_ptr<Mesh> frontBag(Vec3 size) {
    // With a depth of 0.34 the bag reaches from z = 0.017 back to -0.323. Empty, before creasing,
    // its rearmost point drops to y = -0.178 and draws in to z = -0.143.
    return bagMesh(sphere(0.5f, 24).scale(size).move({0, 0, -size.z * 0.45f}), Vec3(1.1f), [](Vec3 point) {
        return Vec3(point.x * 0.75f, point.y * 0.7f + point.z * 0.55f, point.z * 0.35f - 0.03f);
    });
}

/// A quilt of upright chambers that hangs from the roof's edge, and leans out by `lean` metres at its hem.
std::shared_ptr<Mesh> curtain(float length, float height, float lean) {
    constexpr float thickness = 0.07f, chamberWidth = 0.16f;
    // Rounded down: 1 m gives six chambers, centred from z = -0.4 to 0.4. Each is a tenth wider
    // than its spacing, so that neighbours overlap.
    const int chambers = static_cast<int>(length / chamberWidth);
    MeshBuilder quilt;
    for (int i = 0; i < chambers; ++i)
        quilt.add(roundedBox({thickness, height, chamberWidth * 1.1f}, thickness * 0.48f, 2)
                      .move({0, -height / 2, (static_cast<float>(2 * i + 1 - chambers) / 2) * chamberWidth}));
    // The top edge, at y = 0, stays put; at y = -height the shift is the whole of `lean`.
    const auto leaning = [&](Vec3 point) { return point - Axis::right * (point.y / height * lean); };
    return bagMesh(quilt.subdivide(0.12f).warp(leaning), {1.2f, 1.05f, 1},
                   [](Vec3 point) { return point * Vec3(0.6f, 0.85f, 0.97f); });
}

void buildMessage(Object& root) {
    constexpr float shownFor = 2.5f; // s
    const Box plate = becoming(root).hudPlate("Airbags message");
    plate.icon("airline_seat_recline_extra", Theme::iconSize, Theme::accent);
    plate.text({"Hud/AirbagsDeployed", "Airbags deployed"}, {Typeface::Bold, 26, Anchor::Center, false});
    root.destroy(shownFor);
}

} // namespace

void addAirbags(const PlayerCar& car) {
    Object& holder = car.parts.addChild("Airbags");
    auto& set = holder.add<airbags>();
    car.root.require<deformationTest>().AirBags = set;
    const auto cloth = Material::create("airbag", Color::hex(0xCFCBC2));
    const SimulateCloth& body = car.part("body").require<SimulateCloth>();
    const auto addBag = [&](Object& parent, std::string name, std::shared_ptr<Mesh> mesh, Vec3 place) {
        Object& bag = parent.addChild(std::move(name));
        bag.transform().setPose({place, {}});
        set.bags.push_back(addMesh(bag, std::move(mesh), cloth));
        // Where casters are coarse, the body's shadow stands for the cabin's, and so for the bags in it.
        set.bags.back()->casterDetail = Renderer::CasterDetail::Fine;
        set.bags.back()->setEnabled(false);
        // The pose is set before this, as the choice of node depends on where the bag is.
        hangFromNearestNode(body, bag.transform()); // So that a crushed cabin takes it along.
    };

    const Vec3 wheel = car.model.part("steeringWheel").pose.position;
    addBag(holder, "Airbag1", frontBag({0.52f, 0.5f, 0.34f}), wheel + Axis::up * 0.04f);
    // The passenger's bag mirrors the wheel's place across the car, a little higher and further
    // forward.
    addBag(holder, "Airbag1", frontBag({0.56f, 0.5f, 0.5f}), wheel * Vec3(-1, 1, 1) + Vec3(0, 0.06f, 0.14f));

    constexpr float inset = 0.09f, curtainLength = 1; // m
    // The curtain is centred here, so it covers from about 0.24 m ahead of the driver's eye to
    // 0.74 m behind it.
    const float z = car.model.landmarks.driverEye.z - 0.25f;
    const Vec3 rail = car.model.skin.roofEdge(z) - Vec3(inset, inset * 0.6f, 0);
    const Vec3 hem = car.model.skin.belt(z) - Axis::right * (inset * 1.8f);
    // `side` mirrors both the place and the lean, so each hem leans towards its own side's belt
    // line.
    for (const auto& [name, side] : {std::pair("Airbag2", -1.f), {"Airbag3", 1.f}})
        addBag(holder, name, curtain(curtainLength, (rail.y - hem.y) * 0.85f, (hem.x - rail.x) * side),
               rail * Vec3(side, 1, 1));
}

void registerAirbagMessage() {
    Resources::addPrefab(airbags::messagePath, buildMessage);
}

} // namespace content
