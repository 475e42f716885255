#pragma once

#include <string_view>

namespace content {

// The testers' own scenes and tools, and the hidden menu's buttons that open them.

constexpr std::string_view windowTestSceneName = "WindowSystemTest";
constexpr std::string_view rewardListTestSceneName = "RewardElementsTest";
constexpr std::string_view debugToolsTestSceneName = "DebugToolsTest";
/// The object of the crash-reporting test panel, while it is on.
constexpr std::string_view crashTestPanelName = "Crash test panel";

void registerTesterScenes();

} // namespace content
