#pragma once

#include "content/maps/kit/scenery.hpp"

namespace content {

// What a car is driven into or over. The place is the middle of the near edge, with the heading of the approach, and
// measures are in metres.

struct RampShape {
    float width = 6;
    float length = 10; ///< Of the way up, which begins gently and steepens.
    float height = 1.5f;
    float deck = 0.6f; ///< Of the level top.
    float landing = 0; ///< Of a way down behind that; 0 for a sheer drop.
    float flare = 0;   ///< How far out each side slopes to the ground at the top; 0 for sheer sides.
    engine::Color color = Livery::orange;
};

void addRamp(engine::Object& map, const Place& place, const RampShape& shape = {});
/// A rounded hump across the way.
void addSpeedBump(engine::Object& map, const Place& place, float width, float height = 0.08f);

/// Plain concrete; `size` is across, up and deep. Keep it a metre deep or more.
void addWall(engine::Object& map, const Place& place, engine::Vec3 size);
/// A wall 4 m high and 2 m thick, faced with warning stripes and targets.
void addCrashWall(engine::Object& map, const Place& place, float width);
/// A sheet of glass in a thin frame, standing across the way, that shatters as the car goes through. `size` is across
/// and up, in metres.
void addGlassPane(engine::Object& map, const Place& place, engine::Vec2 size);
/// A belt of steel spikes across the way, which bursts each tyre that rolls over it. `width` is across.
void addSpikeStrip(engine::Object& map, const Place& place, float width);
/// A steel post that does not give way.
void addPole(engine::Object& map, const Place& place, float radius = 0.18f, float height = 4);

} // namespace content
