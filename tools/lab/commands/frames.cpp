#include "content/maps/maps.hpp"
#include "engine/input/key.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/graphics.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

#include <CLI/App.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace lab {
namespace {

using namespace engine;

struct Settings {
    std::string scene = "one gridmap";
    float seconds = 20;
    std::string size = "1280x720";
};
Settings settings;

Vec2i parseSize(const std::string& text) {
    Vec2i size;
    if (std::sscanf(text.c_str(), "%dx%d", &size.x, &size.y) != 2 || size.x < 16 || size.y < 16)
        throw std::invalid_argument("--size takes WIDTHxHEIGHT, such as 1280x720");
    return size;
}

const content::FreeroamMap& mapCalled(const std::string& scene) {
    for (const content::FreeroamMap& map : content::freeroamMaps())
        if (map.sceneName == scene)
            return map;
    throw std::invalid_argument(fmt::format("there is no map called \"{}\"", scene));
}

/// Drives from the map's first start, weaving gently, with every frame drawn into the window as the game draws it,
/// and times each frame on the wall clock until the drawing is done.
void frames(const Options& options) {
    const content::FreeroamMap& map = mapCalled(settings.scene);
    const Vec2i size = parseSize(settings.size);
    Rig rig(options, map.sceneName, true);
    Screen::setSize(size);
    Graphics& graphics = *Graphics::current();
    graphics.drawsEveryFrame = true;
    rig.place(map.starts.front().pose());

    std::vector<double> times; // Milliseconds.
    const int count = static_cast<int>(settings.seconds / rig.frameTime());
    for (int frame = 0; frame < count; ++frame) {
        const float phase = static_cast<float>(frame) * rig.frameTime();
        rig.hold(std::fmod(phase, 6.f) < 3 ? std::vector{Key::W} : std::vector{Key::W, Key::D});
        const auto start = std::chrono::steady_clock::now();
        rig.runFrame();
        graphics.waitUntilDrawn();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    rig.hold({});
    double total = 0;
    for (const double time : times)
        total += time;
    std::ranges::sort(times);
    const auto rate = [](double milliseconds) { return milliseconds > 0 ? 1000 / milliseconds : 0; };
    Report("frames", options)
        .add("scene", map.sceneName)
        .add("size", settings.size)
        .add("renderer", graphics.deviceName())
        .add("fps_mean", rate(total / static_cast<double>(times.size())))
        .add("fps_p5", rate(times[times.size() * 95 / 100]))
        .add("frame_ms_p95", times[times.size() * 95 / 100])
        .add("frame_ms_max", times.back())
        .add("triangles", graphics.stats().scene.triangles)
        .add("draw_calls", graphics.stats().scene.drawCalls)
        .add("errors", rig.errors())
        .print();
}

} // namespace

Command framesCommand() {
    return {"frames", "Drives on a map with every frame drawn as the game draws it, and reports the frame rate", frames,
            [](CLI::App& command) {
                command.add_option("--scene", settings.scene, "The map");
                command.add_option("--seconds", settings.seconds, "Of driving")->check(CLI::PositiveNumber);
                command.add_option("--size", settings.size, "Of the window, WIDTHxHEIGHT");
            }};
}

} // namespace lab
