#pragma once

#include "engine/platform/wall_clock.hpp"
#include "game/state/save/player_progress.hpp"
#include "lab/options.hpp"

#include <string>
#include <vector>

namespace lab {

/// A record in which the switches that a fresh one leaves off are on, and every car, map and scenario is open, but for
/// the seven-day reward's car, which it waits to give. Of the time-limited events, which take turns, `liveEvent` began
/// its turn an hour before `now`. Throws if no event of that name takes turns.
game::PlayerProgress testersRecord(engine::Instant now, std::string_view liveEvent = offRoadEvent);

/// The names of the events that take turns, in their order.
std::vector<std::string> eventsTakingTurns();

} // namespace lab
