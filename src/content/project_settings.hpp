#pragma once

#include <string_view>

namespace content {

/// The page about the people who made the game, linked from the credits of a finished course.
inline constexpr std::string_view crewPageUrl = "https://dentworks.example/crew";

/// Tells the framework and the ad service how this game is set up.
void registerProjectSettings();

} // namespace content
