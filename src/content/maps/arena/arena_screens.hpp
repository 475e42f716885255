#pragma once

namespace game {
class ArenaController;
class gameplayManager;
} // namespace game

namespace content::arena {

/// The arena's own interface, on a canvas of its own over the HUD: the running score and clock, the countdown, the
/// start panel and the result panel; and the bots' marks on the HUD's minimap.
void addArenaScreens(game::ArenaController& arena, game::gameplayManager& hub);

} // namespace content::arena
