#pragma once

#include "content/cars/body/pressing.hpp"
#include "content/cars/body/skin.hpp"

namespace content {

/// Adds what is screwed on to the panels: mirrors, handles, door cards, lamp units, badges, exhausts and the like.
void addFittings(Panels& panels, const CarRecord& car, const BodySkin& skin, CarDetail detail);

/// A blank plate, centred on the origin, that is read looking along +z.
MeshBuilder plateShape();
/// Where the plate is fixed to the tail.
engine::Pose platePose(const CarRecord& car, const BodySkin& skin);

// What a load bed carries, each centred on the origin and meshed finely enough to dent.
inline constexpr float loadCrateSize = 0.9f; ///< m along each edge.
MeshBuilder loadCrate();
MeshBuilder toolbox(engine::Vec3 size);

/// They lie along the foot of the windscreen.
MeshBuilder wipers(const CarRecord& car, const BodySkin& skin);

} // namespace content
