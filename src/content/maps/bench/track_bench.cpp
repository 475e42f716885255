#include "content/maps/bench/track_bench.hpp"

#include "content/meshes/shapes.hpp"
#include "content/screens/widgets.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "framework/dialogs/canvas_constructor.hpp"
#include "framework/hidden/hidden_menu_extension.hpp"
#include "game/damage/appearance/mesh_utilities.hpp"
#include "game/layers.hpp"
#include "game/vehicles/tank/planar_track.hpp"

#include <array>

namespace content {
namespace {

using namespace engine;
using namespace game;

// Metres, in the plane z = 0 in which the tank lives. The hull's place is its middle.
constexpr float floorLength = 22;
constexpr float wheelRadius = 0.35f;
constexpr float wheelHeight = -0.3f; ///< Of the wheels' centres, in the hull.
constexpr std::array wheelAlong{-1.8f, -0.9f, 0.f, 0.9f, 1.8f};
constexpr float beltReach = wheelRadius + 0.07f; ///< From a wheel's centre to the middle of the belt round it.
constexpr float restInside = 0.02f;              ///< Path points rest this far within a wheel's reach of the belt.
constexpr float hullBottom = wheelHeight - beltReach - 0.08f; ///< Its collider's, a little below the belt.
constexpr Vec3 startPlace{-6, -hullBottom, 0};
constexpr float linkPitch = 0.2f;

std::shared_ptr<Material> steel() {
    return Material::lit(Color::hex(0x3B3F45), 0.45f, 0.6f);
}

/// A box of the floor: drawn by the floor's one combined mesh, and solid by a collider of its own beside it.
void addBlock(Object& look, Object& solid, Vec3 size, Vec3 at, float tilt, const std::shared_ptr<Material>& paint) {
    Object& piece = look.addChild("Block");
    piece.transform().setLocalPose({at, fromEuler(0, 0, tilt)});
    addMesh(piece, box(size).build(), paint);
    Object& collider = solid.addChild("Block");
    collider.transform().setLocalPose({at, fromEuler(0, 0, tilt)});
    collider.add<BoxCollider>(size);
}

/// The floor, its two bumps and the end walls, merged into one mesh when the scene starts.
void addFloor() {
    Object& look = Object::create("Floor");
    const auto concrete = Material::lit(Color::hex(0x9AA0A6), 0.2f);
    look.add<MeshRenderer>().setMaterials({concrete});
    look.add<fastCombine>();
    Object& solid = Object::create("Floor colliders");
    addBlock(look, solid, {floorLength, 1, 6}, {0, -0.5f, 0}, 0, concrete);
    addBlock(look, solid, {0.5f, 0.5f, 6}, {2.5f, 0, 0}, 45, concrete);
    addBlock(look, solid, {3, 0.3f, 6}, {-2, 0, 0}, 8, concrete);
    for (const float end : {-floorLength / 2, floorLength / 2})
        addBlock(look, solid, {0.6f, 2.4f, 6}, {end, 1.2f, 0}, 0, concrete);
}

/// The hull and its turret, made of pieces in two materials and merged into one mesh with a sub-mesh for each.
void addHullLook(Object& hull) {
    Object& look = hull.addChild("Hull look");
    const auto olive = Material::lit(Color::hex(0x5C6B3A), 0.35f);
    const auto dark = steel();
    const auto piece = [&](MeshBuilder shape, const std::shared_ptr<Material>& paint) {
        addMesh(look.addChild("Piece"), shape.build(), paint);
    };
    piece(box({4.6f, 0.5f, 1.4f}).move({0, 0.5f, 0}), olive);
    piece(box({2, 0.45f, 1.1f}).move({-0.3f, 0.97f, 0}), olive);
    piece(cylinder(0.07f, 2.2f, 10).turn({0, 0, 90}).move({1.8f, 1, 0}), dark);
    piece(box({4.8f, 0.1f, 1.5f}).move({0, 0.26f, 0}), dark);
    look.add<MeshCombiner>().Combine();
    for (Transform* child : std::vector(look.transform().children()))
        child->object().destroyNow();
}

/// A wheel with spokes, so that it is seen to turn. Its own z points back at the camera, so that the driver's turn
/// about it rolls the wheel the way the hull goes.
Transform& addWheel(Object& hull, float along) {
    Object& wheel = hull.addChild("Wheel");
    wheel.transform().setLocalPose({{along, wheelHeight, 0}, fromEuler(0, 180, 0)});
    MeshBuilder shape = cylinder(wheelRadius, 0.4f, 20).turn({90, 0, 0});
    shape.add(MeshBuilder(box({0.08f, wheelRadius * 1.9f, 0.44f})).repeatAround(Axis::forward, 3));
    addMesh(wheel, shape.build(), steel());
    return wheel.transform();
}

/// The points of the path, once round the wheels: along the top from the back, down round the front wheel, back
/// along the bottom and up round the rear one. Each rests just inside its wheel's reach, so that the wheel holds it.
void addPath(Object& root, std::vector<int>& wheels) {
    const auto point = [&](int wheel, float degrees) {
        const float radians = degrees * degToRad;
        const float reach = beltReach - restInside;
        Object& at = root.addChild("Point");
        at.transform().setLocalPosition(
            {wheelAlong[wheel] + reach * std::cos(radians), wheelHeight + reach * std::sin(radians), 0});
        wheels.push_back(wheel);
    };
    for (int wheel = 0; wheel < std::ssize(wheelAlong); ++wheel)
        point(wheel, 90);
    for (const float degrees : {45.f, 0.f, -45.f})
        point(std::ssize(wheelAlong) - 1, degrees);
    for (int wheel = std::ssize(wheelAlong) - 1; wheel >= 0; --wheel)
        point(wheel, -90);
    for (const float degrees : {-135.f, 180.f, 135.f})
        point(0, degrees);
}

Prefab linkPrefab() {
    return {"Link", [mesh = box({linkPitch * 0.85f, 0.06f, 0.5f}).build(), paint = steel()](Object& link) {
                addMesh(link, mesh, paint);
            }};
}

void addTank() {
    Object& hull = Object::create("Planar tank");
    hull.setLayer(layers::car);
    hull.transform().setPosition(startPlace);
    auto& body = hull.add<Rigidbody>();
    body.setMass(2);
    body.freezePosition = {false, false, true};
    body.freezeRotation = {true, true, false};
    auto& shell = hull.add<BoxCollider>(Vec3(4.5f, 1.1f - hullBottom, 1.2f), Vec3(0, (1.1f + hullBottom) / 2, 0));
    shell.material = std::make_shared<PhysicsMaterial>(PhysicsMaterial{.name = "skid", .friction = 0.1f});
    addHullLook(hull);

    // The hull's drive first, then the wheels' driver, whose speed for the track is the one that counts.
    auto& drive = hull.add<TankMovement>();
    drive.tankBody = body;
    auto& driver = hull.add<TankTrackController>();
    Object& path = hull.addChild("Path");
    driver.pathPointsRoot = path.transform();
    addPath(path, driver.pointWheelIndex);
    for (const float along : wheelAlong)
        driver.visualWheels.emplace_back(addWheel(hull, along));
    driver.wheelInfluenceRadius = beltReach;
    // The wheels' rims and the belt run at the hull's top speed.
    driver.moveSpeed = drive.maxSpeed / beltReach * radToDeg;
    driver.trackSpeedMultiplier = drive.maxSpeed / driver.moveSpeed;

    Object& belt = hull.addChild("Track");
    auto& track = belt.add<TankTrack>();
    for (Transform* point : path.transform().children())
        track.pathPoints.emplace_back(*point);
    track.segmentPrefab = linkPrefab();
    track.segmentSpacing = linkPitch;
    // The links of the lower run reach down to the floor and over the bumps, and no further.
    track.deformationLayerMask = layerMask(layers::scenery);
    track.deformationRadius = 0.12f;
    drive.leftTrack = track;
    driver.tankTrack = track;
}

void addCamera() {
    Object& eye = Object::create("Camera");
    eye.tag = Camera::mainTag;
    eye.transform().setPosition({0, 2.6f, -15});
    eye.transform().lookAt({0, 1, 0});
    auto& camera = eye.add<Camera>();
    camera.fieldOfView = 40;
    camera.farClip = 200;
}

void addBackButton() {
    Object& root = Object::create("Bench screen");
    const Box area = screen(root);
    area.iconButton("arrow_back").named("Back").inset(Anchor::TopLeft)->clicked.add(&root, [] {
        Scene::load("MainMenu");
    });
}

void build() {
    addDaylight(Object::create("Light"), Daylight::Day, 200);
    addCamera();
    addBackButton();
    addFloor();
    addTank();
}

void addOpenButton(RectTransform& row) {
    qtx::CanvasConstructor::AddButton(row, "Track bench", [] { Scene::load(trackBenchSceneName); });
}

} // namespace

void registerTrackBench() {
    Scene::define(trackBenchSceneName, &build);
    qtx::HiddenMenuExtensions::add({qtx::HiddenMenuExtension::Utility}, "content.TrackBench.Open",
                                   qtx::HiddenMenuExtensions::RowMethod{&addOpenButton});
}

} // namespace content
