#pragma once

#include "content/cars/car_record.hpp"
#include "content/cars/detail.hpp"
#include "content/meshes/mesh_builder.hpp"

namespace content {

// The pieces that only a tank has. Faces carry `Surface` slots.

/// The turret with its gun, from the middle of its ring on the roof; the gun points along z.
MeshBuilder turretShape(const TankLayout& tank, CarDetail detail);
/// The height of the gun's axis above the ring.
float gunAxisHeight(const TankLayout& tank);
/// The guards over both belts and the skirts down their sides, in the car's space.
MeshBuilder trackGuards(const CarRecord& car);
/// One piece of a belt: its tread faces +y, it runs along z and is `trackWidth` wide in x.
MeshBuilder trackLink(const TankLayout& tank);
/// The toothed wheel in each bend of a belt, turning about x.
MeshBuilder bendWheel(float radius, float width);
/// Gives the painted faces of a fitting one spot of the paint's texture, so that they take its colour but lie over
/// none of the body's panels there.
MeshBuilder& pinPaintUvs(MeshBuilder& shape);
/// How thick a piece of belt is.
float trackThickness(const TankLayout& tank);

} // namespace content
