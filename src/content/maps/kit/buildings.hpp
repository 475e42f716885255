#pragma once

#include "content/maps/kit/scenery.hpp"

namespace content {

// The place is the middle of the front, with the heading of someone who walks up to it. Sizes are across, up and deep,
// in metres.

/// A hall with a curved roof and roller doors. The height is that of the eaves.
void addHangar(engine::Object& map, const Place& place, engine::Vec3 size, engine::Color color, std::string name = {});
/// Storeys with bands of windows under a flat roof.
void addOfficeBlock(engine::Object& map, const Place& place, engine::Vec3 size, engine::Color color);
/// Glass between storey bands and full-height fins; far fewer faces than an office block, for a skyline.
void addTower(engine::Object& map, const Place& place, engine::Vec3 size, engine::Color color);
/// A freight container, seen from its long side.
void addContainer(engine::Object& map, const Place& place, engine::Color color);

// For these the place is the middle of the foot.

/// A glazed cabin on a shaft.
void addControlTower(engine::Object& map, const Place& place, float height);
/// Open rows of seats under a canopy; they face against the heading.
void addGrandstand(engine::Object& map, const Place& place, float width);
/// A sign over the road on two solid piers, readable from both sides.
void addGantry(engine::Object& map, const Place& place, float span, const std::string& text);
/// A board on two thin legs, readable from both sides. A car goes through it.
void addSignboard(engine::Object& map, const Place& place, engine::Vec2 size, const std::string& text,
                  engine::Color color = Livery::blue);
/// Its arm reaches ahead.
void addLampPost(engine::Object& map, const Place& place);
void addWindTurbine(engine::Object& map, const Place& place, float bladeAngle);
/// A tower crane at work: its jib slews round, its trolley runs out and back along it, and the hook trails on its cable
/// behind. A floodlight under the jib dips towards the player's car. Most of it moves, so keep it out from under what
/// `batchStatic` merges. Its mast is drawn plain when `eye` is far from it.
void addTowerCrane(engine::Object& machinery, const Place& place, engine::Transform& eye);

} // namespace content
