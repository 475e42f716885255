#include "content/maps/kit/deformers.hpp"

#include "content/cars/car_materials.hpp"
#include "content/cars/wheels.hpp"
#include "content/maps/kit/coarse_casters.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/deformers/deform.hpp"
#include "game/damage/deformers/deform_ground.hpp"
#include "game/damage/deformers/deform_tire.hpp"
#include "game/damage/deformers/small_deformers.hpp"
#include "game/layers.hpp"
#include "game/softbody/light/octree.hpp"
#include "game/softbody/skinning/fast_node.hpp"

#include <numbers>

namespace content {

using namespace engine;

namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// A skinner for something that is not the player's car, bending its mesh whenever its nodes move.
void addSkinner(Object& object) {
    auto& skinner = object.add<game::fastNode>();
    skinner.mob = true;
    skinner.ignoreColSoft = true;
    skinner.shouldUpd = true;
    skinner.shouldUpdNormals = true;
}

// ---- The drift.

constexpr int driftNodes = 13;    // Along a side.
constexpr int driftCells = 40;    // Of its mesh, along a side.
constexpr float driftGive = 0.4f; // Metres by which a beam may stretch for good.
constexpr int driftSweeps = 3;
constexpr float driftLift = 0.02f; // Metres between its rim and the ground, so that the two never flicker.

float moundHeight(float x, float z, float side, float height) {
    const float rx = std::min(std::abs(x) / (side / 2), 1.f), rz = std::min(std::abs(z) / (side / 2), 1.f);
    const float across = 0.5f + 0.5f * std::cos(pi * rx), along = 0.5f + 0.5f * std::cos(pi * rz);
    return height * across * along;
}

// ---- The skip.

constexpr Vec3 skipSize{1.8f, 1.1f, 1.2f};    // Metres.
constexpr float skipMass = 160;               // kg.
constexpr float skipInset = 0.03f;            // Metres between the control points and the skin.
constexpr float skipEdge = 0.12f;             // Metres: how finely the skin is meshed.
constexpr float skipYield = 6;                // m/s at which its contacts push with all their overlap.
constexpr float skipReach = 0.07f;            // Metres from a block within which its frame gives way.
constexpr Vec3 plinthSize{2.6f, 0.5f, 2};     // Metres.
constexpr Vec3 barrierSize{0.8f, 1.4f, 3.2f}; // Metres.

/// Sloping ends, ribbed sides and a dark rim round the top, meshed finely enough to crumple.
MeshBuilder skipShape() {
    const float top = skipSize.x / 2, bottom = top - 0.3f, height = skipSize.y;
    const Outline side{{-bottom, 0}, {bottom, 0}, {top, height}, {-top, height}};
    MeshBuilder body = extrusion(side, skipSize.z, 20);
    body.move({0, 0, -body.bounds().center().z});
    MeshBuilder shape = madeOf(Stuff::Paint, Livery::yellow, body.subdivide(skipEdge));
    MeshBuilder ribs;
    for (const float x : {-0.55f, 0.f, 0.55f})
        for (const float z : {-1.f, 1.f})
            ribs.add(box({0.08f, height * 0.9f, 0.05f}).move({x, height * 0.47f, z * (skipSize.z / 2 + 0.02f)}));
    constexpr float rim = 0.09f; // Metres, of the band round the top.
    for (const float z : {-1.f, 1.f})
        ribs.add(box({skipSize.x + 0.06f, rim, 0.06f}).move({0, height - rim / 2, z * (skipSize.z / 2 + 0.01f)}));
    for (const float x : {-1.f, 1.f})
        ribs.add(box({0.06f, rim, skipSize.z + 0.06f}).move({x * (top + 0.01f), height - rim / 2, 0}));
    shape.add(madeOf(Stuff::Steel, Color::hex(0x3A3F45), ribs.subdivide(skipEdge)));
    return shape;
}

// ---- Tyres.

constexpr int tyreNodes = 16;       // Round each ring.
constexpr float tyreRadius = 0.33f; // Metres, to the tread.
constexpr float tyreWidth = 0.24f;  // Metres.
constexpr float tyreMass = 11;      // kg.
constexpr float tyreReach = 0.12f;  // Metres beyond the tread at which the trigger notices things.

/// The wheel kit's tyre, stood on its tread with the axle along x, scaled to these measures.
std::shared_ptr<Mesh> softTyreMesh() {
    auto mesh = std::make_shared<Mesh>(*tyreMesh(0));
    const Bounds bounds = mesh->bounds();
    const Vec3 scale(tyreWidth / bounds.size().x, 2 * tyreRadius / bounds.size().y, 2 * tyreRadius / bounds.size().z);
    for (Vec3& vertex : mesh->editVertices())
        vertex = (vertex - bounds.center()) * scale;
    mesh->recalculateNormals();
    return mesh;
}

} // namespace

game::DeformGround& addSandDrift(Object& map, const Place& place, float side, float height) {
    Object& drift = addPlaced(map, "Sand drift", place.moved({0, driftLift, 0}));
    // The ground under it, which no sand is pushed into: the nodes keep 0.1 m from a box.
    Object& bed = addPlaced(map, "Sand drift's bed", place.moved({0, driftLift - 0.1f - 0.5f, 0}));
    bed.setLayer(game::layers::triggers);
    bed.add<BoxCollider>(Vec3(side + 2, 1, side + 2)).setTrigger(true);
    auto& patch = drift.add<game::DeformGround>();
    patch.blockSize = driftNodes;
    patch.width = side;
    patch.TOLERANCE = driftGive;
    patch.iterations = driftSweeps;
    patch.createNet();
    for (const Ref<Transform>& node : patch.controlPoints) {
        const Vec3 at = node->localPosition();
        node->setLocalPosition({at.x, moundHeight(at.x, at.z, side, height), at.z});
    }
    patch.buildVars();
    patch.prepareNet();
    patch.prepareInitSort();
    patch.preBeams();
    patch.calculateBeams();
    patch.calculateInitDistances();
    patch.isPositionLocked = {true, true, true, true};
    patch.boxes = {{}, bed.get<BoxCollider>()};

    const Rect area{Vec2(-side / 2), Vec2(side / 2)};
    MeshBuilder surface =
        heightGrid(area, Vec2i(driftCells), [&](float x, float z) { return moundHeight(x, z, side, height); });
    // Where the car folds the sand over, its underside shows.
    auto sand = sceneryMaterial(Stuff::Gravel)->copy();
    sand->state.twoSided = true;
    addMesh(drift, surface.build(), sand).castsShadows = false;
    addSkinner(drift);
    patch.nodeController = drift.get<game::fastNode>();

    drift.add<BoxCollider>(Vec3(side, 2.5f, side), Vec3(0, 1.25f, 0)).setTrigger(true);
    drift.add<game::GroundPatchZone>().patch = patch;
    return patch;
}

game::Deform& addDentableSkip(Object& map, const Place& place) {
    Object& plinth = addScenery(map, "Plinth", madeOf(Stuff::Concrete, Livery::white, block(plinthSize)), place);
    addSolidBlock(plinth, plinthSize);
    const Place barrierPlace = place.moved({plinthSize.x / 2 + barrierSize.x / 2 + 0.6f, 0, 0});
    Object& barrier =
        addScenery(map, "Barrier", madeOf(Stuff::Hazard, Livery::white, block(barrierSize)), barrierPlace);
    addSolidBlock(barrier, barrierSize);

    Object& skip = addPlaced(map, "Skip", place.moved({0, plinthSize.y, 0}));
    SceneryModel(skipShape()).addTo(skip);
    addBentShadow(skip);
    auto& body = skip.add<Rigidbody>();
    body.setMass(skipMass);
    body.angularDrag = 0.4f;
    body.continuous = true;
    auto& collider = skip.add<MeshCollider>(skip.get<MeshFilter>()->mesh(), true);

    auto& deform = skip.add<game::Deform>();
    deform.rigid = body;
    deform.mColliderSet = collider;
    deform.velControl = skipYield;
    deform.nodeSphereRadius = skipReach;
    deform.drawGizmos = false;
    deform.axisMinDist = 1.6f;
    // A lattice just inside the skin, nudged so that no five points share a sphere.
    const Vec3 half = skipSize / 2.f - skipInset;
    int index = 0;
    for (const float x : {-1.f, 0.f, 1.f})
        for (const float y : {0.f, 1.f})
            for (const float z : {-1.f, 1.f}) {
                Transform& point = skip.addChild("point").transform();
                const float nudge = 0.004f * static_cast<float>(index++ % 5);
                point.setLocalPosition(
                    {x * half.x + nudge, skipInset + y * (skipSize.y - 2 * skipInset), z * half.z - nudge});
                deform.controlPoints.push_back(point);
            }
    deform.boxCol = {plinth.get<BoxCollider>(), barrier.get<BoxCollider>()};
    deform.buildVars();
    deform.buildNodes();
    return deform;
}

game::DeformTire& addSoftTyre(Object& map, const Place& place) {
    Object& wheel = addPlaced(map, "Soft tyre", place.moved({0, tyreWidth / 2, 0}));
    const auto mesh = softTyreMesh();
    addMesh(wheel, mesh, tyreMaterial(0));
    addBentShadow(wheel);
    auto& body = wheel.add<Rigidbody>();
    body.setMass(tyreMass);
    body.angularDrag = 0.8f;
    // A box stacks steadily, and a probe finds its way out of one far sooner than out of a cylinder's hull.
    wheel.add<BoxCollider>(Vec3(tyreWidth, 2 * tyreRadius, 2 * tyreRadius));
    wheel.add<SphereCollider>(tyreRadius + tyreReach).setTrigger(true);

    auto& tyre = wheel.add<game::DeformTire>();
    tyre.countLine = tyreNodes;
    tyre.radius = tyreRadius;
    tyre.sideRadius = tyreRadius * 0.72f;
    // The tread rings keep clear of whatever the tyre lies on; the sidewalls, which never give, carry it.
    tyre.wheelWidth = 0.15f;
    tyre.sideWidth = 0.33f;
    tyre.rangeNode = 0.05f;
    tyre.maxReduce = 0.6f;
    tyre.calculateAllPoints();
    tyre.buildVars();
    tyre.createBeams();
    tyre.calculateInitDistances();
    // Its rings are laid out round an axle along x; then it is laid flat, the axle pointing up.
    wheel.transform().setLocalRotation(place.pose().rotation * fromEuler(0, 0, 90));
    tyre.singleSphereTransform = map.addChild("Tyre probe").transform();
    addSkinner(wheel);
    return tyre;
}

void addTyreBarrier(Object& map, const Place& place, int stacks) {
    constexpr int high = 3;
    const float spacing = 2 * tyreRadius + 0.12f;
    for (int stack = 0; stack < stacks; ++stack) {
        const float across = (static_cast<float>(stack) - static_cast<float>(stacks - 1) / 2) * spacing;
        for (int level = 0; level < high; ++level)
            addSoftTyre(map, place.moved({across, static_cast<float>(level) * (tyreWidth + 0.01f), 0}));
    }
}

Object& addBanner(Object& map, const Place& place, float width) {
    constexpr float poleHeight = 3.2f, clothHeight = 0.9f, poleRadius = 0.06f;
    Object& banner = addPlaced(map, "Banner", place);
    for (const float side : {-0.5f, 0.5f}) {
        Object& pole = addScenery(banner, "Pole", madeOf(Stuff::Steel, Livery::white, cylinder(poleRadius, poleHeight)),
                                  {{side * width, poleHeight / 2, 0}});
        pole.add<CapsuleCollider>(poleRadius, poleHeight);
    }
    Object& cloth = banner.addChild("Cloth");
    cloth.transform().setLocalPosition({0, poleHeight - clothHeight / 2 - 0.1f, 0});
    MeshBuilder sheet = plane({width - 2 * poleRadius, clothHeight}).turn({-90, 0, 0}).subdivide(0.15f);
    sheet.add(MeshBuilder(sheet).flip());
    SceneryModel(madeOf(Stuff::Paint, Livery::orange, sheet)).addTo(cloth);
    addBentShadow(cloth);
    auto& ripple = cloth.add<game::softDeform>();
    ripple.DeformAxis = game::softDeform::Axis::Z;
    ripple.minMaxIcenter = {0.3f, 0.7f};
    ripple.PeakMultiplier = 0.35f;
    ripple.Frequency = 2.5f;
    ripple.dPeriod = 0.03f; // A broad swell rather than a spike.

    Object& zone = banner.addChild("Under the banner");
    zone.transform().setLocalPosition({0, poleHeight / 2 + 0.1f, 0});
    zone.add<BoxCollider>(Vec3(width, poleHeight, 3)).setTrigger(true);
    zone.add<Rigidbody>().setKinematic(true);
    zone.add<game::softMeshChecker>();
    return banner;
}

game::octreeHolderNative& addLightCollision(Object& object, int maxDepth) {
    game::octree& tree = object.get<game::octree>() ? *object.get<game::octree>() : object.add<game::octree>();
    tree.visualise = false;
    tree.maxDepth = maxDepth;
    tree.build();
    auto& holder = object.add<game::octreeHolder>();
    holder.data =
        std::make_shared<game::octreeData>(game::octreeData{tree.rootNode, tree.worldVertices, tree.triangles});
    holder.load();
    auto& flat = object.add<game::octreeHolderNative>();
    flat.holder = holder;
    flat.build();
    return flat;
}

} // namespace content
