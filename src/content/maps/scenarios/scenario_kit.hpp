#pragma once

#include "content/maps/kit/place.hpp"
#include "game/modes/scenario/scenario_content.hpp"

#include <memory>
#include <vector>

namespace game {
class AutoRespawn;
class gameplayManager;
class RespawnHelper;
class ScenarioProgressController;
class ScenarioCheckpoint;
class ScenarioEntryPoint;
struct ScenarioData;
} // namespace game

// What every scenario scene is made of. A scenario scene builds its map with `addGameplay`, then its frame, then the
// content of each level under `ScenarioFrame::levelContent`:
//
//     ScenarioFrame frame = addScenarioFrame(hub, entryPoint, {.scenario = data, .levels = table});
//     addSpeedMarker(frame.levelContent(2), ...);
//     addIntroFlight(frame, 2, {from, over, to});

namespace content {

/// Where one level starts and where its finish stands, facing the way the car comes.
struct LevelPlaces {
    Place start;
    Place finish;
};

struct ScenarioFrameSetting {
    std::shared_ptr<const game::ScenarioData> scenario; ///< Its flights are of this scenario.
    std::vector<LevelPlaces> levels;                    ///< By level index.
    float finishWidth = 16;                             ///< Metres across the finish gate.
    float fallHeight = -15;                             ///< Metres: below it the car is respawned.
    game::SwitchScenarioMode mode = game::SwitchScenarioMode::Sequential;
    bool finishHidden = false; ///< Until something of the level reveals it.
};

/// The parts of a scenario scene that its levels fill in.
struct ScenarioFrame {
    engine::Object& root;
    game::ScenarioEntryPoint& entryPoint;
    game::ScenarioContentSwitcher& switcher;
    game::ScenarioCheckpoint& finish;
    std::shared_ptr<const game::ScenarioData> scenario;

    /// Holds what only that level shows; made on first use.
    engine::Object& levelContent(int level);
};

/// What a scenario scene has whatever its entry point: the start and the finish gate, the title, the finish and result
/// screen, and the respawns after a wreck or a fall. Levels place the start and the finish themselves.
struct ScenarioBasics {
    engine::Object& root;
    engine::Object& spawn; ///< Where the car starts and respawns.
    game::ScenarioCheckpoint& finish;
    game::ScenarioProgressController& progress;
    game::RespawnHelper& helper;
    game::AutoRespawn& autoRespawn;
};
ScenarioBasics addScenarioBasics(game::gameplayManager& hub, const ScenarioFrameSetting& setting);

/// The level flow that every scenario scene shares: the start and the finish moved to each level's places, the title,
/// the finish and result screen, and the respawns after a wreck or a fall. `entryPoint` is the scene's, on an object of
/// its own made after the hub.
ScenarioFrame addScenarioFrame(game::gameplayManager& hub, game::ScenarioEntryPoint& entryPoint,
                               const ScenarioFrameSetting& setting);

/// A camera flight before the level begins, along the points given, looking at each of `sights` in turn as it passes
/// the points of the same number. It can be skipped.
void addIntroFlight(ScenarioFrame& frame, int level, std::vector<engine::Vec3> path, std::vector<engine::Vec3> sights);

/// A post of start lights at `place`, in the frame of the level's start, which follows it from level to level: red
/// until the flight is over (or at once without one), then green. Some 20 m ahead of the car its lamps are seen
/// over the horizon, under the HUD's toolbar.
void addStartLights(ScenarioFrame& frame, const Place& place);

/// A patch of thorn bushes, `size` metres across and along, that respawns the car 3 s after it first touches it. A
/// patch under 2.2 m each way is one bush.
void addThorns(engine::Object& content, const Place& place, engine::Vec2 size);

/// Draws nothing of a car farther than `reach` metres from the camera, for a level that has many of them waiting.
void cullBeyond(engine::Object& car, float reach);

/// A place on a free-roam map that offers the scenario on the HUD's card while the car is in it.
void addScenarioMarker(engine::Object& map, const Place& place, std::shared_ptr<const game::ScenarioData> scenario);

} // namespace content
