/*
 * Keeps the register of the soft body of the player's car and takes it through loading, car change
 * and repair. Parts hand themselves in through the `Get...` and `SetFastNode` calls, and those
 * with nodes add them to parallel lists that the collision tick walks by index. Starting up, or
 * taking up a new car, sets the timers for the tick, its rate check and the normals going. A car
 * change needs `initAwake` first, then the new parts' registration, with `initStart` to restart
 * the timers and have the view rebuilt.
 */
#include "game/softbody/collision/collision_manager.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/text/strings.hpp"
#include "game/damage/simulate_dirt.hpp"
#include "game/environment/trees.hpp"
#include "game/hud/indicator_damage.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/modes/challenges/scenario_manager.hpp"
#include "game/services/game_analytics.hpp"
#include "game/softbody/collision/simulate_single.hpp"
#include "game/softbody/collision/soft_collision_checker.hpp"
#include "game/softbody/net/simulate_cloth.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/softbody/springs/spring_softness.hpp"
#include "game/softbody/views/interior_holder.hpp"
#include "game/sound/reverb_zones.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/parts/door_joint.hpp"
#include "game/vehicles/parts/engine_joint.hpp"
#include "game/vehicles/parts/tire_cap.hpp"

namespace game {
namespace {

using namespace engine;

// Also the physics step in the fixed-rate scenes, see `initStart`.
constexpr float firstTickPeriod = 0.02f;  // s
// Ten checks fit into one first tick, so the tick's rate can follow a change of speed quickly.
constexpr float rateCheckPeriod = 0.002f; // s
constexpr float normalsPeriod = 0.1f;     // s

// Looked up afresh at each call, so it follows `CurCar` when the player changes cars.
const CarData& currentCar() {
    return GameContext::Instance->CarsData->GetCarData(GameContext::Instance->SessionData.CurCar);
}

float playersDamageMultiplier() {
    return GameContext::Instance->PlayerProgress().CarDamageSettingsData.DamageMultiplier;
}

} // namespace

void CollisionManager::onCreate() {
    instance = this;
    dynamicTickRate = GameContext::Instance->PlayerProgress().SettingsData.EPM == 1;
    gameplayManager::OnCarLoaded.add(this, &CollisionManager::GameplayManager_OnCarLoaded);
}

void CollisionManager::onDestroy() {
    gameplayManager::OnCarLoaded.remove(this, &CollisionManager::GameplayManager_OnCarLoaded);
}

// The player's setting and the car's own factor multiply: 0.5 and 1.2 make every push of a node
// 0.6 times as long.
void CollisionManager::GameplayManager_OnCarLoaded(QVL_CarControllerV3&) {
    deformationMultiplyer = playersDamageMultiplier() * currentCar().deformationMultiplyer;
    _xrayMatTarget = currentCar().LineNodesDistanceTarget;
    radiusesMultiplier = currentCar().radiusesMultiplier;
}

void CollisionManager::onStart() {
    setStepBySetting();
    // A scene of the older challenges keeps the force fixed, unless its hub asks otherwise.
    dynamicCollisionForce = !scenarioManager::instance || scenarioManager::instance->useDynamicCollision;
    useDeravuCollision = false;
    deformationMultiplyer = playersDamageMultiplier();
    takeUpCar();
}

// Needs `gameplayManager` to have its car already, since the rigid body is read from it. The
// checker is fetched before the timers start because both the tick and `normalsUpdate` use it.
void CollisionManager::takeUpCar() {
    collisionChecker = softCollisionChecker::instance;
    rigid = gameplayManager::instance->car->rigid;
    restartTick(firstTickPeriod);
    callEvery(rateCheckPeriod, &CollisionManager::DynamicCollisionTickChange);
    callEvery(normalsPeriod, &CollisionManager::normalsUpdate);
}

void CollisionManager::onUpdate() {
    // `exchange` returns the old value, so this branch runs on the first update only and sets the
    // step once more after `onStart`.
    if (!std::exchange(firstFrame, true))
        setStepBySetting();
}

// Runs at the physics rate, apart from the collision tick, so a shake carries on even when the
// hull no longer touches anything.
void CollisionManager::onPhysicsStep() {
    calculateCollisionForce();
    advanceRattles();
}

void CollisionManager::onLateUpdate() {
    // Runs once for each car: `initStart` clears the flag, and the next late update builds the
    // markers and asks for the placement.
    if (!std::exchange(createdNodes, true)) {
        createShowNodes();
        createShowBeams();
        requestFirstPlacement();
        visibleNodes = false;
    }
    nodeShowing();
}

void CollisionManager::requestFirstPlacement() {
    if (!resetButton::instance)
        return;
    using Source = InterstitialSource;
    // The first condition that holds wins. A static flag is cleared as it is read, so it counts
    // for one placement; those after the winner are not read and keep their value.
    const Source source = std::exchange(*GameAnalytics::IsChangingSceneFromResultScreen, false) ? Source::result_screen
                          : _changeCar                                                          ? Source::car_selection
                          : std::exchange(*GameAnalytics::TapSpawnFromPause, false)       ? Source::pause_map_change
                          : std::exchange(*GameAnalytics::IsChangingSceneScenario, false) ? Source::result_screen
                                                                                          : Source::main_to_map;
    resetButton::instance->reset(source, true);
}

void CollisionManager::initAwake() {
    instance = this;
    // Stops the timers before the lists are emptied; `takeUpCar` starts them again for the new
    // car.
    cancelAllCalls();
    stopAllRoutines();
    // They may have come off the old car.
    for (const Ref<Object>& box : std::exchange(allOpenableBoxes, {}))
        if (box)
            box->destroy();
    // The list is emptied before the loop, so nothing that runs during the destruction can alter
    // what is being walked.
    for (const Ref<doorJoint>& part : std::exchange(allDoorJoint, {}))
        part->object().destroy();
    // An engine block or a hub cap that fell off stays where it lies, and does nothing more.
    allEngineJoint.clear();
    allTireCap.clear();
    if (beamsHolder)
        beamsHolder->destroy();
    nodes.clear();
    useAABBTest = true;
    // Every start goes back to -1, which the range tests reject. A start left from the old car
    // would make the new car's nodes pass for its hood or fenders.
    places_ = {};
    allCloth.clear();
    allSingle.clear();
    allWheels.clear();
    allFastNodes.clear();
    allSpringSoftness.clear();
    allControlPoints.clear();
    offsetControlPoints.clear();
    radiuses.clear();
    allControlPointsBlockForceList.clear();
    rattles_.clear();
    IACIDs.clear();
    ISCIDs.clear();
    useDeravuCollision = false;
}

void CollisionManager::initStart(bool changedCar) {
    setStepBySetting();
    // Has to follow `setStepBySetting`, whose step it overrides.
    if (isInFixedRateScene())
        Time::setStepLength(firstTickPeriod);
    for (const Ref<simulateDirt>& patch : allDirt)
        if (patch)
            patch->reInit();
    takeUpCar();
    createdNodes = false;
    _changeCar = changedCar;
}

// Puts a wrapper between the node and its parent. Dents move the node and the rattle moves the
// wrapper, so a shake can be undone without losing the dent. All five lists must grow together, as
// one index stands for the same node in each.
void CollisionManager::addNode(Transform& point, std::string wrapperName, float radius) {
    Transform& wrapper = point.parent()->object().addChild(std::move(wrapperName)).transform();
    point.setParent(&wrapper, Transform::Keep::LocalPose);
    allControlPoints.push_back(point);
    offsetControlPoints.push_back(wrapper);
    radiuses.push_back(radius);
    allControlPointsBlockForceList.push_back(false);
    rattles_.emplace_back();
}

void CollisionManager::GetCollisions(SimulateCloth& part) {
    // Taken before anything is added, so it names the part's first node and its own place in
    // `allCloth`. With 40 nodes and 2 cloth parts registered, a hood gets 40 and 2; the tick later
    // turns node 43 into the hood's node 3.
    const std::pair place(static_cast<int>(allControlPoints.size()), static_cast<int>(allCloth.size()));
    if (part.isHood)
        std::tie(places_.hoodCPStardId, places_.hoodIDlist) = place;
    if (part.isLFender)
        std::tie(places_.LFenderCPStartId, places_.LFenderIDlist) = place;
    if (part.isRFender)
        std::tie(places_.RFenderCPStartId, places_.RFenderIDlist) = place;
    // Bumpers need no place in `allCloth`: their start serves the damage indicator, and their
    // nodes are pushed singly, without a wave.
    if (part.isFrontBumper)
        places_.frontBumperCPStartId = place.first;
    if (part.isBackBumper)
        places_.backBumperCPStartId = place.first;

    allCloth.push_back(part);
    part.pointStartInColManager = place.first;
    // The nodes must go in as one unbroken run, since `crushAt` finds a node's part by its start
    // and node count. Only nodes of exactly the standard radius can be skipped by the tick's
    // bounds test.
    for (int i = 0; i < part.nodeCount(); ++i)
        addNode(*part.controlPoints[i], "cP" + std::to_string(i),
                part.useInspectorSettings ? part.rangeNode : standardNodeRadius);
}

void CollisionManager::GetCollisions(simulateSingle& part) {
    const int index = static_cast<int>(allControlPoints.size());
    if (part.isEngine)
        places_.engineCPStartID = index;
    if (part.isRadiator)
        places_.radiatorCPStartID = index;
    if (part.isWheel) {
        // The order of registration matters: `showDamageAt` tells which wheel was hit from its
        // position in this list.
        places_.wheelsCPStartID.push_back(index);
        allWheels.push_back(part);
    }
    // The plate is hidden, yet still gets its node below.
    if (contains(part.name(), "license")) {
        licensePlate = part;
        part.object().setActive(false);
    }
    if (contains(part.name(), "steering"))
        steeringWheel = part;

    allSingle.push_back(part);
    // A car whose `wheelsDeformRadius` is 0 or less leaves its wheels with the part's own
    // `rangeNode`, as does any part that is not a wheel.
    const float wheelRadius = part.isWheel ? currentCar().wheelsDeformRadius : 0;
    addNode(part.transform(), "cP " + part.name(), wheelRadius > 0 ? wheelRadius : part.rangeNode);
}

void CollisionManager::GetCollisions(simulateDirt& patch) {
    allDirt.push_back(patch);
}

void CollisionManager::SetFastNode(fastNode& skinner) {
    allFastNodes.push_back(skinner);
}

void CollisionManager::GetDoorJoint(doorJoint& part) {
    allDoorJoint.push_back(part);
}

void CollisionManager::GetEngineJoint(engineJoint& mount) {
    allEngineJoint.push_back(mount);
}

void CollisionManager::GetSpringSoftness(springSoftness& net) {
    allSpringSoftness.push_back(net);
}

void CollisionManager::GetTireCap(tireCap& cap) {
    allTireCap.push_back(cap);
}

void CollisionManager::repairAll() {
    if (managerTrees)
        managerTrees->repair();
    if (damageIndicator)
        damageIndicator->repair();
    if (reverbZone::instance)
        reverbZone::instance->repair();
    for (const Ref<simulateDirt>& patch : allDirt)
        if (patch)
            patch->repair();
    if (chanceSurvival)
        chanceSurvival->repair();
    // Lets every node push the car back again.
    allControlPointsBlockForceList.assign(allControlPoints.size(), false);

    // The shakes end before the wrappers go back to zero.
    stopRattles();
    // With both lists empty, the next touch counts as a first meeting, so a prop that was hit
    // before the repair hears of a new hit.
    met_.clear();
    metBefore_.clear();
    restartCooldown();
    for (const Ref<Transform>& wrapper : offsetControlPoints)
        wrapper->setLocalPosition(Vec3(0));
    for (const Ref<tireCap>& cap : allTireCap)
        cap->repair();
    for (const Ref<doorJoint>& part : allDoorJoint)
        part->repair();
    for (const Ref<engineJoint>& mount : allEngineJoint)
        mount->repair();
    for (const Ref<SimulateCloth>& part : allCloth)
        part->repair();
    for (const Ref<simulateSingle>& part : allSingle)
        part->repair();
    if (collisionChecker)
        collisionChecker->repair();
    if (scenarioManager::instance)
        scenarioManager::instance->repair();
    // Comes after the cloth and single parts are repaired, so that the normals are worked out from
    // the mended shape.
    updAllNormals();
    if (interiorHolder::instance)
        interiorHolder::instance->repair();
    for (const Ref<springSoftness>& net : allSpringSoftness)
        net->repair();
}

void CollisionManager::onSlowMotion() {
    for (const Ref<SimulateCloth>& part : allCloth)
        part->onSlowMotion();
}

void CollisionManager::offSlowMotion() {
    for (const Ref<SimulateCloth>& part : allCloth)
        part->offSlowMotion();
}

void CollisionManager::updateClothVariables() {
    for (const Ref<SimulateCloth>& part : allCloth) {
        // The `||` binds tighter than the `?`, so body and glass both take `bodyF1`, and
        // everything else `partsF1`.
        part->f1 = part->isBody || part->isGlass ? bodyF1 : partsF1;
        part->reInvoke(simulateClothTime);
        part->testOne = false;
    }
}

void CollisionManager::showOpenables(bool shown) {
    for (const Ref<Object>& box : allOpenableBoxes)
        if (box)
            box->setActive(shown);
}

// Refreshes normals only while the hull touches something and time runs at exactly normal speed;
// in slow motion or a pause it leaves them as they are.
void CollisionManager::normalsUpdate() {
    if (TimeManager::GetTimeScale() == 1 && collisionChecker->penetrating)
        updAllNormals();
}

void CollisionManager::updAllNormals() {
    for (const Ref<fastNode>& skinner : allFastNodes)
        skinner->updNormals();
}

void CollisionManager::forceRedraw() {
    for (const Ref<fastNode>& skinner : allFastNodes)
        skinner->forceRedraw();
}

void CollisionManager::showDamage(DamagedPart part, DamageLevel level) {
    if (damageIndicator)
        damageIndicator->setPartDamage(part, level);
}

} // namespace game
