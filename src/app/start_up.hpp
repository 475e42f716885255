#pragma once

#include "app/launch_options.hpp"

namespace app {

// The order in which the game comes up in a running engine, for the game, its tests and its tools alike. The caller
// has set the data folder and the preferences; a window and graphics, if it wants them, come between these two.

/// Registers the content. Throws if it lacks the scene or the car that `options` name.
void prepare(const LaunchOptions& options = {});

/// Starts drawing into the window that the caller has opened. A software renderer begins at the lowest quality level;
/// the player's own settings are applied over it.
void startGraphics();

/// Runs the entry points and builds the first scene.
void start(const LaunchOptions& options = {});

} // namespace app
