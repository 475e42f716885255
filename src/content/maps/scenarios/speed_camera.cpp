#include "content/maps/scenarios/speed_camera.hpp"

#include "content/cars/made_once.hpp"
#include "content/effects/crash_effects.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/route.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "content/screens/widgets.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/environment/speed_marker.hpp"
#include "game/layers.hpp"
#include "game/modes/scenario/road_watchers.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_entry_point.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
#include "game/modes/scenario/scenario_speed_win_lose.hpp"
#include "game/modes/scenario/speed_camera.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

#include <fmt/format.h>

namespace content::speed_camera {

using namespace engine;
using namespace game;

namespace {

/// A camera of a level: passed at more than `speed` km/h, it lets the car on to the finish.
struct Gate {
    float at; ///< Metres along the straight.
    int speed;
};

/// One level, in metres along the straight. A speed check that starts at `checkFrom` records the top speed.
struct Level {
    std::optional<float> checkFrom;
    Gate camera;
    float finishAt;
};

// Each asks for more speed, further on, so that a faster car or a cleaner run is needed.
constexpr std::array<Level, levelCount> levels{{
    {{}, {260, 80}, 420},
    {{}, {420, 110}, 580},
    {120.f, {600, 140}, 780},
    {{}, {950, 165}, 1120},
    {120.f, {1650, 200}, 1850},
}};

constexpr float startAt = 20; ///< Metres along the straight.
constexpr float gantryHeight = 7.2f;

Route straight() {
    return Route::straight(gridmap::straightStart, gridmap::straightLength);
}

std::shared_ptr<Material> glassMaterial() {
    return madeOnce([] {
        auto material = Material::create("glass", Color::hex(0xA8D8EA));
        material->setFloat("_Transprnt", 0.3f).setFloat("_RefIntensity", 0.7f);
        return material;
    });
}

std::shared_ptr<Material> lampMaterial(Color color) {
    auto material = Material::lit(color, 0.3f);
    material->setColor("_EmissionColor", color);
    return material;
}

/// A lamp on the gantry that lights with the verdict.
Object& addLamp(Object& marker, float x, Color color) {
    Object& lamp = marker.addChild(color == Livery::red ? "Too slow" : "Fast enough");
    lamp.transform().setLocalPosition({x, gantryHeight - 1.6f, -0.8f});
    addMesh(lamp, sphere(0.45f, 12).build(), lampMaterial(color)).castsShadows = false;
    return lamp;
}

/// The round limit sign on a glass board, facing the car as it comes. The board shatters when the car beats the limit.
Object& addLimitSign(Object& marker, int speed) {
    constexpr Vec3 boardSize{3.4f, 3.0f, 0.08f};
    const Place sign{{0, gantryHeight + 2.2f, -0.95f}, 180};
    Object& board = addPlaced(marker, "Glass board", sign);
    addMesh(board, box(boardSize).build(), glassMaterial()).castsShadows = false;
    if (speed > 0) {
        MeshBuilder disc = madeOf(Stuff::Paint, Livery::red, cylinder(1.25f, 0.1f, 32).turn({90, 0, 0}));
        disc.add(madeOf(Stuff::Paint, Livery::white, cylinder(1.0f, 0.12f, 32).turn({90, 0, 0})));
        addScenery(board, "Limit", disc, {{0, 0, 0.1f}});
        addSignText(board, fmt::to_string(speed), {{0, 0, 0.17f}}, 0.95f, Livery::black);
    } else {
        addSignText(board, "START", {{0, 0, 0.08f}}, 0.8f, Livery::white);
    }
    return board;
}

speedMarker& addSpeedMarker(Object& parent, const Place& place, int speed, int level, ScenarioCheckpoint& finish) {
    const float width = gridmap::straightWidth;
    Object& marker = addPlaced(parent, fmt::format("Speed camera {}", speed), place);
    addGantry(marker, {}, width + 6, speed > 0 ? "SPEED CAMERA" : "SPEED CHECK");
    Object& board = addLimitSign(marker, speed);
    Object& shards = addGlassSplinters(board, {3.4f, 3.0f, 0.08f});

    marker.tag = "speedMarker";
    marker.setLayer(layers::triggers);
    marker.add<BoxCollider>(Vec3(width, 6, 1.5f), Vec3(0, 3, 0)).setTrigger(true);
    auto& sign = marker.add<speedMarker>();
    sign.speed = speed;
    sign.reward = speed;
    sign.view = board.require<MeshRenderer>();
    sign.visual = marker;
    sign.glassEffects = {shards.require<ParticleSystem>()};
    sign.startCheckYourSpeed = speed == 0;

    auto& verdict = marker.add<ScenarioSpeedWinLose>();
    verdict._index = level;
    verdict._finish = finish.object();
    verdict._reachSpeed = addLamp(marker, -2.4f, Color::hex(0x35D06A));
    verdict._notRaeachSpeed = addLamp(marker, 2.4f, Livery::red);
    return sign;
}

/// The photo of a speed camera, with the car's speed and, as far as the level asks, its times.
void addPhotoScreen(gameplayManager& hub, AccelerationDetector& times) {
    Object& root = Object::create("Speed camera photo");
    root.setActive(false);
    hub.speedCamCanvas = root;
    const Box area = screen(root, 30);
    // Beside the car, which the photo shows from the front.
    const Box card = area.panel("Photo").inset(Anchor::Right).width(470).padding(Theme::large);
    card.heading({"Scenario/SpeedCamera/Caught", "Caught on camera"});
    const Box speedRow = card.row();
    speedRow.icon("speed", 44, Theme::accent);
    hub.speedCamSpeedText = speedRow.text("", {Typeface::Display, 52, Anchor::Left, false});
    const Box limitRow = card.row().named("Limit");
    limitRow.note({"Scenario/SpeedCamera/Limit", "Limit"});
    hub.rewardCamSpeedText = limitRow.label("");
    for (int row = 0; row < 5; ++row)
        times._texts.push_back(card.label("").named(fmt::format("Time {}", row)).hidden());
    card.primaryButton({"Scenario/SpeedCamera/Drive", "Drive on"}, "play_arrow")
        .named("Close photo")
        ->clicked.add(&hub, &gameplayManager::clickCloseSpeedCam);
}

std::vector<LevelPlaces> levelPlaces() {
    const Route road = straight();
    std::vector<LevelPlaces> places;
    for (const Level& level : levels)
        places.push_back({road.at(startAt), road.at(level.finishAt)});
    return places;
}

void addLevel(ScenarioFrame& frame, int index, const Level& level) {
    const Route road = straight();
    Object& content = frame.levelContent(index);
    if (level.checkFrom)
        addSpeedMarker(content, road.at(*level.checkFrom), 0, index, frame.finish);
    addSpeedMarker(content, road.at(level.camera.at), level.camera.speed, index, frame.finish);

    const Vec3 start = road.at(startAt).position;
    const Vec3 camera = road.at(level.camera.at).position;
    const Vec3 finish = road.at(level.finishAt).position;
    addIntroFlight(frame, index,
                   {finish + Vec3(-40, 45, 60), camera + Vec3(35, 20, 40), camera + Vec3(18, 9, -30),
                    start + Vec3(-14, 6, 40), start + Vec3(0, 3.5f, -12)},
                   {camera, camera, start, start, start});
}

} // namespace

std::shared_ptr<const ScenarioData> scenario() {
    static const auto made = std::make_shared<const ScenarioData>(ScenarioData{
        .ScenarioName = "SpeedScenario",
        .ScenarioNameUIKey = "Scenario/SpeedCamera/Name",
        .LocationAnalyticsName = "speed_camera",
        ._scenes = std::vector<std::string>(levelCount, sceneName),
        ._openScenarioFirstSessionEventName = "SpeedScenarioOpen",
    });
    return made;
}

void build() {
    gameplayManager& hub = gridmap::buildProvingGround();
    auto& entryPoint = Object::create("Speed camera").add<SpeedScenarioEntryPoint>();
    ScenarioFrame frame = addScenarioFrame(
        hub, entryPoint,
        {.scenario = scenario(), .levels = levelPlaces(), .finishWidth = 18, .fallHeight = -15, .finishHidden = true});
    auto& top = entryPoint.object().add<MaxSpeedDetector>();
    auto& times = entryPoint.object().add<AccelerationDetector>();
    times._maxSpeedDetector = top;
    entryPoint._maxSpeedDetector = top;
    entryPoint._accelerationDetector = times;
    addPhotoScreen(hub, times);
    for (int index = 0; const Level& level : levels)
        addLevel(frame, index++, level);
}

} // namespace content::speed_camera
