/*
 * Parses the command line, runs the game, and turns the outcome into an exit code: 0 for help or a
 * normal end, 2 for arguments that do not parse, 1 for a `std::exception` that escapes `play()`.
 */
#include "app/command_line.hpp"
#include "app/play.hpp"

#include <fmt/core.h>

namespace {

constexpr int failureExitCode = 1;
constexpr int badUsageExitCode = 2;

} // namespace

int main(int argc, char** argv) {
    const engine::Result<app::CommandLine> commandLine = app::parseCommandLine(argc, argv);
    if (!commandLine) {
        fmt::print(stderr, "dentworks: {} (try --help)\n", commandLine.error());
        return badUsageExitCode;
    }
    if (!commandLine->help.empty()) {
        fmt::print("{}", commandLine->help);
        return 0;
    }
    try {
        app::play(commandLine->options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "dentworks: {}\n", error.what());
        return failureExitCode;
    }
    return 0;
}
