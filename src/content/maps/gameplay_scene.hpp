#pragma once

#include "content/cameras/replay_tools.hpp"
#include "content/maps/kit/weather.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/environment.hpp"

#include <string>
#include <vector>

namespace game {
class gameplayManager;
}

namespace content {

/// What sets one gameplay scene apart from another, besides its scenery.
struct GameplaySetting {
    engine::Daylight daylight = engine::Daylight::Day;
    float sunBearing = 140;                  ///< Degrees clockwise from +z that the light comes from.
    std::optional<engine::Fog> fog;          ///< That of the daylight, unless set.
    std::vector<engine::Pose> respawnPoints; ///< Without any, a respawn goes back to where the car started.
    WeatherSetting weather;
    ReplayPanel replay = ReplayPanel::RecordBox;
    std::string shippedTake; ///< The name of a drive recorded in this scene, which its replay can load.
};

/// For a scene's builder: adds all that makes a scene playable. The hub is returned to be adjusted.
game::gameplayManager& addGameplay(const GameplaySetting& setting = {});
/// After `addGameplay`: respawn points that a piece of scenery brings to the scene's, for as long as they stand.
void addSceneryRespawnPoints(std::string name, const std::vector<engine::Pose>& poses);

} // namespace content
