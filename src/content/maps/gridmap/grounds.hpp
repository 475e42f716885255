#pragma once

#include "content/maps/gridmap/gridmap.hpp"
#include "content/maps/kit/terrain.hpp"

// The pieces that the proving ground is put together from.
namespace content::gridmap {

inline constexpr engine::Rect yardArea{{-80, -140}, {115, 110}};

/// The hill circuit's centre line.
Route circuitRoute();
/// The land before anything is built on it.
Terrain makeLand();
/// Grass, woods, rocks and the horizon; last, once the land has made room for all paving.
void addLandscape(engine::Object& map, const Terrain& land);

/// The yard, with its crash lanes, jumps and buildings. Loose things go under `props`.
void addYard(engine::Object& map, engine::Object& props, Terrain& land);

// These add places for a respawn to `respawns`.
void addStraight(engine::Object& map, Terrain& land, std::vector<engine::Pose>& respawns);
void addCircuit(engine::Object& map, Terrain& land, std::vector<engine::Pose>& respawns);
/// Its speed cameras, which shatter when they are passed fast enough; they are not to be batched.
void addSpeedCameras(engine::Object& map);
void addSkidPad(engine::Object& map, engine::Object& props, Terrain& land);
/// Things that move by themselves on the ground ahead of the first start: banners, beacons, a soft ball and a punch
/// bag.
void addYardShow(engine::Object& map, game::gameplayManager& hub);
/// The challenges that take the ground over while they run, each waiting at a marked start.
void addChallenges(engine::Object& map, Terrain& land, std::vector<engine::Pose>& respawns);

} // namespace content::gridmap
