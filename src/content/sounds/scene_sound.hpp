#pragma once

#include "game/sound/emitter_id.hpp"

#include <string>

namespace content {

/// The resource of that emitter's sound. The engine's and the limiter's are those of the first engine set.
std::string soundPath(game::FmodEmitterId id);

/// Each sound is made when it is first loaded, and the loops of a drive only once there is a device to play them.
void registerSounds();

/// For a scene's builder, ahead of the hub: the sound controller with all its emitters, the bus and the reverb tracker.
void addGameplaySound();
/// For a menu's builder: the bus, and a controller that has only the click.
void addMenuSound();

} // namespace content
