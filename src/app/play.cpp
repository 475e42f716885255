/*
 * Brings the engine up, gives it its frames, and shuts it down. `play()` opens the saved data and
 * then has `prepare()` check the options, so a wrong scene or car throws before a window appears.
 * `runFrames()` loops until the runtime is asked to quit, with the pacer giving both the time step
 * and the moment to wake.
 */
#include "app/play.hpp"

#include "app/frame_pacer.hpp"
#include "app/start_up.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/window.hpp"

#include <thread>

namespace app {
namespace {

using namespace engine;

constexpr int minimizedPollRate = 20; // Times a second.

void openSavedData(const LaunchOptions& options) {
    const Files::Path folder = options.dataFolder.empty() ? Files::usualDataFolder("dentworks") : options.dataFolder;
    if (folder.empty())
        throw std::runtime_error("There is no home folder to save in; name a folder with --data-dir");
    Files::setDataFolder(folder).orThrow();
    Preferences::open(Files::dataFolder() / Preferences::fileName).orThrow();
}

/// A minimised game stands still, as it would behind another on a phone.
void runFrames(Runtime& runtime, Window& window) {
    using Clock = FramePacer::Clock;
    FramePacer pacer(Clock::now());
    while (!runtime.isQuitRequested()) {
        window.pollEvents();
        const bool shown = !window.isMinimized();
        Audio::setDevicePaused(!shown);
        if (shown) {
            runtime.runFrame(pacer.beginFrame(Clock::now()));
            window.present();
        }
        // Read afresh on each pass, so a new `targetFrameRate` counts from the next wait. While
        // minimised the loop wakes 20 times a second, every 50 ms, to poll events and notice the
        // window's return.
        const int rate = shown ? runtime.targetFrameRate : minimizedPollRate;
        std::this_thread::sleep_until(pacer.nextFrameDue(Clock::now(), rate));
    }
}

} // namespace

void play(const LaunchOptions& options) {
    // Declared first, since the engine needs the GL context to the last.
    std::optional<Window> window;
    Runtime runtime;
    Device::detect();
    openSavedData(options);
    prepare(options);

    // The title comes from `Device::info()`, so this has to follow `Device::detect()`.
    window.emplace(WindowOptions{.title = Device::info().applicationName, .size = options.size});
    window->pollEvents();
    startGraphics();
    if (!Audio::openDevice())
        Log::info("There is no sound device");
    start(options);
    runFrames(runtime, *window);

    runtime.quit();
    // Checked after `quit()`; `main()` reports the exception and returns 1.
    if (Preferences::hasUnsavedChanges())
        throw std::runtime_error("The latest progress could not be saved");
}

} // namespace app
