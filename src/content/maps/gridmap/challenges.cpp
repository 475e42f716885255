#include "content/maps/gridmap/grounds.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/roads.hpp"
#include "content/screens/widgets.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/sprite_renderer.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/cameras/helpers/motions.hpp"
#include "game/modes/challenges/cannon.hpp"
#include "game/modes/challenges/challenge_area.hpp"
#include "game/modes/challenges/run_for_life.hpp"
#include "game/modes/challenges/trucks.hpp"
#include "game/modes/scenario/pose_resets.hpp"
#include "game/softbody/collision/dynamic_collider.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace content::gridmap {

using namespace engine;

namespace {

constexpr float markRadius = 6; // Metres.
constexpr float straightEdge = straightStart.position.x + straightWidth / 2;

/// A ring to drive onto, with the challenge's name on the ground before it and on a board beside it. The challenge's
/// objects wait under `challenge` until the car is on the ring; a respawn there starts it again.
game::ChallengeArea& addMark(Object& map, Object& challenge, const Place& mark, const std::string& title,
                             std::vector<Pose>& respawns) {
    addMarking(map, solidLine(Route::ring(mark.position + Vec3(0, 0.02f, 0), markRadius), 0.5f), {}, Livery::yellow);
    addRoadText(map, title, mark.moved({0, 0.02f, -markRadius - 6}), 1.2f * static_cast<float>(title.size()),
                Livery::yellow);
    addSignboard(map, mark.moved({-markRadius - 5, 0, -4}), {0.5f * static_cast<float>(title.size()) + 1, 1.4f}, title,
                 Livery::red);
    respawns.push_back(mark.moved({0, 0.15f, 0}).pose());

    Object& object = Object::create(title);
    object.transform().setPose(mark.pose());
    auto& area = object.add<game::ChallengeArea>();
    area.markRadius = markRadius;
    area.challenge = challenge;
    challenge.setActive(false);
    return area;
}

/// A view of a challenge's own, drawn instead of the player's while it runs.
Camera& addView(Object& challenge, const std::string& name) {
    Object& object = challenge.addChild(name);
    object.tag = Camera::mainTag;
    auto& camera = object.add<Camera>();
    camera.fieldOfView = 55;
    camera.nearClip = 0.1f;
    camera.farClip = 5000;
    camera.setEnabled(false);
    object.add<game::copyPostCam>();
    return camera;
}

/// A level slab of paving beside the straight, reached from it.
void addPadBesideStraight(Object& map, Terrain& land, float fromZ, float toZ, float toX) {
    const Rect pad{{straightEdge, fromZ}, {toX, toZ}};
    addPavedArea(map, edgeOf(pad, 6), Stuff::Slabs);
    land.makeRoomFor(pad);
}

/// The car is sent off from the ring at a truck that drives at it, and a second truck comes on behind. A while after
/// each start its panels turn soft.
void addTwoTruckTest(Object& map, Terrain& land, std::vector<Pose>& respawns) {
    constexpr float fromZ = -390, toZ = -290, toX = -8;
    constexpr float truckSpeed = 7;     // m/s.
    constexpr float carSpeed = 12;      // m/s.
    constexpr float truckDistance = 42; // Metres from the ring to each truck's middle.
    addPadBesideStraight(map, land, fromZ, toZ, toX);
    const Place mark{{straightEdge + 30, 0, (fromZ + toZ) / 2}, 90};

    Object& challenge = Object::create("Two-truck test");
    auto& test = challenge.addChild("Test").add<game::twoTrucksScenario>();
    test.initVelocity = mark.pose().rotation * Vec3(0, 0, carSpeed);
    for (const float side : {1.f, -1.f})
        test.trucks.push_back(addTestTruck(challenge.addChild("Truck"),
                                           mark.moved({0, 0, side * truckDistance}, side > 0 ? 180 : 0), truckSpeed));
    addMark(map, challenge, mark, "TWO TRUCKS", respawns);
}

Prefab containerTemplate(Color color) {
    constexpr float foot = 0.28f;  // Metres that the run sets a container above its floor.
    constexpr float depth = 2.45f; // Metres, of a container's short side.
    return {"Container", [color](Object& root) {
                // Along the corridor, centred on its place.
                addContainer(root, Place{{0, -foot, 0}, 90}.moved({0, 0, -depth / 2}), color);
            }};
}

Prefab propTemplate(const char* name, std::function<void(Object&)> build) {
    return {name, std::move(build)};
}

/// Down the straight from its north end, chased by a camera; containers line the way as it goes, and rows of things
/// to hit or jump come up in its lanes.
void addRunForLife(Object& map, std::vector<Pose>& respawns) {
    constexpr float startZ = straightStart.position.z + straightLength - 160;
    constexpr float chaseBehind = 26; // Metres behind the ring that the chase starts.
    constexpr float chaseHeight = 6;  // Metres.
    constexpr float runLength = straightLength - 300;
    const Place mark{{straightStart.position.x, 0, startZ}, 180};

    Object& challenge = Object::create("Run for life");
    auto& run = challenge.addChild("Run").add<game::runForLifeScenario>();
    run.transform().setPosition(mark.position);
    for (const Color color : {Livery::red, Livery::blue, Livery::teal, Livery::orange, Livery::grey})
        run.containers.push_back(containerTemplate(color));
    run.periodSpawnContainers = 12;
    run.additionZDist = 70;
    run.initVelocity = {0, 0, -14};
    run.randomZSpawnProps = 8;
    run.minIterSpawnProps = 1;
    run.maxIterSpawnProps = 3;
    run.interactionProps = {
        propTemplate("Kicker",
                     [](Object& root) {
                         addRamp(root, {{0, 0, 4}, 180}, {.width = 3.4f, .length = 7});
                     }),
        propTemplate("Crates",
                     [](Object& root) {
                         for (int i = 0; i < 4; ++i)
                             addCrate(root, {{0.5f - (i % 2), crateSize * static_cast<float>(i / 2), 0}});
                     }),
        propTemplate("Drums",
                     [](Object& root) {
                         for (int i = 0; i < 3; ++i)
                             addBarrel(root, {{0.7f * static_cast<float>(i - 1), 0, 0}}, Livery::yellow);
                     }),
        // Across two lanes, so the lane beside it is left clear.
        propTemplate("Wide ramp",
                     [](Object& root) {
                         addRamp(root, {{2, 0, 5}, 180}, {.width = 7.4f, .length = 9, .height = 1.2f, .landing = 6});
                     }),
    };
    run.collisionProps = {
        propTemplate("Cone", [](Object& root) { addCone(root, {}); }),
        propTemplate("Drum", [](Object& root) { addBarrel(root, {}); }),
        propTemplate("Crate", [](Object& root) { addCrate(root, {}); }),
    };
    // The first stretch stands walled before the start.
    for (float z = startZ + chaseBehind; z > startZ - run.additionZDist + chaseBehind; z -= run.periodSpawnContainers)
        for (const float side : {-1.f, 1.f}) {
            Object& place = run.object().addChild("Container");
            place.transform().setPosition({mark.position.x + side * 9, 0.28f, z});
            run.initContainersList.push_back(place);
        }
    run.initZ = run.latestZ = startZ - run.additionZDist + chaseBehind + run.periodSpawnContainers;

    auto& chase = challenge.addChild("Chase").add<game::smoothMove>();
    chase.transform().setPose({mark.moved({0, chaseHeight, -chaseBehind}).position, fromEuler(12, 180, 0)});
    chase.axis = {0, 0, -1};
    chase.cam = addView(challenge, "Chase camera").transform();
    run.cam = chase;

    game::ChallengeArea& area = addMark(map, challenge, mark, "RUN FOR LIFE", respawns);
    area.reach = straightWidth;
    area.length = runLength;
    area.view = chase.cam->object().get<Camera>();
}

/// An iron ball that flies off the way its muzzle faced, and goes a while after it has come to rest.
Prefab cannonBall() {
    static constexpr float radius = 0.35f; // Metres.
    constexpr float mass = 60;             // kg.
    constexpr float muzzleSpeed = 45;      // m/s.
    constexpr float shotTime = 0.1f;       // Seconds of the state that fires it.
    constexpr float lastsFor = 8;          // Seconds.
    return {"Cannon ball", [](Object& root) {
                SceneryModel(madeOf(Stuff::Steel, Livery::black, sphere(radius, 14))).addTo(root);
                root.add<SphereCollider>(radius);
                auto& body = root.add<Rigidbody>();
                body.setMass(mass);
                // So that it dents a car that stands still.
                root.add<game::dynamicCollider>();
                auto& shove = root.add<game::startforce>();
                shove.rigidbody = body;
                // For the one step that the shove lasts, whatever its length.
                shove.force = mass * muzzleSpeed / Time::stepLength();
                auto& shot = root.add<Animator>();
                shot.states.push_back({.name = "Fired",
                                       .length = shotTime,
                                       .cues = {{.at = 0.01f, .call = Delegate<>(&shove, &game::startforce::launch)}}});
                shot.defaultState = "Fired";
                root.add<game::deactiveTime>().time = lastsFor;
                // The cannon's camera learns which car this ball was fired at.
                if (game::gameplayManager::instance)
                    root.add<game::cannonbalCam>().target = game::gameplayManager::instance->car;
            }};
}

/// A button that acts while it is held.
void whileHeld(const Widget<Button>& button, std::function<void(bool)> act) {
    auto& presses = button.add<EventTrigger>();
    presses.pointerDown.add([act](const PointerEvent&) { act(true); });
    presses.pointerUp.add([act](const PointerEvent&) { act(false); });
}

/// Its lift, turn, aim, trigger and view. They are shown while the cannon is in use.
Object& addCannonControls(game::cannonMove& cannon, game::checkCannonShot& gun, game::cameraChangeCannon& views,
                          Slider*& elevation) {
    // Below the top row of the game's own buttons, between its map and its speedometer.
    Box panel = screen("Cannon controls").row().at(Anchor::Top, {0, -110});
    const auto hold = [&](std::string_view icon, std::function<void(bool)> act) {
        whileHeld(panel.iconButton(icon, Theme::controlHeight, Theme::hudPanel), std::move(act));
    };
    hold("rotate_left", [&cannon](bool held) { cannon.GetRot(held ? -1 : 0); });
    hold("arrow_downward", [&cannon](bool held) { cannon.GetGas(held ? -1 : 0); });
    hold("arrow_upward", [&cannon](bool held) { cannon.GetGas(held ? 1 : 0); });
    hold("rotate_right", [&cannon](bool held) { cannon.GetRot(held ? 1 : 0); });
    // Degrees; a little up at first, so that a ball drops onto a car on the ring.
    elevation = &*panel.slider(-3.3f, -30, 5).width(140);
    panel.primaryButton("FIRE", "local_fire_department")->clicked.add(&gun, &game::checkCannonShot::fire);
    panel.iconButton("videocam", Theme::controlHeight, Theme::hudPanel)
        ->clicked.add(&views, &game::cameraChangeCannon::clickCam);
    Object& root = panel.rect().transform().root().object();
    root.setActive(false);
    return root;
}

/// The car waits on the ring, and a cannon on a lift across the pad takes shots at it. The cannon's view is the
/// player's, and can be moved to the car.
void addCannonRange(Object& map, Terrain& land, std::vector<Pose>& respawns) {
    constexpr float fromZ = -560, toZ = -450, toX = -8;
    constexpr float range = 40;       // Metres from the ring to the cannon.
    constexpr float liftSpeed = 1.5f; // m/s.
    constexpr float turnSpeed = 30;   // Degrees a second.
    constexpr float barrelLength = 3.2f;
    addPadBesideStraight(map, land, fromZ, toZ, toX);
    const Place mark{{straightEdge + 30, 0, (fromZ + toZ) / 2}, 90};
    const Place stand = mark.moved({0, 0, range}, 180);

    Object& challenge = Object::create("Cannon");
    addScenery(map, "Cannon stand",
               madeOf(Stuff::Concrete, Livery::grey, block({4, 0.6f, 4}))
                   .add(madeOf(Stuff::Steel, Livery::yellow, block({0.35f, 4, 0.35f}, {1.5f, 0, 0}))),
               stand);
    Object& turret = challenge.addChild("Turret");
    turret.transform().setPose(stand.moved({0, 0.6f, 0}).pose());
    SceneryModel(madeOf(Stuff::Paint, Livery::navy, block({1.8f, 1, 1.8f}))).addTo(turret);
    auto& lift = turret.add<game::cannonMove>();
    lift.speed = liftSpeed;
    lift.speedRot = turnSpeed;
    lift.rot = {0, stand.heading, 0};
    // A respawn brings the lift back down to its stand, as it brings the car back to the ring.
    turret.add<game::ResetOnPlayerRespawn>();

    Object& barrel = turret.addChild("Barrel");
    barrel.transform().setLocalPosition({0, 1.2f, 0});
    SceneryModel(madeOf(Stuff::Steel, Livery::black,
                        cylinder(0.3f, barrelLength, 14).turn({90, 0, 0}).move({0, 0, barrelLength / 2 - 0.6f})))
        .addTo(barrel);
    auto& aim = barrel.add<game::rotateCannon>();
    Object& muzzle = barrel.addChild("Muzzle");
    muzzle.transform().setLocalPosition({0, 0, barrelLength - 0.2f});

    auto& gun = turret.add<game::checkCannonShot>();
    gun.shotPos = muzzle.transform();
    gun.cannonBall = cannonBall();
    gun.colors = {Livery::red, Color::hex(0x3DDC68)};
    Object& lamp = turret.addChild("Ready lamp");
    lamp.transform().setLocalPosition({0, 1.1f, -0.95f});
    auto& light = lamp.add<SpriteRenderer>();
    light.setSprite(iconSprite("circle"), 0.5f);
    gun.renders.push_back(light);

    auto& views = challenge.addChild("Cannon views").add<game::cameraChangeCannon>();
    Object& holder = turret.addChild("Camera holder");
    Camera& view = addView(holder, "Cannon camera");
    view.transform().setLocalPose({{0, 3.4f, -7}, fromEuler(7, 0, 0)});
    views.cannon = turret.transform();
    views.camHolder = holder.transform();

    Slider* elevation = nullptr;
    Object& controls = addCannonControls(lift, gun, views, elevation);
    aim.slider = *elevation;
    aim.rot = {elevation->value(), 0, 0};

    game::ChallengeArea& area = addMark(map, challenge, mark, "CANNON", respawns);
    area.view = view;
    area.controls = controls;
}

} // namespace

void addChallenges(Object& map, Terrain& land, std::vector<Pose>& respawns) {
    addTwoTruckTest(map, land, respawns);
    addRunForLife(map, respawns);
    addCannonRange(map, land, respawns);
}

} // namespace content::gridmap
