/*
 * Measures what the game's scenes cost to load, simulate and draw, and prints a report for each
 * map and scenario level. The --scene option narrows the choice, and one rig then serves the whole
 * run, maps first and scenario levels after them. At each stop the scene is loaded, the car drives
 * forward under W and pictures are taken, while a Figures gathers the draw counts and frame costs.
 * Logged errors are counted as the tour goes on, and make it throw at the end.
 */
#include "content/maps/arena/arena.hpp"
#include "content/maps/maps.hpp"
#include "content/maps/scenarios/scenarios.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/key.hpp"
#include "game/modes/scenario/cutscene_camera.hpp"
#include "game/modes/scenario/scenario_args.hpp"
#include "game/modes/scenario/scenario_data.hpp"
#include "game/modes/scenario/scenario_utils.hpp"
#include "game/state/game_context.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

#include <CLI/App.hpp>
#include <fmt/format.h>

#include <sys/resource.h>

#include <chrono>
#include <ctime>

namespace lab {
namespace {

using namespace engine;

constexpr float drivingTime = 4;      ///< Seconds from each start.
constexpr float overviewHeight = 500; ///< Metres above the first start, for a picture of the whole map.

std::string onlyScene; ///< Empty for all of them.
bool undrawn = false;  ///< Without a window, so that the memory is the game's own.

/// The most memory that the process has held at once, in megabytes.
double peakMemory() {
    // On Linux ru_maxrss is in kilobytes, hence the division. It never falls, so a later scene's
    // report also carries the peak of those before it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Loads the scene as the game does between two frames, and gives the wall-clock time of the frames that this took.
double load(Rig& rig, const std::string& scene) {
    // The timer starts again at a load, so a reading below this one shows that the new scene is
    // in. If 12 seconds had passed, the first reading under 12 ends the wait.
    const float sinceLastLoad = Scene::timeSinceLoad();
    Scene::load(scene);
    const auto start = std::chrono::steady_clock::now();
    rig.runUntil([&] { return Scene::timeSinceLoad() < sinceLastLoad; }, 10);
    return millisecondsSince(start);
}

// A map gathers all its starts in one of these, while each scenario level has its own.
struct Figures {
    DrawCount mostInView;
    std::vector<double> frameCosts; ///< CPU milliseconds of each frame, without drawing.

    // Keeps the two maxima apart, so the triangles and draw calls reported may come from different
    // views.
    void takeView(Rig& rig) {
        const DrawCount view = rig.draw().scene;
        mostInView.triangles = std::max(mostInView.triangles, view.triangles);
        mostInView.drawCalls = std::max(mostInView.drawCalls, view.drawCalls);
    }

    // Sorts the costs in place, which loses the order of the frames. The index rounds down: 250
    // frames give index 247, the third highest, and up to 100 frames give the highest.
    double p99() {
        if (frameCosts.empty())
            return 0;
        std::ranges::sort(frameCosts);
        return frameCosts[frameCosts.size() * 99 / 100];
    }
};

// Takes its views before and after the timed loop, so that rig.draw adds nothing to the frame
// costs.
void driveFrom(Rig& rig, const content::Place& start, Figures& figures) {
    rig.place(start.pose());
    figures.takeView(rig);
    rig.hold({Key::W});
    const int frames = static_cast<int>(drivingTime / rig.frameTime());
    for (int frame = 0; frame < frames; ++frame) {
        // Processor time of the whole process: waiting is left out, but work on several threads
        // adds up and can exceed the time that passed.
        const std::clock_t before = std::clock();
        rig.runFrame();
        figures.frameCosts.push_back(1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC);
    }
    rig.hold({});
    figures.takeView(rig);
}

// Needs at least one start, as the last picture reads starts[0]. A scene called "Old Town" with
// two starts gives Old_Town_start0, Old_Town_start1 and Old_Town_above.
void shootAround(Rig& rig, std::string_view scene, std::span<const content::Place> starts) {
    std::string name(scene);
    std::ranges::replace(name, ' ', '_');
    for (std::size_t number = 0; number < starts.size(); ++number) {
        rig.place(starts[number].pose());
        rig.shoot(fmt::format("{}_start{}", name, number));
    }
    rig.place(starts[0].pose());
    // The eye is a metre off the vertical, as a view straight down would leave open which way is
    // up in the picture.
    rig.shoot(fmt::format("{}_above", name), {.eye = {0, overviewHeight, -1}, .target = {}, .fieldOfView = 70});
}

/// A scene to tour and the starts to drive from.
struct Stop {
    const char* sceneName;
    std::span<const content::Place> starts;
};

/// The free-roam maps, then the arena.
std::vector<Stop> allStops() {
    // Static, because the returned Stop keeps a span over this array after the function has ended.
    static constexpr content::Place arenaStarts[] = {content::arena::start};
    std::vector<Stop> stops;
    for (const content::FreeroamMap& map : content::freeroamMaps())
        stops.push_back({map.sceneName, map.starts});
    stops.push_back({content::arena::sceneName, arenaStarts});
    return stops;
}

/// Every level of every scenario, from where the level puts the car, once its flight has been skipped.
void tourScenarios(Rig& rig, const Options& options) {
    const std::vector<Event> events = playedEvents();
    for (const content::ScenarioScene& scene : content::scenarioScenes()) {
        if (!onlyScene.empty() && onlyScene != scene.sceneName)
            continue;
        const auto scenario = scene.scenario();
        const auto event = std::ranges::find(events, scenario, &Event::scenario);
        // The highest index is included: 2 means three levels, reported and named as 1 to 3.
        for (int level = 0; level <= scenario->GetMaxLevelIndex(); ++level) {
            // Read before the load, so that errors logged while loading count towards this level.
            const int errorsBefore = rig.errors();
            // Goes through the event only if the scene asks for it and a played event has this
            // scenario; otherwise the level is started directly.
            const double loadTime = scene.event && event != events.end() ? startEventLevel(rig, *event, level)
                                                                         : startScenarioLevel(rig, scenario, level);
            // The order matters: these frames give a flight time to appear, the loop skips those
            // it finds, and the start is read only after the second run.
            rig.run(0.5f);
            for (game::CutsceneCamera* flight : Object::findAll<game::CutsceneCamera>())
                flight->Skip();
            rig.run(2);
            const Vec3 start = rig.car().transform().position();
            Figures figures;
            figures.takeView(rig);
            rig.hold({Key::W});
            for (int frame = 0; frame < static_cast<int>(drivingTime / rig.frameTime()); ++frame) {
                const std::clock_t before = std::clock();
                rig.runFrame();
                figures.frameCosts.push_back(1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC);
            }
            rig.hold({});
            figures.takeView(rig);
            std::string name = fmt::format("{}_level{}", scene.sceneName, level + 1);
            std::ranges::replace(name, ' ', '_');
            rig.shoot(name);
            Report("tour", options)
                .add("scene", scene.sceneName)
                .add("level", level + 1)
                .add("start_z", start.z)
                .add("load_ms", loadTime)
                .add("triangles", figures.mostInView.triangles)
                .add("draw_calls", figures.mostInView.drawCalls)
                .add("sim_ms_p99", figures.p99())
                .add("peak_memory_mb", peakMemory())
                .add("errors", rig.errors() - errorsBefore)
                .print();
        }
    }
}

void tour(const Options& options) {
    std::vector<Stop> scenes;
    for (const Stop& stop : allStops())
        if (onlyScene.empty() || onlyScene == stop.sceneName)
            scenes.push_back(stop);
    const auto scenarioScenes = content::scenarioScenes();
    const bool isScenarioScene = std::ranges::any_of(
        scenarioScenes, [](const content::ScenarioScene& scene) { return onlyScene == scene.sceneName; });
    // Checked before the rig is built, so that a mistyped name fails at once.
    if (scenes.empty() && !isScenarioScene)
        throw std::invalid_argument(fmt::format("there is no map or scenario scene called \"{}\"", onlyScene));

    // The rig needs a scene to begin in. If only a scenario scene was asked for, the first map
    // stands in and gets no report.
    Rig rig(options, scenes.empty() ? allStops().front().sceneName : scenes.front().sceneName, !undrawn);
    int allErrors = rig.errors();
    for (const Stop& map : scenes) {
        const int errorsBefore = rig.errors();
        const double loadTime = load(rig, map.sceneName);
        rig.run(0.5f);
        Figures figures;
        for (const content::Place& start : map.starts)
            driveFrom(rig, start, figures);
        shootAround(rig, map.sceneName, map.starts);
        Report("tour", options)
            .add("scene", map.sceneName)
            .add("load_ms", loadTime)
            .add("triangles", figures.mostInView.triangles)
            .add("draw_calls", figures.mostInView.drawCalls)
            .add("sim_ms_p99", figures.p99())
            .add("peak_memory_mb", peakMemory())
            .add("errors", rig.errors() - errorsBefore)
            .print();
    }
    if (onlyScene.empty() || isScenarioScene)
        tourScenarios(rig, options);
    // The rig's own count rather than the sum of the reports, so errors logged between them also
    // fail the command.
    allErrors = rig.errors();
    if (allErrors > 0)
        throw std::runtime_error(fmt::format("{} errors were logged", allErrors));
}

} // namespace

Command tourCommand() {
    return {"tour", "Loads each map, drives a few seconds from each of its starts, and reports what that cost", &tour,
            [](CLI::App& command) {
                command.add_option("--scene", onlyScene, "Only this map, or only the levels of this scenario scene")
                    ->type_name("NAME");
                command.add_flag("--undrawn", undrawn, "Without a window: nothing is drawn, and no triangle counted");
            }};
}

} // namespace lab
