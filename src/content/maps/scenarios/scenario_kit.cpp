/*
 * Builds the objects that scenario scenes share and wires them to one another. addScenarioBasics
 * makes the root with its controllers, the spawn point, the finish gate and the fail popup, and
 * points the gameplay manager at that spawn point. addScenarioFrame calls it, then adds a switcher
 * that holds a start and a finish mark for each level, and hands all of it to the entry point. The
 * frame it returns is what a scene goes on with: levelContent gives the holder for a level's own
 * objects, and the start lights and intro flights hang on the frame's switcher, root and entry
 * point. Thorns, map markers and the culling of a car need no frame.
 */
#include "content/maps/scenarios/scenario_kit.hpp"

#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/markings.hpp"
#include "content/maps/kit/materials.hpp"
#include "content/maps/kit/route.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/meshes/mesh_builder.hpp"
#include "content/screens/widgets.hpp"
#include "engine/audio/listener.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/cameras/cutscene/dolly.hpp"
#include "game/cameras/cutscene/dolly_point_tracker.hpp"
#include "game/hud/features/small_buttons.hpp"
#include "game/hud/markers.hpp"
#include "game/layers.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/fail_scenario_popup.hpp"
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
    // Half of the box's 40 metres lies to either side of this, so the paper comes down from 10 to
    // 50 metres past the gate.
    constexpr float ahead = 30; // Metres.
    Object& object = parent.addChild("Confetti");
    object.setActive(false);
    object.transform().setLocalPosition({0, gateHeight + 3, ahead});
    object.transform().setLocalEuler({90, 0, 0}); // A box emits along its z: here, down.
    auto& paper = object.add<ParticleSystem>();
    paper.duration = 0.1f;
    paper.loops = false;
    // No steady rate, one burst at time 0 and no loop: one shower of 600 pieces for each switching
    // on.
    paper.emission = {.perSecond = 0, .bursts = {{0, 600}}};
    paper.shape.kind = ParticleShape::Kind::Box;
    // In the box's own axes, before the turn: its y comes to lie along the way and its z upright,
    // so this is a flat layer, as wide as the gate and half a metre thick.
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

// The gate is made at the origin as an object of its own, not under the scenario's root, and the
// switcher later gets its transform as the finish point. A scene that moves the frame under
// another parent has to move both the root and the finish, as the off-road build does. A
// finishWidth of 12 gives 11 chequers across, a gantry of 16 and a trigger of 12 metres.
ScenarioCheckpoint& addFinishGate(const ScenarioFrameSetting& setting) {
    Object& gate = Object::create("Level finish");
    addMarking(gate, chequers({static_cast<int>(setting.finishWidth) - 1, 2}, 1));
    addGantry(gate, {}, setting.finishWidth + 4, "FINISH");
    if (MeshRenderer* gantry = gate.getInChildren<MeshRenderer>())
        gantry->object().add<CheckpointVisual>();
    gate.setLayer(layers::triggers);
    // The centre is raised by half the height, so that the trigger stands on the ground instead of
    // reaching below it.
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

/// The popup of a failed level and the shortcut to the finish, on the scenario's own screen. Nothing in the game opens
/// either: the popup hides itself as it is enabled, and the shortcut as it is made.
void addFailPopUp(Object& root) {
    // The panel holds three contents: the column of choices, the skipped text and the text for a
    // missing ad. The two texts start hidden. Close is added to the panel itself, outside the
    // column, so hiding the column leaves the button in place.
    constexpr int aboveTheHud = 25;
    const Box area = screen(root.addChild("Scenario screen"), aboveTheHud);
    auto& popUp = root.addChild("Fail popup").add<FailScenarioPopUp>();
    const Box panel = area.panel("Level failed").at(Anchor::Center).width(520).padding(Theme::large).hidden();
    popUp._root = panel.object();
    const Box failed = panel.column(Theme::gap).named("Failed");
    failed.heading({"Scenario/Failed", "Level failed"});
    const Box choices = failed.row(Theme::gap);
    choices.button({"Scenario/ChangeCar", "Change car"}, "directions_car")
        ->clicked.add(&popUp, &FailScenarioPopUp::ChangeCar);
    choices.primaryButton({"Scenario/SkipLevel", "Skip level"}, "smart_display")
        ->clicked.add(&popUp, &FailScenarioPopUp::Skip);
    popUp._failPopUp = failed.object();
    popUp._skipText = panel.label({"Scenario/Skipped", "Level skipped"}).hidden().object();
    popUp._adNotReadyPopUp = panel.label({"Scenario/NoAd", "No ad is ready. Try again later."}).hidden().object();
    panel.button({"Scenario/Close", "Close"}, "close")->clicked.add(&popUp, &FailScenarioPopUp::ClosePanel);

    const auto shortcut = area.button({"Scenario/FinishNow", "Finish now"}, "sports_score").inset(Anchor::Bottom);
    // The component sits on the button's own object and is also given that button.
    shortcut.add<FastFinishScenario>()._button = shortcut;
}

AutoRespawn& addAutoRespawn(Object& root) {
    auto& timer = root.addChild("Wreck countdown").add<TimerPlaytime>();
    auto& respawn = root.add<AutoRespawn>();
    respawn._respawnTimer = timer;
    return respawn;
}

// A level's number is its position in setting.levels: the first entry becomes level 0 with the
// marks "Start 0" and "Finish 0". Reordering the list therefore renumbers the levels, and content
// added by number must follow.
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

// Finds the level's holder or makes it on the first call, so repeated calls for one level add to
// the same object. It takes the front of an entry's content, so an entry put into the switcher by
// other means needs at least one object, and its first one serves as the holder. The result refers
// to the scene object and not to the list's entry, which may move as the list grows.
Object& ScenarioFrame::levelContent(int level) {
    const std::string name = fmt::format("Level {}", level);
    for (ScenarioContent& content : switcher._scenarioContents)
        if (content.Level() == level)
            return *content.Content().front();
    Object& holder = root.addChild(name);
    switcher._scenarioContents.push_back({._level = level, ._content = {holder}});
    return holder;
}

// Overwrites the hub's custom spawn point. A scene that needs the earlier one afterwards must keep
// it before this call and put it back, as the off-road build does.
ScenarioBasics addScenarioBasics(gameplayManager& hub, const ScenarioFrameSetting& setting) {
    Object& root = Object::create("Scenario");
    Object& spawn = root.addChild("Spawn point");
    // With no levels the spawn point stays at the root's origin.
    if (!setting.levels.empty())
        spawn.transform().setPose(setting.levels.front().start.pose());
    hub._useCustomSpawnPoint = true;
    hub._customSpawnPoint = spawn.transform();

    // Made before the root's components, since the FinishDisabler below refers to it.
    ScenarioCheckpoint& finish = addFinishGate(setting);
    auto& progress = root.add<ScenarioProgressController>();
    root.add<ScenarioUIController>();
    auto& helper = root.add<RespawnHelper>();
    AutoRespawn& autoRespawn = addAutoRespawn(root);
    root.add<ResetAfterFallingComponent>()._minY = setting.fallHeight;
    if (setting.finishHidden)
        root.add<FinishDisabler>()._finish = finish.object();
    addFailPopUp(root);
    return {root, spawn, finish, progress, helper, autoRespawn};
}

ScenarioFrame addScenarioFrame(gameplayManager& hub, ScenarioEntryPoint& entryPoint,
                               const ScenarioFrameSetting& setting) {
    const ScenarioBasics basics = addScenarioBasics(hub, setting);
    auto& switcher = basics.root.add<ScenarioContentSwitcher>();
    switcher._scenarioData = setting.scenario;
    // The same transform that the hub got as its custom spawn point, so the hub and the switcher
    // share one object.
    switcher._spawnPoint = basics.spawn.transform();
    switcher._finishPoint = basics.finish.transform();
    fillSwitcher(switcher, basics.root, setting);

    entryPoint._scenarioContentSwitcher = switcher;
    entryPoint._scenarioProgressController = basics.progress;
    entryPoint._respawnHelper = basics.helper;
    entryPoint._scenarioDatas = {setting.scenario};
    return {basics.root, entryPoint, switcher, basics.finish, setting.scenario};
}

// The place is relative to the spawn point, not to the world: the lights are its child and go
// along when it is moved to another level's start. The frame's switcher must already have its
// spawn point, which addScenarioFrame sets.
void addStartLights(ScenarioFrame& frame, const Place& place) {
    constexpr int lampCount = 3;
    constexpr float lampRadius = 0.22f, spacing = 0.55f, height = 2.2f; // Metres.
    // The models are static: built on the first call and shared by later ones.
    static const SceneryModel post(
        madeOf(Stuff::Steel, Livery::grey, cylinder(0.1f, height, 8))
            .add(madeOf(Stuff::Paint, Livery::black, block({0.6f, spacing * lampCount + 0.2f, 0.3f}, {0, height, 0}))));
    // Gives the three lamps as one white model together with an unlit material that brings the
    // colour. With these sizes their middles are 2.575, 3.125 and 3.675 metres up.
    const auto lamps = [&](Color color, float radius, float ahead) {
        MeshBuilder made;
        for (int lamp = 0; lamp < lampCount; ++lamp)
            made.add(sphere(radius, 8).move({0, height + 0.1f + spacing * (static_cast<float>(lamp) + 0.5f), ahead}));
        return std::pair{SceneryModel(madeOf(Stuff::Paint, Color::white, made)), Material::create("unlit", color)};
    };
    // The red lamps reach 0.16 + 0.22 = 0.38 metres forward, the green ones 0.2 + 0.242 = 0.442,
    // so red can stay on behind green.
    static const auto red = lamps(Color::hex(0xFF2A1A), lampRadius, 0.16f);
    // A little larger and nearer, so that they cover the red ones when they come on.
    static const auto green = lamps(Color::hex(0x3CFF5A), lampRadius * 1.1f, 0.2f);

    Object& lights = frame.switcher._spawnPoint->object().addChild("Start lights");
    lights.transform().setLocalPose(place.moved({}, 180).pose()); // Facing the car.
    post.addTo(lights.addChild("Post"));
    red.first.addTo(lights.addChild("Red")).setMaterials({red.second});
    Object& go = lights.addChild("Green");
    green.first.addTo(go).setMaterials({green.second});
    go.setActive(false);
    // On the parent, which stays active, and not on the green lamps, which start switched off.
    lights.add<EnableOnCompletePath>()._objToEnable = go;
}

// Fills an area, size.x across and size.y along, with a grid of bushes under one trigger. The
// counts round down but are at least 1: 6 by 10 metres gives 2 by 4 bushes, 3 and 2.5 metres
// apart, while the 1.2 by 1.2 of the off-road track gives a single bush.
void addThorns(Object& content, const Place& place, Vec2 size) {
    constexpr float spacing = 2.2f; // Metres between bushes, each under a hundred triangles.
    static const MeshBuilder bush = [] {
        MeshBuilder shape = madeOf(Stuff::Foliage, Color::hex(0x2F4A24), sphere(0.8f, 5).scale({1, 0.7f, 1}));
        shape.add(madeOf(Stuff::Foliage, Color::hex(0x3C5A2A), sphere(0.55f, 5).move({0.5f, 0.25f, 0.2f})));
        for (const Vec3 berry : {Vec3(0.4f, 0.5f, 0.5f), Vec3(-0.5f, 0.35f, 0.4f), Vec3(0.1f, 0.55f, -0.6f)})
            shape.add(madeOf(Stuff::Paint, Color::hex(0xB3202A), block(Vec3(0.14f), berry)));
        return shape.move({0, 0.4f, 0});
    }();
    Object& zone = addPlaced(content, "Thorns", place);
    // Seeded by the place, so a patch looks the same each time the scene is built. The absolute
    // value matters: turning a negative float into an unsigned number is undefined.
    Random random(static_cast<unsigned>(std::abs(place.position.x * 31 + place.position.z * 7)));
    const int across = std::max(1, static_cast<int>(size.x / spacing));
    const int along = std::max(1, static_cast<int>(size.y / spacing));
    MeshBuilder bushes;
    for (int x = 0; x < across; ++x)
        for (int z = 0; z < along; ++z) {
            // The middle of the grid's cell, measured from the centre of the area: for 2 bushes
            // over 6 metres, -1.5 and 1.5.
            const Vec3 at{(static_cast<float>(x) + 0.5f) * size.x / static_cast<float>(across) - size.x / 2, 0,
                          (static_cast<float>(z) + 0.5f) * size.y / static_cast<float>(along) - size.y / 2};
            const Vec3 jitter{random.range(-0.3f, 0.3f), 0, random.range(-0.3f, 0.3f)};
            // Works on a copy, as the shared bush must stay unturned for the next one.
            bushes.add(MeshBuilder(bush).turn({0, random.range(0.f, 360.f), 0}).move(at + jitter));
        }
    addScenery(zone, "Bushes", std::move(bushes));
    zone.setLayer(layers::triggers);
    // The trigger follows the given size and not the bushes, which the jitter can push up to 0.3
    // metres along each axis.
    zone.add<BoxCollider>(Vec3(size.x, 1.4f, size.y), Vec3(0, 0.7f, 0)).setTrigger(true);
    zone.add<ThornsZone>();
}

// Takes the meshes that the car has at this moment, so it must come after the car is complete.
// Inactive ones are included, or a part switched on later would be left out of the group.
void cullBeyond(Object& car, float reach) {
    const std::vector<MeshRenderer*> meshes = car.getAllInChildren<MeshRenderer>(Inactive::Include);
    car.add<LodGroup>().addLevel(reach, std::vector<Renderer*>(meshes.begin(), meshes.end()));
}

// The scenario must not be null, as its name is read at once. The trigger is a square round the
// ring, so its corners lie about 9.9 metres from the middle against the ring's 7.
void addScenarioMarker(Object& map, const Place& place, std::shared_ptr<const ScenarioData> scenario) {
    constexpr float radius = 7; // Metres.
    Object& marker = map.addChild(fmt::format("{} marker", scenario->ScenarioName));
    marker.transform().setPose(place.pose());
    addMarking(marker, solidLine(Route::ring({}, radius), 0.5f), {}, Livery::yellow);
    addMarking(marker, solidLine(Route::ring({}, radius - 1.2f), 0.2f), {}, Livery::yellow);
    marker.setLayer(layers::triggers);
    marker.add<BoxCollider>(Vec3(2 * radius, 4, 2 * radius), Vec3(0, 2, 0)).setTrigger(true);
    // The pointer is moved away here, so nothing after this line may use scenario.
    marker.add<ScenarioMarker>()._scenarioData = std::move(scenario);
}

/// Black bars over the top and bottom of the flight camera's picture, as in a film, until the flight is skipped; the
/// next flight has them again.
void addLetterbox(Object& eye, const Camera& camera, Button& skip) {
    constexpr float distance = 0.5f;  // Metres ahead of the eye: past the near plane.
    constexpr float barShare = 0.11f; // Of the picture's height, each bar.
    constexpr float reach = 3;        // Times the half height, so that no edge of a bar ever shows.
    // Reads the field of view once, so the camera's must be set before this call. At 55 degrees
    // the half height is about 0.26 metres, the bars begin at 0.203 and they end at 0.78.
    const float halfHeight = distance * std::tan(glm::radians(camera.fieldOfView / 2));
    // A share of the whole height is twice that share of the half height, hence the 2.
    const float inner = halfHeight * (1 - 2 * barShare), outer = halfHeight * reach;
    const float side = outer * 4; // Wider than the widest screen.
    MeshBuilder bars;
    for (const float sign : {-1.f, 1.f})
        bars.addFacet({{-side, sign * inner, distance},
                       {side, sign * inner, distance},
                       {side, sign * outer, distance},
                       {-side, sign * outer, distance}});
    auto material = Material::create("unlit_alpha", Color::black);
    // The corners run round the lower bar the opposite way from the upper one, so with one-sided
    // drawing one of the two would be missing.
    material->state.twoSided = true;
    // Otherwise anything between the near plane and the bars, half a metre ahead, would cut into
    // them.
    material->state.depthTest = false;
    material->state.order = 100; // Over all else in the scene.
    Object& holder = eye.addChild("Letterbox");
    auto& renderer = addMesh(holder, bars.build(), std::move(material));
    renderer.castsShadows = false;
    auto& overlay = holder.add<overlayCinematic>();
    overlay.overlay = renderer;
    skip.clicked.add(&overlay, &overlayCinematic::hide);
    // The event is static and so not tied to one flight: each letterbox made here listens to the
    // same one.
    CutsceneCamera::OnCompletePathStatic.add(&overlay, &overlayCinematic::show);
}

// The sight with index i belongs to waypoint i, so path and sights should run in step. The
// off-road flight gives one of each for the finish, one for each hazard and two for the start: six
// and six for a course with three hazards. The level here is the number that the flight is filed
// under; the off-road event passes the place in its run, not the scene's level.
void addIntroFlight(ScenarioFrame& frame, int level, std::vector<Vec3> path, std::vector<Vec3> sights) {
    Object& object = frame.root.addChild(fmt::format("Intro flight {}", level));
    auto& flight = object.add<CutsceneScenarioCamera>();
    flight._levelNumber = level;
    flight._scenarioDatas = {frame.scenario};
    flight._smoothStartFlag = true;
    flight._smoothStartSpeed = 0.08f;
    flight._smoothFinihSpeed = 0.15f;

    Object& rig = object.addChild("Rig");
    // The rig carries a camera with the main tag and an audio listener, so it stays off until a
    // flight needs it. The flight component sits on the parent, outside the part that is switched
    // off.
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
    // Starts the look target on the first sight; without sights it stays at the rig's origin.
    if (!sights.empty())
        target.transform().setPosition(sights.front() + flightEyeHeight * Axis::up);
    flight._targetTransform = target.transform();
    for (int index = 0; const Vec3 sight : sights) {
        Object& mark = rig.addChild(fmt::format("Sight {}", index));
        mark.transform().setPosition(sight + flightEyeHeight * Axis::up);
        // The index goes up here, after the mark's name has used it, so name and waypoint agree.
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
    // The eye follows the cart on the path, while the look target is a separate object, so travel
    // and gaze are set apart from each other.
    virtualCamera.follow = cart.transform();
    flight._virtualCamera = virtualCamera;

    // At the top, where the HUD that comes back with the click has nothing to take it too.
    const Box screenArea = screen(rig.addChild("Flight screen"), flightScreenOrder);
    const auto skip = screenArea.button({"Scenario/Skip", "Skip"}, "skip_next").named("Skip").inset(Anchor::Top);
    skip->clicked.add(&flight, &CutsceneCamera::Skip);
    // Comes after the field of view is set and the skip button made, since the bars need both.
    addLetterbox(eye, camera, *skip);
    frame.entryPoint._cutsceneScenarioCameras.push_back(flight);
}

} // namespace content
