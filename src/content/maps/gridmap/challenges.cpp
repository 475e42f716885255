#include "content/maps/gridmap/grounds.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/obstacles.hpp"
#include "content/maps/kit/props.hpp"
#include "content/maps/kit/roads.hpp"
#include "engine/render/camera.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/modes/challenges/challenge_area.hpp"
#include "game/modes/challenges/run_for_life.hpp"
#include "game/modes/challenges/trucks.hpp"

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

} // namespace

void addChallenges(Object& map, Terrain& land, std::vector<Pose>& respawns) {
    addTwoTruckTest(map, land, respawns);
    addRunForLife(map, respawns);
}

} // namespace content::gridmap
