/*
 * Turns the program's arguments into launch options, a help text or a failure with a message. Each
 * option is registered with a parse function that runs while CLI11 parses; what it throws is
 * caught in parseCommandLine, so these errors reach the caller as a Result and not as an
 * exception.
 */
#include "app/command_line.hpp"

#include "engine/text/strings.hpp"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <fmt/format.h>

namespace app {
namespace {

using namespace engine;

constexpr int shortestSide = 64; // Pixels.
constexpr int longestSide = 8192;

Vec2i parseSize(const std::string& text) {
    if (const std::vector<std::string> sides = split(text, 'x'); sides.size() == 2) {
        // A side that is not a number becomes 0, which is below the shortest side, so "1280xabc"
        // fails the range check and ends at the same error as "1280" or "10x10".
        const Vec2i size(parseInt(sides[0]).value_or(0), parseInt(sides[1]).value_or(0));
        if (size == glm::clamp(size, shortestSide, longestSide))
            return size;
    }
    throw CLI::ValidationError("--size", fmt::format("\"{}\" is not a size such as 1280x720, with sides of {} to {}",
                                                     text, shortestSide, longestSide));
}

int parseCar(const std::string& text) {
    if (const std::optional<int> id = parseInt(text))
        return *id;
    throw CLI::ValidationError("--car", fmt::format("\"{}\" is not the number of a car", text));
}

std::filesystem::path parseFolder(const std::string& text) {
    if (text.empty())
        throw CLI::ValidationError("--data-dir", "the folder has no name");
    return text;
}

} // namespace

Result<CommandLine> parseCommandLine(int argc, const char* const* argv) {
    LaunchOptions options;
    CLI::App parser("Dentworks, a vehicle-crash sandbox. F11 switches full screen.", "dentworks");
    const auto add = [&parser](const char* name, const char* type, auto& target, auto parse, const char* meaning) {
        // Runs later, inside parser.parse, when add has returned. It therefore keeps its own copy
        // of parse, and refers to the target field in options, which is still alive then.
        const auto store = [&target, parse](const std::string& text) { target = parse(text); };
        parser.add_option_function<std::string>(name, store, meaning)->type_name(type);
    };
    add("--data-dir", "DIR", options.dataFolder, parseFolder, "Where progress is saved (~/.local/share/dentworks)");
    add("--scene", "NAME", options.scene, std::identity(), "The scene to start in");
    add("--car", "ID", options.car, parseCar, "The car to drive");
    add("--size", "WxH", options.size, parseSize, "The size of the window (1280x720)");

    try {
        parser.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // A request for help is a ParseError too, so this handler must stand before the general
        // one, or --help would come back as a failure.
        return CommandLine{.help = parser.help()};
    } catch (const CLI::ParseError& error) {
        return Failure{error.what()};
    }
    return CommandLine{options};
}

} // namespace app
