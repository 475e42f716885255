/*
 * Builds an endless corridor ahead of a sliding camera and clears it away behind. In each physics
 * step the scenario looks where the camera is, adds a pair of containers once it has gone far
 * enough, and after some pairs adds a row of props. Both lists keep their oldest entries at the
 * front, which is where trimming takes from. `repair` empties what the run has built, puts the
 * camera back and starts again.
 */
#include "game/modes/challenges/run_for_life.hpp"

#include "engine/core/object.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/effects/lens_flare.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/door_joint.hpp"

#include <array>

namespace game {

using namespace engine;

namespace {

constexpr float corridorHalfWidth = 9; ///< Metres from the middle to each row of containers.
constexpr float containerFoot = 0.28f; ///< Metres.
constexpr std::size_t mostContainers = 11;
constexpr std::size_t mostProps = 4; ///< Rows of props are trimmed by this many once there are more.
constexpr std::array laneX{-6.f, -2.f, 2.f, 6.f};
constexpr int wideProp = 3; ///< The interaction prop that takes two lanes.

// `choices` must not be empty, as there would be no valid index to draw; the callers here test for
// that first. The upper bound of the draw is exclusive.
const Prefab& anyOf(const std::vector<Prefab>& choices) {
    return choices[Random::global().range(0, static_cast<int>(choices.size()))];
}

void destroyAll(std::vector<Ref<Object>>& objects) {
    for (const Ref<Object>& object : objects)
        if (object)
            object->destroy();
    objects.clear();
}

} // namespace

void smoothMove::onPhysicsStep() {
    if (move)
        transform().translate(axis * speed);
}

void smoothMove::onLateUpdate() {
    // Once the camera hangs here this returns early, so attaching it and putting out the car's
    // backlights happen again only if something else has taken the camera away.
    if (!cam || cam->parent() == &transform())
        return;
    cam->setParent(&transform());
    cam->setLocalPose({});
    if (bodyMesh::instance)
        for (const Ref<LensFlare>& light : bodyMesh::instance->backlights)
            if (light)
                light->object().setActive(false);
}

// Leaves the camera standing; `startScenario` is what sets it sliding again.
void smoothMove::repair() {
    move = false;
    transform().setPosition(initPos);
}

Object& runForLifeScenario::place(const Prefab& made, Vec3 at) {
    // Under the scenario, so that what the run has built goes out of sight with it.
    return made.instantiate(Pose{at, Quat()}, &transform());
}

// Only x and y are relative to the scenario's object. `z` is a world coordinate, since the callers
// derive it from the camera's position.
Vec3 runForLifeScenario::inCorridor(float across, float up, float z) const {
    const Vec3 middle = transform().position();
    return {middle.x + across, middle.y + up, z};
}

void runForLifeScenario::onCreate() {
    initContainersListPos.clear();
    // The places are noted before the containers standing there are destroyed, because each
    // restart fills the same places with newly drawn ones.
    for (const Ref<Object>& container : initContainersList)
        initContainersListPos.push_back(container ? container->transform().position() : Vec3());
    replaceInitialContainers();
}

void runForLifeScenario::replaceInitialContainers() {
    destroyAll(initContainersList);
    if (containers.empty())
        return;
    for (const Vec3 at : initContainersListPos)
        initContainersList.push_back(place(anyOf(containers), at));
}

void runForLifeScenario::checkContainers() {
    if (!cam || containers.empty())
        return;
    pos = cam->transform().position();
    pos.z -= additionZDist;
    // z falls as the run goes on. With `latestZ` 0 and a period of 10, nothing is built at -10,
    // but a pair is at -10.2, and the next one has to lie beyond -20.2. A step builds one pair at
    // most.
    if (latestZ - pos.z <= periodSpawnContainers)
        return;
    latestZ = pos.z;
    for (const float side : {-1.f, 1.f})
        containersList.push_back(place(anyOf(containers), inCorridor(side * corridorHalfWidth, containerFoot, pos.z)));
    // The list grows by two, so the twelfth container sends off the oldest pair and ten remain,
    // five on each side.
    if (containersList.size() > mostContainers) {
        for (int i = 0; i < 2; ++i)
            if (containersList[i])
                containersList[i]->destroy();
        containersList.erase(containersList.begin(), containersList.begin() + 2);
    }
    // The count drops before the test: 1 brings a row with the next pair, 2 with the one after it.
    // At 0, as after `repair`, the next pair brings one at once.
    if (--curIterSpawnProps <= 0)
        spawnProps(pos);
}

void runForLifeScenario::spawnProps(Vec3 at) {
    if (interactionProps.empty())
        return;
    Random& random = Random::global();
    // This lane is sure to get an interaction prop, so a row is never entirely empty.
    const int chosenLane = random.range(0, static_cast<int>(laneX.size()));
    const float z = at.z + random.range(0.f, randomZSpawnProps);
    const int kind = random.range(0, static_cast<int>(interactionProps.size()));
    bool besideWide = kind == wideProp;
    const auto addEmpty = [&](Vec3 spot) {
        Object& empty = transform().object().addChild("emptyProp");
        empty.transform().setPosition(spot);
        props.push_back(empty);
    };
    for (int lane = 0; lane < static_cast<int>(laneX.size()); ++lane) {
        const Vec3 spot = inCorridor(laneX[lane], 0, z);
        if (lane == chosenLane) {
            props.push_back(place(interactionProps[kind], spot));
        } else if (std::exchange(besideWide, false)) {
            addEmpty(spot);
        } else {
            // Of five equal draws, 0 to 2 give a collision prop, 3 the wide prop and 4 leaves the
            // lane free.
            const int draw = random.range(0, 5);
            if (draw <= 2 && !collisionProps.empty()) {
                props.push_back(place(anyOf(collisionProps), spot));
            } else if (draw == 3 && static_cast<int>(interactionProps.size()) > wideProp) {
                addEmpty(spot);
                props.push_back(place(interactionProps[wideProp], spot));
            }
        }
    }
    curIterSpawnProps = random.range(minIterSpawnProps, maxIterSpawnProps);
    // This counts entries, not rows, and the empty placeholders count too: six entries lose the
    // first four and keep two.
    if (props.size() >= mostProps + 1) {
        for (std::size_t i = 0; i < mostProps; ++i)
            if (props[i])
                props[i]->destroy();
        props.erase(props.begin(), props.begin() + mostProps);
    }
}

void runForLifeScenario::startScenario() {
    if (cam)
        cam->move = true;
    if (gameplayManager::instance && gameplayManager::instance->car)
        gameplayManager::instance->car->rigid->setVelocity(initVelocity);
}

void runForLifeScenario::repair() {
    curIterSpawnProps = 0;
    destroyAll(props);
    replaceInitialContainers();
    destroyAll(containersList);
    // Without this, `latestZ` would still lie far down the corridor, and nothing would be built
    // until the camera had caught up with it.
    latestZ = initZ;
    if (cam)
        cam->repair();
    // Has to follow the camera's `repair`, which clears the `move` flag that this sets.
    startScenario();
    if (CollisionManager::instance)
        for (const Ref<doorJoint>& hinge : CollisionManager::instance->allDoorJoint)
            if (hinge)
                hinge->setHingeForceHoodMission();
}

} // namespace game
