#pragma once

#include "lab/options.hpp"

#include <functional>

namespace CLI {
class App;
}

namespace lab {

/// One thing that the lab can do. A new one gets a source in commands/, a line below and a line in main.cpp.
struct Command {
    const char* name;
    const char* summary;
    std::function<void(const Options&)> run;
    std::function<void(CLI::App&)> addOptions; ///< Of its own; may be empty.
};

Command arenaCommand();
Command botsCommand();
Command changeCommand();
Command crashCommand();
Command driveCommand();
Command framesCommand();
Command lapsCommand();
Command lookCommand();
Command prepareCommand();
Command raceCommand();
Command recordCommand();
Command roadCommand();
Command soakCommand();
Command tourCommand();

} // namespace lab
