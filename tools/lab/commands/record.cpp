#include "content/cameras/shipped_takes.hpp"
#include "content/maps/gridmap/gridmap.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/files.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/replay/record_box.hpp"
#include "game/replay/recorder.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "lab/command.hpp"
#include "lab/report.hpp"
#include "lab/rig.hpp"

#include <CLI/App.hpp>
#include <fmt/format.h>

namespace lab {
namespace {

using namespace engine;
using namespace game;
namespace gridmap = content::gridmap;

std::filesystem::path folder = content::shippedTakesFolder();

/// Keys held for so many seconds, one step after the other.
struct Step {
    std::vector<Key> keys;
    float seconds;
};

/// Seconds on the throttle from the start that faces across the skid pad, before the take begins.
constexpr float runUp = 2.5f;

/// Rolling onto the pad: a wide left turn, a pull of the handbrake that swings the tail round, a catch on the
/// throttle, and a stop.
const std::vector<Step> drift{
    {{Key::W}, 0.5f}, {{Key::W, Key::A}, 1.2f}, {{Key::A, Key::Space}, 0.6f}, {{Key::W, Key::D}, 1}, {{Key::S}, 0.8f},
};

/// The widest gap, in metres, between where the car is and where the take has it, while it plays from its start.
float playBack(Rig& rig, mirkRecorder& front, const QVL_Recorder::Recorded& take) {
    constexpr std::array<float, 3> shots{0.8f, 2, 3}; // Seconds into the playback.
    playerMirkRecorder& flow = *playerMirkRecorder::instance;
    rig.shoot(fmt::format("record_{}_driving", take.recordName));
    front.loadRecord();
    front.hideQvlCam();
    // The replay screen's buttons find their flow as they first show.
    rig.runFrame();
    flow.playRecord();
    const QVL_Recorder& recorder = *front.recorder;
    float widest = 0;
    std::size_t shot = 0;
    rig.runUntil(
        [&] {
            const float elapsed = float(Time::now()) - recorder.playbackStartTime;
            if (shot < shots.size() && elapsed >= shots[shot])
                rig.shoot(fmt::format("record_{}_{}", take.recordName, ++shot));
            const int index = std::min(recorder.FindDataIndexForTime(elapsed), int(take.transforms.size()) - 1);
            const Vec3 place = take.transforms[std::size_t(index)].position;
            widest = std::max(widest, distance(rig.car().transform().position(), place));
            return !recorder.isPlaying;
        },
        take.inputs.back().time + 1);
    return widest;
}

void record(const Options& options) {
    Rig rig(options, gridmap::sceneName);
    Report report("record", options);
    rig.place(gridmap::starts.back().pose());
    rig.hold({Key::W});
    rig.run(runUp);
    mirkRecorder& front = *mirkRecorder::instance;
    front.startRecord();
    for (const Step& step : drift) {
        rig.hold(step.keys);
        rig.run(step.seconds);
    }
    rig.hold({});
    front.startRecord();
    front.stopRecord();
    QVL_Recorder::Recorded take = *front.recorder->recorded;
    take.recordName = gridmap::shippedTake;

    const std::filesystem::path file = folder / fmt::format("{}.json", take.recordName);
    const std::string about =
        fmt::format("A slide round the proving ground's skid pad in car {}, at {} frames a second. Made by "
                    "`dentworks-lab --car {} --fps {} record`.",
                    options.car, options.fps, options.car, options.fps);
    const std::string text = content::takeText(take, about);
    Files::write(file, text).orThrow();
    report.add("file", file.string()).add("bytes", std::int64_t(text.size()));
    report.add("frames", std::int64_t(take.inputs.size())).add("seconds", take.inputs.back().time);
    report.add("metres", distance(take.transforms.front().position, take.transforms.back().position));

    // The file as the game reads it, played as the replay's developer key and play button do.
    if (folder == content::shippedTakesFolder()) {
        content::registerShippedTakes();
        report.add("playback_gap_m", playBack(rig, front, take));
    }
    report.add("errors", rig.errors()).print();
}

} // namespace

Command recordCommand() {
    return {"record",
            "Drives a slide round the proving ground's skid pad with the replay recording, writes the take that the "
            "proving ground's replay loads, and plays it back",
            &record, [](CLI::App& command) {
                command.add_option("--out", folder, "The folder to write the take in; only the game's own is played")
                    ->capture_default_str()
                    ->type_name("DIR");
            }};
}

} // namespace lab
