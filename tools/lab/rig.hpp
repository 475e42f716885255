#pragma once

#include "engine/core/function_ref.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/key.hpp"
#include "engine/math/rotation.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/frame_stats.hpp"
#include "lab/options.hpp"

#include <atomic>
#include <mutex>
#include <optional>

namespace game {
class QVL_CarControllerV3;
struct ScenarioData;
} // namespace game

namespace lab {

/// The real game on a fresh save record (or a tester's), without display, sound or network, stepped by a command at a
/// fixed frame rate. It drives as a player does, by the keys. There can be one to a process.
class Rig {
public:
    /// A picture's own camera, in the car's space.
    struct Viewpoint {
        engine::Vec3 eye;
        engine::Vec3 target;
        float fieldOfView = 32; ///< Degrees.
    };

    /// Returns once the player's car has settled at the start of the scene. It draws only with a folder for pictures,
    /// unless `drawn`.
    Rig(Options options, const std::string& scene, bool drawn = false);
    ~Rig();

    game::QVL_CarControllerV3& car() const;
    /// How many have been logged.
    int errors() const { return errors_; }
    /// The first few of them, to say what went wrong.
    std::vector<std::string> firstErrors() const;

    float frameTime() const { return 1.f / static_cast<float>(options_.fps); }
    void runFrame();
    void run(float seconds);
    /// Tests `done` before each frame. Gives the seconds that it took, or nothing if `limit` passed first.
    std::optional<float> runUntil(engine::FunctionRef<bool()> done, float limit);

    /// Holds exactly these keys from the next frame on.
    void hold(std::vector<engine::Key> keys);
    /// Lets go of the keys, repairs the car, stands it at a place on the ground, and waits until it has settled.
    void place(const engine::Pose& pose);

    // These save NAME.png and give its path; without a folder for pictures they do nothing.
    /// What the player sees.
    std::filesystem::path shoot(std::string_view name);
    /// The scene alone, from a camera that is put there for the picture.
    std::filesystem::path shoot(std::string_view name, const Viewpoint& viewpoint);
    /// Draws what the player sees and says what that took; zeros if the rig does not draw.
    engine::FrameStats draw();

private:
    void noteLogLine(engine::LogLevel level, std::string_view message);
    void openScratchData();

    Options options_;
    std::filesystem::path dataFolder_;
    std::atomic<int> errors_ = 0;
    mutable std::mutex errorsMutex_; ///< Lines may be logged on any thread.
    std::vector<std::string> firstErrors_;
    std::vector<engine::Key> held_;
    std::optional<engine::Window> window_; ///< Outlives the engine, which needs its context to the last.
    engine::Runtime runtime_;
};

/// A time-limited event as the events window offers it: the scenario whose levels it plays, in a car of its own.
struct Event {
    std::string name; ///< As the events window shows it.
    std::shared_ptr<const game::ScenarioData> scenario;
    int car = 0;
};
/// The events that some scene plays, in the events window's order.
std::vector<Event> playedEvents();

/// Starts a run of the scenario at that level, as the menu does, and loads its scene; gives the wall-clock milliseconds
/// of the frames that the load took.
double startScenarioLevel(Rig& rig, const std::shared_ptr<const game::ScenarioData>& scenario, int level);
/// Starts the event at that place in its run, in its own car, as the events window does, and loads its scene; gives
/// the wall-clock milliseconds of the frames that the load took.
double startEventLevel(Rig& rig, const Event& event, int place);
/// Metres, of the node of the player's car that has moved furthest from its place.
float largestDent();

} // namespace lab
