#include "lab/command.hpp"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <fmt/format.h>

namespace {

void addSharedOptions(CLI::App& parser, lab::Options& options) {
    parser.option_defaults()->always_capture_default();
    parser.add_option("--car", options.car, "The id of the car");
    parser.add_option("--epm", options.epm, "The performance setting")->check(CLI::Range(0, 1));
    parser.add_option("--fps", options.fps, "Frames a second")->check(CLI::Range(10, 1000));
    parser.add_option("--seed", options.seed, "The seed of the game's random numbers");
    parser.add_option("--shots", options.shots, "A folder to save pictures in")->type_name("DIR");
}

} // namespace

int main(int argc, char** argv) {
    const std::array commands{
        lab::crashCommand(),
        lab::driveCommand(),
        lab::lookCommand(),
        lab::tourCommand(),
    };

    lab::Options options;
    CLI::App parser("Runs Dentworks without a display, and prints one JSON object a line.", "dentworks-lab");
    parser.require_subcommand(1)->fallthrough();
    addSharedOptions(parser, options);
    for (const lab::Command& command : commands) {
        CLI::App& own = *parser.add_subcommand(command.name, command.summary);
        if (command.addOptions)
            command.addOptions(own);
        own.callback([&] { command.run(options); });
    }

    try {
        parser.parse(argc, argv);
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        return parser.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "dentworks-lab: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
