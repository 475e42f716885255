#include "content/maps/arena/arena.hpp"
#include "content/maps/maps.hpp"
#include "content/maps/scenarios/scenarios.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/key.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/graphics.hpp"
#include "game/modes/arena/arena_controller.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

#include <CLI/App.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace lab {
namespace {

using namespace engine;

constexpr float warmUpTime = 0.5f; ///< Seconds drawn before the timing starts.
constexpr int shotSeconds = 4;     ///< Between two pictures.

struct Settings {
    std::string scene = "one gridmap";
    int level = 1;
    float seconds = 20;
    std::string size = "1280x720";
    bool headlights = false;
};
Settings settings;

Vec2i parseSize(const std::string& text) {
    Vec2i size;
    if (std::sscanf(text.c_str(), "%dx%d", &size.x, &size.y) != 2 || size.x < 16 || size.y < 16)
        throw std::invalid_argument("--size takes WIDTHxHEIGHT, such as 1280x720");
    return size;
}

/// The machine's load over the last minute, which wall-clock figures depend on.
double loadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

double secondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const content::FreeroamMap* mapCalled(const std::string& scene) {
    for (const content::FreeroamMap& map : content::freeroamMaps())
        if (map.sceneName == scene)
            return &map;
    return nullptr;
}

const content::ScenarioScene* scenarioCalled(const std::string& scene) {
    for (const content::ScenarioScene& scenario : content::scenarioScenes())
        if (scenario.sceneName == scene && !scenario.event)
            return &scenario;
    return nullptr;
}

std::optional<Event> eventCalled(const std::string& name) {
    for (Event& event : playedEvents())
        if (event.name == name)
            return std::move(event);
    return std::nullopt;
}

/// Whether the scene is played by levels, which `--level` picks.
bool hasLevels(const std::string& scene) {
    return scenarioCalled(scene) || eventCalled(scene);
}

/// Skips the flight over a level that has just been loaded and lets the car settle where it puts it.
void skipFlight(Rig& rig) {
    rig.run(0.5f);
    for (game::CutsceneCamera* flight : Object::findAll<game::CutsceneCamera>())
        flight->Skip();
    rig.run(2);
}

void checkLevel(const game::ScenarioData& scenario) {
    if (settings.level < 1 || settings.level > scenario.GetMaxLevelIndex() + 1)
        throw std::invalid_argument(
            fmt::format("\"{}\" has levels 1 to {}", settings.scene, scenario.GetMaxLevelIndex() + 1));
}

/// Opens the scene and leaves the player's car where a player would start driving: at a map's first start, in the
/// middle of the arena once its countdown is over, or where a scenario's level, or an event's stage, puts it once its
/// flight is skipped. An event is begun as the events window begins it, in the event's own car.
std::unique_ptr<Rig> openScene(const Options& options) {
    if (const content::FreeroamMap* map = mapCalled(settings.scene)) {
        auto rig = std::make_unique<Rig>(options, map->sceneName, true);
        rig->place(map->starts.front().pose());
        return rig;
    }
    if (settings.scene == content::arena::sceneName) {
        auto rig = std::make_unique<Rig>(options, content::arena::sceneName, true);
        const auto* arena = Object::findAny<game::ArenaController>();
        if (arena)
            rig->runUntil([&] { return arena->CountdownFinished(); }, 10);
        return rig;
    }
    if (const std::optional<Event> event = eventCalled(settings.scene)) {
        checkLevel(*event->scenario);
        auto rig = std::make_unique<Rig>(options, content::freeroamMaps().front().sceneName, true);
        startEventLevel(*rig, *event, settings.level - 1);
        skipFlight(*rig);
        return rig;
    }
    const content::ScenarioScene* scenario = scenarioCalled(settings.scene);
    if (!scenario) {
        std::vector<std::string> events;
        for (const Event& event : playedEvents())
            events.push_back(event.name);
        throw std::invalid_argument(
            fmt::format("there is no map, arena, scenario scene or event called \"{}\" (the events: {})",
                        settings.scene, fmt::join(events, ", ")));
    }
    const auto data = scenario->scenario();
    checkLevel(*data);
    auto rig = std::make_unique<Rig>(options, content::freeroamMaps().front().sceneName, true);
    startScenarioLevel(*rig, data, settings.level - 1);
    skipFlight(*rig);
    return rig;
}

/// Drives from where the scene starts, weaving at full throttle, with every frame drawn into the window as the game
/// draws it, and times each frame on the wall clock until the drawing is done. The processor time of all threads and
/// of the game's own thread are given too, as they depend less on what else the machine is doing.
void frames(const Options& options) {
    const Vec2i size = parseSize(settings.size);
    const std::unique_ptr<Rig> rig = openScene(options);
    Screen::setSize(size);
    Graphics& graphics = *Graphics::current();
    graphics.drawsEveryFrame = true;
    rig->car().lowBeamHeadLightsOn = settings.headlights;
    // The first frames drawn at this size make its targets and the shaders that the scene needs.
    rig->run(warmUpTime);

    const double loadBefore = loadAverage();
    const double processBefore = secondsOf(CLOCK_PROCESS_CPUTIME_ID);
    const double threadBefore = secondsOf(CLOCK_THREAD_CPUTIME_ID);
    std::vector<double> times; // Milliseconds.
    FrameStats most;
    // Pictures, if asked for, are taken between two timed frames.
    const int shotEvery = std::max(1, roundToInt(shotSeconds / rig->frameTime()));
    std::string pictureName = settings.scene;
    if (hasLevels(settings.scene))
        pictureName += fmt::format("_level{}", settings.level);
    std::ranges::replace(pictureName, ' ', '_');
    const int count = static_cast<int>(settings.seconds / rig->frameTime());
    for (int frame = 0; frame < count; ++frame) {
        const float phase = static_cast<float>(frame) * rig->frameTime();
        rig->hold(std::fmod(phase, 6.f) < 3 ? std::vector{Key::W} : std::vector{Key::W, Key::D});
        const auto start = std::chrono::steady_clock::now();
        rig->runFrame();
        graphics.waitUntilDrawn();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        most.scene.triangles = std::max(most.scene.triangles, graphics.stats().scene.triangles);
        most.scene.drawCalls = std::max(most.scene.drawCalls, graphics.stats().scene.drawCalls);
        most.shadows.triangles = std::max(most.shadows.triangles, graphics.stats().shadows.triangles);
        if (frame % shotEvery == 0)
            rig->shoot(
                fmt::format("{}_preset{}_{:02}s", pictureName, options.preset, frame / (shotEvery / shotSeconds)));
    }
    const double processMs = 1000 * (secondsOf(CLOCK_PROCESS_CPUTIME_ID) - processBefore) / count;
    const double threadMs = 1000 * (secondsOf(CLOCK_THREAD_CPUTIME_ID) - threadBefore) / count;
    rig->hold({});
    double total = 0;
    for (const double time : times)
        total += time;
    std::ranges::sort(times);
    const auto rate = [](double milliseconds) { return milliseconds > 0 ? 1000 / milliseconds : 0; };
    Options reported = options;
    if (const std::optional<Event> event = eventCalled(settings.scene))
        reported.car = event->car;
    Report report("frames", reported);
    report.add("scene", settings.scene);
    if (hasLevels(settings.scene))
        report.add("level", settings.level);
    report.add("size", settings.size)
        .add("renderer", graphics.deviceName())
        .add("fps_mean", rate(total / static_cast<double>(times.size())))
        .add("fps_p5", rate(times[times.size() * 95 / 100]))
        .add("frame_ms_p95", times[times.size() * 95 / 100])
        .add("frame_ms_max", times.back())
        .add("cpu_ms", processMs)
        .add("game_thread_ms", threadMs)
        .add("triangles", most.scene.triangles)
        .add("draw_calls", most.scene.drawCalls)
        .add("shadow_triangles", most.shadows.triangles)
        .add("load", (loadBefore + loadAverage()) / 2)
        .add("errors", rig->errors())
        .print();
}

} // namespace

Command framesCommand() {
    return {"frames", "Drives in a scene with every frame drawn as the game draws it, and reports the frame rate",
            frames, [](CLI::App& command) {
                command.add_option("--scene", settings.scene,
                                   "A map, the arena, a scenario's scene or an event, as the events window names it");
                command.add_option("--level", settings.level, "Of the scenario, or the stage of the event, from 1")
                    ->check(CLI::PositiveNumber);
                command.add_option("--seconds", settings.seconds, "Of driving")->check(CLI::PositiveNumber);
                command.add_option("--size", settings.size, "Of the window, WIDTHxHEIGHT");
                command.add_flag("--headlights", settings.headlights, "With the car's headlights on");
            }};
}

} // namespace lab
