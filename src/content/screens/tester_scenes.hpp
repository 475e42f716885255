#pragma once

#include <string_view>

namespace content {

/// The testers' own scenes, and the hidden menu's buttons that open them.
constexpr std::string_view windowTestSceneName = "WindowSystemTest";

void registerTesterScenes();

} // namespace content
