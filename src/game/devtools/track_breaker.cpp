/*
 * Flips the belt between broken and mended on each call, remembering which in one flag. The flag
 * turns only after a left piece was found, so a call that finds no belt changes nothing.
 */
#include "game/devtools/track_breaker.hpp"

#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/car/car_controller.hpp"
#include "game/vehicles/tank/static_track.hpp"

namespace game {

using namespace engine;

void TrackBreaker::toggle() {
    const gameplayManager* hub = gameplayManager::instance.get();
    if (!hub || !hub->car)
        return;
    // Inactive pieces are searched too, so a belt that is switched off is still found.
    const auto pieces = hub->car->object().getAllInChildren<Static_Track_Piece_CS>(Inactive::Include);
    const auto first = std::ranges::find_if(pieces, [](const Static_Track_Piece_CS* piece) { return piece->Is_Left; });
    if (first == pieces.end())
        return;
    if (!broken_)
        (*first)->Start_Breaking(linksLast);
    for (Static_Track_Piece_CS* piece : pieces)
        broken_ ? piece->Track_Repaired_Linkage(true) : piece->Track_Destroyed_Linkage(true);
    broken_ = !broken_;
}

} // namespace game
