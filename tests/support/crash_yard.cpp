/*
 * Builds a scene with a floor, a wall and a car, throws the car at the wall and measures how far
 * its soft parts have bent. The options become a scene builder and a save change that the base
 * class applies while it starts the game. After that a launch sets pose and speed, running the
 * world lets the crash happen, and the measuring methods read the result without changing it.
 */
#include "support/crash_yard.hpp"

#include "content/maps/gameplay_scene.hpp"
#include "engine/physics/wheel.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "support/physics_rig.hpp"

namespace support {

using namespace engine;
using namespace game;

namespace {

void buildYard(const CrashYardOptions& options) {
    if (options.damage) // They are reset whenever the game starts, so they cannot come from the save.
        options.damage(GameContext::Instance->PlayerProgress().CarDamageSettingsData);
    addFloor(1000);
    // Centred at z 13 and 2 m deep, so its near side lies at 12, the wallFace.
    addBlock({0, 4, CrashYard::wallFace + 1}, {40, 10, 2});
    gameplayManager& hub = content::addGameplay();
    hub._useCustomSpawnPoint = true;
    hub._customSpawnPoint = Object::create("Start").transform();
    hub._customSpawnPoint->setPosition(Axis::up * 0.15f);
    if (options.build)
        options.build();
}

GameOptions gameOptions(const CrashYardOptions& options) {
    // The lambdas hold copies of the options, as the scene keeps its builder after the
    // constructor's argument may be gone.
    return {.scene = options.scene,
            .build = [options] { buildYard(options); },
            .save = [options](PlayerProgress& record) { record.SettingsData.EPM = options.performanceMode; },
            .car = options.car};
}

} // namespace

CrashYard::CrashYard(const CrashYardOptions& options) : Game(gameOptions(options)) {
    // Gives the car, which spawns a little above the floor, time to settle.
    run(1s);
}

SimulateCloth& CrashYard::part(std::string_view name) const {
    for (const Ref<SimulateCloth>& cloth : manager().allCloth)
        if (cloth->name() == name)
            return *cloth;
    throw std::out_of_range("The car has no soft part " + std::string(name));
}

void CrashYard::launch(Vec3 velocity) {
    // All the bodies get the same velocity, so that none starts by tugging at another.
    for (Rigidbody* part : body().object().getAllInChildren<Rigidbody>())
        part->setVelocity(velocity);
    // Speed over radius is radians a second, and 30 / pi makes that turns a minute: 10 m/s on a
    // 0.5 m wheel is 20 rad/s, or about 191. Only the speed along the car's nose counts, so a
    // sideways launch leaves the wheels still.
    for (Wheel* wheel : body().object().getAllInChildren<Wheel>())
        wheel->setRpm(dot(velocity, body().transform().forward()) / wheel->radius * 30 / pi);
}

void CrashYard::launchAtWall(float kmh, float turn, float aside, float face) {
    const float speed = kmh / 3.6f;
    // At 36 km/h, which is 10 m/s, the gap is 3.3 m, so the car starts at z 8.7 for the wall at
    // 12.
    const float gap = 2.7f + speed * 0.06f; // Time enough for the tick to adapt to the speed.
    Transform& car = body().transform();
    car.setPose({{aside, car.position().y, face - gap}, fromEuler(0, turn, 0)});
    // The velocity is along the world's z whatever the turn, so a turned car slides into the wall
    // at that angle.
    launch(Axis::forward * speed);
}

void CrashYard::crash(float kmh, float turn, float aside, float face) {
    launchAtWall(kmh, turn, aside, face);
    run(1s);
}

void CrashYard::repair() {
    resetButton::Repair(nullptr);
}

float CrashYard::dent(std::string_view partName) const {
    float deepest = 0;
    for (const Ref<SimulateCloth>& cloth : partName.empty() ? manager().allCloth : std::vector{Ref(&part(partName))})
        for (int node = 0; node < cloth->nodeCount(); ++node)
            deepest = std::max(deepest, cloth->displacement(node));
    return deepest;
}

std::vector<Vec3> CrashYard::vertices() const {
    std::vector<Vec3> all;
    // Not by their place in the car, which a torn-off part leaves and comes back to last.
    std::vector<fastNode*> skinners = Object::findAll<fastNode>();
    // A steady order lets changeSince compare two of these lists index by index.
    std::ranges::sort(skinners, {}, &fastNode::instanceId);
    for (const fastNode* skinner : skinners)
        all.insert(all.end(), skinner->mesh()->vertices().begin(), skinner->mesh()->vertices().end());
    return all;
}

float CrashYard::changeSince(const std::vector<Vec3>& earlier) const {
    const std::vector<Vec3> now = vertices();
    // Lists of different lengths cannot be matched vertex by vertex, so they count as an endless
    // change.
    if (now.size() != earlier.size())
        return infinity;
    float largest = 0;
    // A vertex that is not finite must be turned into infinity here, because std::max would pass
    // over a NaN and hide it.
    for (std::size_t i = 0; i < now.size(); ++i)
        largest = std::max(largest, isFinite(now[i]) ? distance(now[i], earlier[i]) : infinity);
    return largest;
}

} // namespace support
