#pragma once

#include "content/maps/kit/scenery.hpp"

namespace game {
class octreeHolderNative;
class Deform;
class DeformGround;
class DeformTire;
} // namespace game

namespace content {

// Things that dent or give way on their own, apart from the cars. The place is the middle of the underside.

/// A drift of sand `side` metres square and `height` high in the middle, which a car ploughs a trench through and which
/// keeps it. It has no collider: the ground under it carries the car.
game::DeformGround& addSandDrift(engine::Object& map, const Place& place, float side = 7, float height = 0.45f);
/// A steel skip on a concrete plinth beside a barrier: shoved off or into either, it dents.
game::Deform& addDentableSkip(engine::Object& map, const Place& place);
/// A tyre lying flat, which squashes where something presses its tread and springs back.
game::DeformTire& addSoftTyre(engine::Object& map, const Place& place);
/// Stacks of loose tyres side by side, three high, across the heading.
void addTyreBarrier(engine::Object& map, const Place& place, int stacks);
/// A banner between two poles, whose cloth a wave can ripple, and a zone that notes what stands under it.
engine::Object& addBanner(engine::Object& map, const Place& place, float width = 5);

/// Sorts the triangles of the object's mesh collider into the tree that the light node collision walks, as a level tool
/// does: built, kept and flattened. Call it once the object stands where it will stay.
game::octreeHolderNative& addLightCollision(engine::Object& object, int maxDepth = 4);

} // namespace content
