#pragma once

#include "app/launch_options.hpp"
#include "engine/core/result.hpp"

namespace app {

struct CommandLine {
    LaunchOptions options;
    std::string help; ///< If not empty, the user asked for this text in place of the game.
};

engine::Result<CommandLine> parseCommandLine(int argc, const char* const* argv);

} // namespace app
