#pragma once

#include "game/state/save/player_progress.hpp"

namespace lab {

/// A record in which the switches that a fresh one leaves off are on, and every car, map and scenario is open.
game::PlayerProgress testersRecord();

} // namespace lab
