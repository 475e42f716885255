#include "content/maps/gridmap/gridmap.hpp"

#include "content/maps/gameplay_scene.hpp"
#include "content/maps/gridmap/grounds.hpp"
#include "content/maps/kit/route.hpp"
#include "content/maps/kit/weather.hpp"
#include "content/maps/scenarios/cistern.hpp"
#include "content/maps/scenarios/extreme_track.hpp"
#include "content/maps/scenarios/scenario_kit.hpp"
#include "content/maps/scenarios/speed_camera.hpp"
#include "engine/render/static_batch.hpp"
#include "game/modes/challenges/scenario_manager.hpp"

namespace content::gridmap {

using namespace engine;

game::gameplayManager& buildProvingGround(bool withChallenges) {
    constexpr float batchSize = 200; // Metres.
    GameplaySetting setting{.sunBearing = 232, .fog = Fog{.start = 60, .end = 4200}};
    // The first placement of the car takes the nearest of these, so each start must be one.
    for (const Place& start : starts)
        setting.respawnPoints.push_back(start.pose());
    if (withChallenges)
        setting.shippedTake = shippedTake;

    Object& scenery = Object::create("Scenery");
    Object& props = Object::create("Props");
    Terrain land = makeLand();
    addCircuit(scenery, land, setting.respawnPoints);
    addStraight(scenery, land, setting.respawnPoints);
    addSkidPad(scenery, props, land);
    addYard(scenery, props, land);
    auto& challenges = Object::create("Scenario manager").add<game::scenarioManager>();
    challenges.useDynamicCollision = true; // Crashes here feel as they do on the other maps.
    std::vector<Pose> challengeStarts;
    if (withChallenges)
        addChallenges(scenery, land, challengeStarts);
    addLandscape(scenery, land);
    batchStatic(scenery, batchSize);
    addSpeedCameras(Object::create("Speed cameras"));
    game::gameplayManager& hub = addGameplay(setting);
    addSceneryRespawnPoints("Challenge starts", challengeStarts);
    // Free roam only: a scenario on this ground keeps to its own course and draw budget.
    if (withChallenges)
        addYardShow(Object::create("Yard show"), hub);
    addWeather(hub, {.clouds = 60});
    return hub;
}

void build() {
    buildProvingGround(true);
    // Where each scenario of the proving ground is played: the speed camera and the extreme track along the straight,
    // the fuel tanks on the skid pad, ahead of the start that faces across it.
    Object& markers = Object::create("Scenario markers");
    const Route straight = Route::straight(straightStart, straightLength);
    addScenarioMarker(markers, straight.at(90), speed_camera::scenario());
    addScenarioMarker(markers, straight.at(300), extreme_track::scenario());
    addScenarioMarker(markers, starts[3].moved({0, 0, 55}), cistern::scenario());
}

} // namespace content::gridmap
