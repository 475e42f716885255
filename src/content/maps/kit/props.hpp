#pragma once

#include "content/maps/kit/scenery.hpp"

namespace game {
class moveFixedUpdate;
}

namespace content {

// Loose things that a car sends flying. They move, so keep them out from under what `batchStatic` merges. The place is
// the middle of the underside.

inline constexpr float barrelHeight = 0.9f; ///< Metres.
inline constexpr float barrelRadius = 0.3f; ///< Metres.
inline constexpr float crateSize = 0.9f;    ///< Metres.

void addCone(engine::Object& props, const Place& place);
engine::Object& addBarrel(engine::Object& props, const Place& place, engine::Color color = Livery::red);
engine::Object& addCrate(engine::Object& props, const Place& place);

/// A sack of rubbish that, once the car has hit it, bursts into litter a few seconds later and is gone.
void addRubbishSack(engine::Object& props, const Place& place);

// These dent where they are hit.

/// A steel drum that a car sends flying, crumpled.
void addDentableBarrel(engine::Object& props, const Place& place, engine::Color color = Livery::blue);
/// A fuel tank lying on its cradle, 7 m long, which stands firm and blows up when it is struck hard. It stands whole
/// again when the car is reset. Its shell is meshed `cell` metres fine: a dent of a metre reads at 0.3 m.
void addCistern(engine::Object& map, const Place& place, engine::Color color = Livery::white, float cell = 0.3f);

/// A box truck that drives straight ahead at `speed` m/s from `place`, for a crash test, on `truck` itself. It comes
/// back when the car is reset.
game::moveFixedUpdate& addTestTruck(engine::Object& truck, const Place& place, float speed);

} // namespace content
