#pragma once

#include "app/launch_options.hpp"

namespace app {

/// Runs the game in a window until it quits. Throws if it cannot start, or cannot save at the end.
void play(const LaunchOptions& options);

} // namespace app
