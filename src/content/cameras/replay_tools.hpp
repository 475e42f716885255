#pragma once

#include <string>

namespace game {
class gameplayManager;
}

namespace content {

/// Which of the two replay panels a scene carries, if any.
enum class ReplayPanel {
    None,      ///< For a run against the clock or other cars, which a replay would stop and turn back.
    RecordBox, ///< Record, then watch from the free camera with play, pause and replay.
    Timeline,  ///< Record, then play back along the car's path with a slider to scrub through the take.
};

/// Adds the replay front, the panel's flow, and for the record box the free camera and its screen. Call it after the
/// camera rig. `shippedTake` names the drive that the front's developer key loads, if the game ships one here.
void addReplayTools(game::gameplayManager& hub, ReplayPanel panel, std::string shippedTake = {});

/// The list that the takes of a run are kept in, and the takes that the game ships.
void registerReplayRecords();

} // namespace content
