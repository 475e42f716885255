/*
 * Turns the command line into a run of one command, and its outcome into the exit code. A
 * subcommand's callback only notes the choice; the command runs once parsing is over and the
 * shared options are filled in. A single car runs in this process, while "all" goes through
 * runEach, which forks for each id in turn.
 */
#include "allocations/allocations.hpp"
#include "content/cars/car_record.hpp"
#include "lab/command.hpp"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void addSharedOptions(CLI::App& parser, lab::Options& options, std::string& cars) {
    // Comes first, as options and subcommands copy these defaults when they are added.
    parser.option_defaults()->always_capture_default();
    parser.add_option("--car", cars, "The id of the car, or all")->check([](const std::string& value) {
        // An empty text accepts the value: 12 passes, while -1 and 1a do not.
        return value == "all" || value.find_first_not_of("0123456789") == std::string::npos ? "" : "an id or all";
    });
    parser.add_option("--epm", options.epm, "The performance setting")->check(CLI::Range(0, 1));
    parser.add_option("--fps", options.fps, "Frames a second")->check(CLI::Range(10, 1000));
    parser.add_option("--seed", options.seed, "The seed of the game's random numbers");
    parser.add_option("--shots", options.shots, "A folder to save pictures in")->type_name("DIR");
    parser.add_option("--preset", options.preset, "The graphics preset: 0 low, 1 medium, 2 high")
        ->check(CLI::Range(0, 2));
}

// Turns exceptions into an exit code, so that a failing child cannot unwind into its copy of the
// loop in runEach.
int runOne(const lab::Command& command, const lab::Options& options) {
    try {
        command.run(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "dentworks-lab: car {}: {}\n", options.car, error.what());
        return EXIT_FAILURE;
    }
}

/// Each car gets a process of its own, as the game can run only once in one. Fails if any of them does.
int runEach(const lab::Command& command, lab::Options options, const std::vector<int>& cars) {
    int outcome = EXIT_SUCCESS;
    for (const int car : cars) {
        options.car = car;
        // Text still in the buffer would be copied into the child and could be printed twice.
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0)
            throw std::runtime_error("Cannot start a process for the next car");
        // Unlike exit, this skips the exit handlers and static destructors inherited from the
        // parent.
        if (child == 0)
            _exit(runOne(command, options));
        // Waiting here keeps the cars one after another. A child killed by a signal counts as
        // failed too, and the next car still runs.
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS) {
            fmt::print(stderr, "dentworks-lab: car {} failed\n", car);
            outcome = EXIT_FAILURE;
        }
    }
    return outcome;
}

} // namespace

int main(int argc, char** argv) {
    allocations::countPhysics();
    // Has to live until the command has run, as chosen and the callbacks point into it.
    const std::array commands{
        lab::arenaCommand(),  lab::botsCommand(), lab::changeCommand(), lab::crashCommand(),   lab::driveCommand(),
        lab::framesCommand(), lab::lapsCommand(), lab::lookCommand(),   lab::prepareCommand(), lab::raceCommand(),
        lab::recordCommand(), lab::roadCommand(), lab::soakCommand(),   lab::tourCommand(),
    };

    lab::Options options;
    std::string cars = "0";
    const lab::Command* chosen = nullptr;
    CLI::App parser("Runs Dentworks without a display, and prints one JSON object a line.", "dentworks-lab");
    // Parsing throws unless exactly one subcommand is given, so chosen is set afterwards. Falling
    // through lets shared options follow the command's name, as in "tour --car 3"; subcommands
    // inherit this only if it is set before they are added.
    parser.require_subcommand(1)->fallthrough();
    addSharedOptions(parser, options, cars);
    for (const lab::Command& command : commands) {
        CLI::App& own = *parser.add_subcommand(command.name, command.summary);
        if (command.addOptions)
            command.addOptions(own);
        own.callback([&] { chosen = &command; });
    }

    try {
        parser.parse(argc, argv);
        if (cars != "all") {
            options.car = std::stoi(cars);
            chosen->run(options);
            return EXIT_SUCCESS;
        }
        return runEach(*chosen, options, content::carIds());
    } catch (const CLI::ParseError& error) {
        // Caught before std::exception, its base. A request for help also arrives here, and exit
        // prints it and returns zero.
        return parser.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "dentworks-lab: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
