/*
 * Builds a progress record for testers and stores it as JSON under the key that the progress
 * service reads, in a folder named on the command line. The option parser fills two variables at
 * namespace scope, and the command reads them when it runs. A folder that already has a
 * preferences file is refused, and one line of JSON is printed once the save is written.
 */
#include "engine/core/runtime.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/wall_clock.hpp"
#include "game/state/save/player_progress_service.hpp"
#include "game/state/save/record_json.hpp"
#include "lab/command.hpp"
#include "lab/testers_record.hpp"

#include <CLI/App.hpp>
#include <fmt/format.h>

namespace lab {
namespace {

using namespace engine;
using namespace game;

std::filesystem::path folder;
std::string liveEvent{offRoadEvent};

void prepare(const Options&) {
    const Runtime runtime;
    // First, so that a wrong name leaves the folder as it was.
    const PlayerProgress record = testersRecord(WallClock::now(), liveEvent);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / Preferences::fileName;
    // An existing folder passes the line above without an error, so this test is what keeps an
    // earlier save from being replaced.
    if (std::filesystem::exists(file))
        throw std::runtime_error(fmt::format("{} already holds a save; name an empty folder", folder.string()));
    Files::setDataFolder(folder).orThrow();
    Preferences::open(file).orThrow();
    Preferences::setString(PlayerProgressService::PREFS_KEY, toJson(record));
    // The success line below is reached only if the flush reports that the record was written.
    if (!Preferences::flush())
        throw std::runtime_error(fmt::format("Cannot write {}", file.string()));
    // fmt prints each doubled brace as a single one, so the output is one JSON object.
    fmt::print(R"({{"prepared":"{}","level_points":{},"unlocked_cars":{},"live_event":"{}"}})"
               "\n",
               folder.string(), record.TotalFinishPoints, record.UnlockedCars.size(), liveEvent);
}

} // namespace

Command prepareCommand() {
    return {
        "prepare",
        "Writes a save for testers: every car but the seven-day reward's and every map open, the seven-day reward and "
        "the arena on, and a time-limited event just begun",
        &prepare, [](CLI::App& command) {
            command.add_option("--data-dir", folder, "The folder to save in; it must hold no save yet")
                ->required()
                ->type_name("DIR");
            command.add_option("--event", liveEvent, "The time-limited event that runs; its turn began an hour ago")
                ->capture_default_str()
                ->type_name("NAME");
        }};
}

} // namespace lab
