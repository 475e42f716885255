/*
 * Lets the wheels of the player's car press ruts into a patch of mud, with one child transform
 * standing for each vertex of its mesh. While `penetrating` is set, `onUpdate` copies the
 * positions of nodes and wheels into plain buffers and starts a job on them. `onLateUpdate` waits
 * for that job, moves the nodes to its results, rebuilds the mesh from them and sets the car's
 * drag. Since the job works on the component's own members, repairing, changing cars and
 * destroying the patch call `finishJob` before they touch them.
 */
#include "game/damage/simulate_dirt.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/softbody/collision/collision_manager.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/car/wheel_collider.hpp"

#include <fmt/format.h>

namespace game {

using namespace engine;

namespace {

// How large a node is for the wheels that it meets, by their spheres' radius in metres.
constexpr float smallWheels = 0.7f;
constexpr float largeWheels = 1;
constexpr float variantZeroShrink = 1.5f; // The spheres of variant 0 are smaller by this.

// Both limits are exclusive: 0.65 gives 0.2, exactly 0.7 already gives 0.24, and from 1 on the
// range jumps to 1.
float nodeRangeFor(float sphereRadius) {
    if (sphereRadius < smallWheels)
        return 0.2f;
    if (sphereRadius < largeWheels)
        return 0.24f;
    return 1;
}

// Null without a gameplay manager or a car, so callers check it each time.
QVL_CarControllerV3* currentCar() {
    return gameplayManager::instance ? gameplayManager::instance->car.get() : nullptr;
}

} // namespace

// Runs on several threads at once. Each index writes its own slot of `resultPosJ`, and the contact
// flag is the one thing they all write. The slot is filled even when the node stays put, because
// `lateJobsDoing` copies every slot back.
void dirtJob::Execute(int index) const {
    const Vec3 node = controlPoinstPosJ[index];
    resultPosJ[index] = node;
    if (simVar != 0 && simVar != 1)
        return;
    // `overlap` below is zero or negative, so a positive lift sends the node down and a negative
    // one up. With a reach of 0.8 and a gap of 0.5 the overlap is -0.3: the node goes 0.3 away
    // from the wheel, and 0.15 more down for variant 0 or up for variant 1.
    const float lift = simVar == 0 ? 0.5f : -0.5f;
    const float reach = nodeRangeJ + radiusSpheres;
    for (int s = 0; s < simulateDirt::wheelCount; ++s) {
        const Vec3 toSphere = spheresPosJ[s] - node;
        const float squared = dot(toSphere, toSphere);
        // A missing wheel stands at infinity, which makes `squared` infinite and ends its turn
        // here.
        if (squared > reach * reach)
            continue;
        const float gap = std::sqrt(squared);
        // A node at the very middle of a wheel has no side to go to, and goes down.
        const Vec3 towards = gap > 0 ? toSphere / gap : Axis::up;
        const float overlap = gap - reach;
        // Starts from `node` and not from the result so far, so where two wheels overlap a node
        // the later one decides and the pushes don't add up.
        resultPosJ[index] = node + towards * overlap + Axis::up * overlap * lift;
        collisionDetectedJ->store(true, std::memory_order_relaxed);
    }
}

void simulateDirt::onStart() {
    if (!gameplayManager::instance) {
        setEnabled(false);
        return;
    }
    initMesh();
    if (CollisionManager::instance)
        CollisionManager::instance->GetCollisions(*this);
}

void simulateDirt::onDestroy() {
    finishJob();
}

// With no car, `nodeRange` keeps its last value while the wheels are cleared and `pRadius` is 0.
void simulateDirt::takeCar() {
    penetrateBox = bodyMesh::instance ? &bodyMesh::instance->transform() : nullptr;
    if (bodyMesh::instance)
        if (const auto* box = bodyMesh::instance->object().get<BoxCollider>()) {
            const Vec3 size = box->size();
            pScale = {size.x / 2 - 0.2f, std::max(size.y / 2, 2.f), size.z / 2 - 0.7f};
        }
    penetrateSpheres = {};
    pRadius = 0;
    const QVL_CarControllerV3* car = currentCar();
    if (!car)
        return;
    for (int i = 0; i < wheelCount && i < static_cast<int>(car->allWheelColliders.size()); ++i)
        if (car->allWheelColliders[i])
            penetrateSpheres[i] = car->allWheelColliders[i]->transform();
    // The first wheel's radius serves for all four. A wheel of 0.4 gives 0.4 + 0.25 = 0.65, and so
    // a node range of 0.2.
    if (!car->allWheelColliders.empty() && car->allWheelColliders[0] && car->allWheelColliders[0]->_wheelCollider)
        pRadius = car->allWheelColliders[0]->_wheelCollider->radius + wheelMargin;
    nodeRange = nodeRangeFor(pRadius);
}

void simulateDirt::initMesh() {
    takeCar();
    filter = object().get<MeshFilter>();
    mesh = filter ? filter->ownMesh() : nullptr;
    if (!verticesFromLoad)
        allVertices = mesh ? mesh->vertices() : std::vector<Vec3>{};
    makeNodes();
}

// Each call adds a new set of children, which is why `reInit` looks at `madeNodes` first. The
// nodes, rest places and both job buffers get the same length here, and the job loops over the
// length of the result buffer.
void simulateDirt::makeNodes() {
    const int count = static_cast<int>(allVertices.size());
    allControlPoints.resize(count);
    initPosition.resize(count);
    for (int i = 0; i < count; ++i) {
        Transform& node = object().addChild(fmt::format("c{}", i)).transform();
        node.setLocalPosition(allVertices[i]);
        initPosition[i] = node.localPosition();
        allControlPoints[i] = node;
    }
    controlPoinstPosNattive.assign(count, Vec3{});
    resultPosNattive.assign(count, Vec3{});
    collisionDetectedNative = false;
    madeNodes = true;
}

void simulateDirt::onUpdate() {
    if (anyWheel) {
        if (timerAnyWheel > 0)
            timerAnyWheel -= Time::delta();
        else {
            // `holdEnded` carries the news to the late update of this frame, which may have no job
            // and would otherwise leave the drag on.
            anyWheel = false;
            holdEnded = true;
        }
    }
    if (penetrating)
        jobsDoing();
}

void simulateDirt::collisions() {
    if (penetrating)
        jobsDoing();
}

void simulateDirt::jobsDoing() {
    // `handleJob` also makes a second call in the same frame harmless, as when `collisions`
    // follows `onUpdate`.
    if (!penetrateBox || handleJob || allControlPoints.empty())
        return;
    for (std::size_t i = 0; i < allControlPoints.size(); ++i)
        controlPoinstPosNattive[i] = allControlPoints[i]->position();
    for (int s = 0; s < wheelCount; ++s)
        spheresPosNattive[s] = penetrateSpheres[s] ? penetrateSpheres[s]->position() : Vec3(infinity);
    const bool pressing = simVar == 0;
    // Cleared before the start, or an old contact would renew the hold.
    collisionDetectedNative = false;
    jobDirt = {.controlPoinstPosJ = controlPoinstPosNattive.data(),
               .spheresPosJ = spheresPosNattive.data(),
               .radiusSpheres = pressing ? pRadius / variantZeroShrink : pRadius,
               .boxPos = penetrateBox->position(),
               .boxRot = penetrateBox->rotation(),
               .boxScale = pressing ? Vec3{} : pScale,
               .nodeRangeJ = nodeRange,
               .resultPosJ = resultPosNattive.data(),
               .simVar = simVar,
               .collisionDetectedJ = &collisionDetectedNative};
    job.start();
    handleJob = true;
}

void simulateDirt::onLateUpdate() {
    lateJobsDoing();
}

void simulateDirt::lateJobsDoing() {
    // Taken before the early returns, so that a skipped frame doesn't leave it for a later one.
    const bool ended = std::exchange(holdEnded, false);
    if (_skipPhysicsThisFrame || !penetrateBox) {
        finishJob();
        return;
    }
    // Only a frame with a job of its own moves the mud or decides the car's drag; otherwise the patch writes nothing,
    // unless the car's hold on the mud has just run out.
    if (!handleJob) {
        if (ended)
            SetInMud(false);
        return;
    }
    finishJob();
    if (collisionDetectedNative) {
        anyWheel = true;
        timerAnyWheel = holdTime;
    }
    // `anyWheel` can still be true from an earlier contact, so the drag lasts through the hold
    // although this frame's job found no wheel.
    SetInMud(anyWheel);
    for (std::size_t j = 0; j < allControlPoints.size(); ++j) {
        // Results are in the world but the mesh wants the patch's space, so each is set on its
        // node and read back as a local position. The next job starts from these places, which is
        // how ruts last.
        allControlPoints[j]->setPosition(resultPosNattive[j]);
        allVertices[j] = allControlPoints[j]->localPosition();
    }
    showNodes();
}

void simulateDirt::finishJob() {
    if (!handleJob)
        return;
    job.finish();
    handleJob = false;
}

void simulateDirt::showNodes() {
    if (!mesh)
        return;
    mesh->setVertices(allVertices);
    mesh->recalculateNormals();
}

void simulateDirt::SetInMud(bool inMud) {
    if (fmodAudioController::instance)
        fmodAudioController::instance->inMud = inMud;
    QVL_CarControllerV3* car = currentCar();
    if (!car || !car->rigid)
        return;
    car->rigid->drag = inMud ? rigidDrag : QVL_CarControllerV3::freeDrag;
    car->rigid->angularDrag = inMud ? rigidAngularDrag : QVL_CarControllerV3::freeAngularDrag;
}

void simulateDirt::repair() {
    // Without this, the late update would lay the job's dented positions over the repaired ones.
    finishJob();
    penetrating = false;
    for (std::size_t i = 0; i < allControlPoints.size(); ++i) {
        allControlPoints[i]->setLocalPosition(initPosition[i]);
        allVertices[i] = initPosition[i];
    }
    showNodes();
}

void simulateDirt::reInit() {
    _skipPhysicsThisFrame = true;
    finishJob();
    anyWheel = false;
    holdEnded = false;
    timerAnyWheel = 0;
    penetrating = false;
    SetInMud(false);
    // The nodes and their rest places stay: only the car is new.
    takeCar();
    if (!madeNodes)
        initMesh();
    // Until the next frame the late update drops the result of any job, so the new car starts with
    // no contact from this one.
    startRoutine([this]() -> Routine {
        co_await nextFrame();
        _skipPhysicsThisFrame = false;
    });
}

} // namespace game
