#pragma once

#include "content/maps/kit/scenery.hpp"

#include <array>

namespace engine {
class Rigidbody;
}

namespace content {

enum class TreeKind { Spruce, Oak, Poplar };

/// At scale 1 it is 9 to 14 m tall. All trees of a kind share their meshes, and only the trunk is solid.
void addTree(engine::Object& map, const Place& place, TreeKind kind, float scale = 1,
             engine::Color tint = engine::Color::white);
/// Metres from the trunk to the outermost needles or leaves of a tree of scale 1, at its widest.
float crownReach(TreeKind kind);
/// Four trees that are drawn as one model until the car comes near, when each becomes a tree of its own, and a
/// detailed one when the car reaches it. `spots` are where they stand, from the place. Its models move, so keep it out
/// from under what `batchStatic` merges.
void addTreeGroup(engine::Object& map, const Place& place, TreeKind kind, const std::array<engine::Vec2, 4>& spots);
/// A boulder about `size` metres across, partly sunk; the seed shapes it.
void addRock(engine::Object& map, const Place& place, float size, unsigned seed);

/// A faceted lump of stone about `size` metres across, rounder with more sides; `roughness` is at 1 m across, and the
/// seed shapes it.
MeshBuilder rockShape(float size, float roughness, unsigned seed, int sides = 7);
/// A loose boulder for a rock fall, which a scale of 25 to 150 makes 0.5 to 3 m across. Its body has a fixed mass.
engine::Rigidbody& addFallingRock(engine::Object& props, const Place& place, unsigned seed);

} // namespace content
