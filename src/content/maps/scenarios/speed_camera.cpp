#include "content/maps/scenarios/speed_camera.hpp"

#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/kit/buildings.hpp"
#include "content/maps/kit/route.hpp"
#include "content/maps/kit/scenery.hpp"
#include "content/maps/kit/speed_markers.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "content/screens/widgets.hpp"
#include "engine/physics/collider.hpp"
#include "game/cameras/cutscene/camera_fov_changer.hpp"
#include "game/layers.hpp"
#include "game/modes/scenario/road_watchers.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_entry_point.hpp"
#include "game/modes/scenario/scenario_finish.hpp"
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

/// One level, in metres along the straight from the end that it starts at. A speed check that starts at `checkFrom`
/// records the top speed.
struct Level {
    bool fromFarEnd;
    std::optional<float> checkFrom;
    Gate camera;
    float finishAt;
};

// Each asks for more speed, further on, so that a faster car or a cleaner run is needed; every other one is driven
// the other way, through other glass.
constexpr std::array<Level, levelCount> levels{{
    {false, {}, {260, 80}, 420},
    {true, {}, {420, 110}, 580},
    {false, 120.f, {600, 140}, 780},
    {true, {}, {950, 165}, 1120},
    {false, 120.f, {1650, 200}, 1850},
}};

constexpr float startAt = 20; ///< Metres along the straight.

Route straight(bool fromFarEnd = false) {
    const Route there = Route::straight(gridmap::straightStart, gridmap::straightLength);
    return fromFarEnd ? Route::straight(there.at(gridmap::straightLength).moved({}, 180), gridmap::straightLength)
                      : there;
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
    std::vector<LevelPlaces> places;
    for (const Level& level : levels) {
        const Route road = straight(level.fromFarEnd);
        places.push_back({road.at(startAt), road.at(level.finishAt)});
    }
    return places;
}

/// Over the last stretch before a fast camera, the chase view widens, for the speed to be felt.
void addViewZone(Object& content, const Route& road, float to) {
    constexpr float length = 300; // Metres.
    Object& zone = addPlaced(content, "View zone", road.at(to - length / 2));
    zone.setLayer(layers::triggers);
    zone.add<BoxCollider>(Vec3(gridmap::straightWidth, 6, length), Vec3(0, 3, 0)).setTrigger(true);
    auto& view = zone.add<CameraFOVChanger>();
    view._mode = CameraFOVChanger::FOVChangeMode::StayInCollider;
    view._minTargetFOV = 62;
    view._maxTargetFOV = 80;
}

void addLevel(ScenarioFrame& frame, int index, const Level& level) {
    constexpr int fastCamera = 160; // km/h.
    const Route road = straight(level.fromFarEnd);
    Object& content = frame.levelContent(index);
    if (level.camera.speed >= fastCamera)
        addViewZone(content, road, level.camera.at);
    if (level.checkFrom)
        addSpeedMarker(content, road.at(*level.checkFrom), gridmap::straightWidth, 0, {index, frame.finish.object()});
    addSpeedMarker(content, road.at(level.camera.at), gridmap::straightWidth, level.camera.speed,
                   {index, frame.finish.object()});

    // From beyond the finish, back over the camera, to just behind the car; offsets are right, up and ahead.
    const Place start = road.at(startAt);
    const Place camera = road.at(level.camera.at);
    const Place finish = road.at(level.finishAt);
    addIntroFlight(frame, index,
                   {finish.moved({-40, 45, 60}).position, camera.moved({35, 20, 40}).position,
                    camera.moved({18, 9, -30}).position, start.moved({-14, 6, 40}).position,
                    start.moved({0, 3.5f, -12}).position},
                   {camera.position, camera.position, start.position, start.position, start.position});
}

/// A board beside the way, a little after each level's start, that tells the speed its camera asks for. Each stays
/// only on its own level.
void addLimitBoards(Object& root) {
    for (int index = 0; const Level& level : levels) {
        Object& board = root.addChild(fmt::format("Limit board {}", index));
        board.add<LeftEnabledOnscenarioIndex>()._targetIndex = index++;
        addSignboard(board, straight(level.fromFarEnd).at(startAt + 45, gridmap::straightWidth / 2 - 4), {6.6f, 1.3f},
                     fmt::format("CAMERA {} KM/H", level.camera.speed), Livery::blue);
    }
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
    gameplayManager& hub = gridmap::buildProvingGround(false);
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
    addLimitBoards(frame.root.addChild("Limit boards"));
}

} // namespace content::speed_camera
