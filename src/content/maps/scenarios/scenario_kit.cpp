#include "content/maps/scenarios/scenario_kit.hpp"

#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/materials.hpp"
#include "content/maps/kit/route.hpp"
#include "content/screens/widgets.hpp"
#include "engine/audio/listener.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/cameras/cutscene/dolly.hpp"
#include "game/cameras/cutscene/dolly_point_tracker.hpp"
#include "game/layers.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/respawn_helpers.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_entry_point.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/scenario/scenario_marker.hpp"
#include "game/modes/timer_playtime.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

#include <fmt/format.h>

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float gateHeight = 6;         ///< Metres of the finish trigger.
constexpr float flightEyeHeight = 2.5f; ///< Metres the look target keeps above each sight.
constexpr int flightScreenOrder = 40;   ///< Over the HUD, which is hidden during a flight anyway.

/// Paper in the colours of the finish, which rains down once each time it is switched on: ahead of the gate, where a
/// fast car is a moment later.
Object& addConfetti(Object& parent, float width) {
    constexpr float ahead = 30; // Metres.
    Object& object = parent.addChild("Confetti");
    object.setActive(false);
    object.transform().setLocalPosition({0, gateHeight + 3, ahead});
    object.transform().setLocalEuler({90, 0, 0}); // A box emits along its z: here, down.
    auto& paper = object.add<ParticleSystem>();
    paper.duration = 0.1f;
    paper.loops = false;
    paper.emission = {.perSecond = 0, .bursts = {{0, 600}}};
    paper.shape.kind = ParticleShape::Kind::Box;
    paper.shape.size = {width, 40, 0.5f};
    paper.start = {.lifetime = {2.5f, 4},
                   .speed = {1, 4},
                   .size = {0.08f, 0.16f},
                   .angle = {0, 360},
                   .spin = {-400, 400},
                   .color = Color::hex(0xFFB200),
                   .otherColor = Color::hex(0x3AB7FF)};
    paper.life.gravity = 1.6f;
    paper.setMaterial(engineSystem<EffectMaterials>().plain);
    return object;
}

ScenarioCheckpoint& addFinishGate(const ScenarioFrameSetting& setting) {
    Object& gate = Object::create("Level finish");
    addMarking(gate, chequers({static_cast<int>(setting.finishWidth) - 1, 2}, 1));
    addGantry(gate, {}, setting.finishWidth + 4, "FINISH");
    gate.setLayer(layers::triggers);
    gate.add<BoxCollider>(Vec3(setting.finishWidth, gateHeight, 2), Vec3(0, gateHeight / 2, 0)).setTrigger(true);
    auto& checkpoint = gate.add<ScenarioCheckpoint>();
    checkpoint._confettiParticles = {addConfetti(gate, setting.finishWidth)};
    return checkpoint;
}

/// An empty object at a place, for the switcher to take the level's start or finish from.
Object& addMark(Object& parent, std::string name, const Place& place) {
    Object& mark = parent.addChild(std::move(name));
    mark.transform().setPose(place.pose());
    return mark;
}

AutoRespawn& addAutoRespawn(Object& root) {
    auto& timer = root.addChild("Wreck countdown").add<TimerPlaytime>();
    auto& respawn = root.add<AutoRespawn>();
    respawn._respawnTimer = timer;
    return respawn;
}

void fillSwitcher(ScenarioContentSwitcher& switcher, Object& root, const ScenarioFrameSetting& setting) {
    Object& places = root.addChild("Level places");
    for (int level = 0; const LevelPlaces& level_ : setting.levels) {
        switcher._spawnPointPositions.push_back(
            {._level = level,
             ._spawnPoint = addMark(places, fmt::format("Start {}", level), level_.start),
             ._finishPoint = addMark(places, fmt::format("Finish {}", level), level_.finish)});
        ++level;
    }
    switcher._alowRotation = true;
    switcher._displayMode = setting.mode;
}

} // namespace

Object& ScenarioFrame::levelContent(int level) {
    const std::string name = fmt::format("Level {}", level);
    for (ScenarioContent& content : switcher._scenarioContents)
        if (content.Level() == level)
            return *content.Content().front();
    Object& holder = root.addChild(name);
    switcher._scenarioContents.push_back({._level = level, ._content = {holder}});
    return holder;
}

ScenarioBasics addScenarioBasics(gameplayManager& hub, const ScenarioFrameSetting& setting) {
    Object& root = Object::create("Scenario");
    Object& spawn = root.addChild("Spawn point");
    if (!setting.levels.empty())
        spawn.transform().setPose(setting.levels.front().start.pose());
    hub._useCustomSpawnPoint = true;
    hub._customSpawnPoint = spawn.transform();

    ScenarioCheckpoint& finish = addFinishGate(setting);
    auto& progress = root.add<ScenarioProgressController>();
    root.add<ScenarioUIController>();
    auto& helper = root.add<RespawnHelper>();
    AutoRespawn& autoRespawn = addAutoRespawn(root);
    root.add<ResetAfterFallingComponent>()._minY = setting.fallHeight;
    if (setting.finishHidden)
        root.add<FinishDisabler>()._finish = finish.object();
    return {root, spawn, finish, progress, helper, autoRespawn};
}

ScenarioFrame addScenarioFrame(gameplayManager& hub, ScenarioEntryPoint& entryPoint,
                               const ScenarioFrameSetting& setting) {
    const ScenarioBasics basics = addScenarioBasics(hub, setting);
    auto& switcher = basics.root.add<ScenarioContentSwitcher>();
    switcher._scenarioData = setting.scenario;
    switcher._spawnPoint = basics.spawn.transform();
    switcher._finishPoint = basics.finish.transform();
    fillSwitcher(switcher, basics.root, setting);

    entryPoint._scenarioContentSwitcher = switcher;
    entryPoint._scenarioProgressController = basics.progress;
    entryPoint._respawnHelper = basics.helper;
    entryPoint._scenarioDatas = {setting.scenario};
    return {basics.root, entryPoint, switcher, basics.finish, setting.scenario};
}

void cullBeyond(Object& car, float reach) {
    const std::vector<MeshRenderer*> meshes = car.getAllInChildren<MeshRenderer>(Inactive::Include);
    car.add<LodGroup>().addLevel(reach, std::vector<Renderer*>(meshes.begin(), meshes.end()));
}

void addScenarioMarker(Object& map, const Place& place, std::shared_ptr<const ScenarioData> scenario) {
    constexpr float radius = 7; // Metres.
    Object& marker = map.addChild(fmt::format("{} marker", scenario->ScenarioName));
    marker.transform().setPose(place.pose());
    addMarking(marker, solidLine(Route::ring({}, radius), 0.5f), {}, Livery::yellow);
    addMarking(marker, solidLine(Route::ring({}, radius - 1.2f), 0.2f), {}, Livery::yellow);
    marker.setLayer(layers::triggers);
    marker.add<BoxCollider>(Vec3(2 * radius, 4, 2 * radius), Vec3(0, 2, 0)).setTrigger(true);
    marker.add<ScenarioMarker>()._scenarioData = std::move(scenario);
}

void addIntroFlight(ScenarioFrame& frame, int level, std::vector<Vec3> path, std::vector<Vec3> sights) {
    Object& object = frame.root.addChild(fmt::format("Intro flight {}", level));
    auto& flight = object.add<CutsceneScenarioCamera>();
    flight._levelNumber = level;
    flight._scenarioDatas = {frame.scenario};
    flight._smoothStartFlag = true;
    flight._smoothStartSpeed = 0.08f;
    flight._smoothFinihSpeed = 0.15f;

    Object& rig = object.addChild("Rig");
    rig.setActive(false);
    flight._root = rig;
    auto& dolly = rig.add<DollyPath>();
    dolly.waypoints = std::move(path);
    auto& cart = rig.addChild("Cart").add<DollyCart>();
    cart.path = dolly;
    auto& tracker = rig.add<DollyPointTracker>();
    tracker.dollyCart = cart;
    tracker.path = dolly;
    flight._dollyPointTracker = tracker;

    Object& target = rig.addChild("Look at");
    if (!sights.empty())
        target.transform().setPosition(sights.front() + flightEyeHeight * Axis::up);
    flight._targetTransform = target.transform();
    for (int index = 0; const Vec3 sight : sights) {
        Object& mark = rig.addChild(fmt::format("Sight {}", index));
        mark.transform().setPosition(sight + flightEyeHeight * Axis::up);
        flight._lookAtObjectViaTimes.push_back({.WaypointIndex = index++, .LookAyTarget = mark.transform()});
    }

    Object& eye = rig.addChild("Eye");
    eye.tag = Camera::mainTag;
    auto& camera = eye.add<Camera>();
    camera.fieldOfView = 55;
    camera.nearClip = 0.3f;
    camera.farClip = 5000;
    eye.add<AudioListener>();
    auto& virtualCamera = eye.add<VirtualCamera>();
    virtualCamera.follow = cart.transform();
    flight._virtualCamera = virtualCamera;

    // At the top, where the HUD that comes back with the click has nothing to take it too.
    const Box screenArea = screen(rig.addChild("Flight screen"), flightScreenOrder);
    const auto skip = screenArea.button({"Scenario/Skip", "Skip"}, "skip_next").named("Skip").inset(Anchor::Top);
    skip->clicked.add(&flight, &CutsceneCamera::Skip);
    frame.entryPoint._cutsceneScenarioCameras.push_back(flight);
}

} // namespace content
