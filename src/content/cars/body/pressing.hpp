#pragma once

#include "content/cars/body/sheet.hpp"
#include "content/cars/car_record.hpp"
#include "content/cars/detail.hpp"
#include "content/meshes/mesh_builder.hpp"

namespace content {

/// The right half of each panel, in the car's space, with `Surface` values for slots.
struct Panels {
    std::array<MeshBuilder, static_cast<int>(Panel::Count)> halves;

    MeshBuilder& operator[](Panel panel) { return halves[static_cast<int>(panel)]; }
};

/// Parts a laid-out sheet into solid panels: sunk features get walls, and each panel a gap round it, a turned edge and
/// an inner face.
Panels pressPanels(Sheet sheet, const CarRecord& record, CarDetail detail);

/// The left-hand twin of a right-hand piece, with its paint in the other half of the UV square.
MeshBuilder leftTwin(MeshBuilder right);

} // namespace content
