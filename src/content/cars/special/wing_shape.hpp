#pragma once

#include "content/cars/car_record.hpp"
#include "content/meshes/mesh_builder.hpp"

namespace content {

/// The right wing of a car that can fly, spread, in the car's space; faces carry `Surface` slots. Its root lies along
/// the body's side at `root.x`.
MeshBuilder wingShape(const WingLayout& wing, float rootX);

} // namespace content
