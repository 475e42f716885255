#pragma once

namespace content {

/// Tells the framework and the ad service how this game is set up.
void registerProjectSettings();

} // namespace content
