#pragma once

#include "content/maps/kit/scenery.hpp"

namespace content {

enum class TreeKind { Spruce, Oak, Poplar };

/// At scale 1 it is 9 to 14 m tall. All trees of a kind share their meshes, and only the trunk is solid.
void addTree(engine::Object& map, const Place& place, TreeKind kind, float scale = 1,
             engine::Color tint = engine::Color::white);
/// A boulder about `size` metres across, partly sunk; the seed shapes it.
void addRock(engine::Object& map, const Place& place, float size, unsigned seed);

} // namespace content
