#pragma once

#include "content/meshes/mesh_builder.hpp"
#include "content/meshes/outline.hpp"

namespace content {

// Every shape comes with normals, and with UVs in metres so that a tiling texture has one size on all of them.
// Those given by a size are centred on the origin.

/// Faces up; `size` is along x and z.
MeshBuilder plane(engine::Vec2 size);
MeshBuilder box(engine::Vec3 size);
MeshBuilder box(const engine::Bounds& bounds);
/// Each rounded edge has `2 * steps` faces, or is one smoothly shaded bevel if `steps` is 0.
MeshBuilder roundedBox(engine::Vec3 size, float radius, int steps = 1);
MeshBuilder sphere(float radius, int sides = 16);
/// Stands along y, with both ends closed.
MeshBuilder cylinder(float radius, float height, int sides = 16);
MeshBuilder cone(float bottomRadius, float topRadius, float height, int sides = 16);
/// A closed cylinder between two points.
MeshBuilder rod(engine::Vec3 from, engine::Vec3 to, float radius, int sides = 8);
/// Lies flat, round the y axis.
MeshBuilder torus(float radius, float thickness, int sides = 24, int tubeSides = 8);

/// Spins a profile of (radius, y) round the y axis. Where the profile climbs, the surface faces outwards.
MeshBuilder lathe(const Outline& profile, int sides = 16, float creaseDegrees = 40);
/// A figure in x and y, filled, facing -z.
MeshBuilder polygon(const Outline& figure);
/// A figure in x and y, made `depth` thick along z.
MeshBuilder extrusion(const Outline& figure, float depth, float creaseDegrees = 40);

/// A skin over sections of equally many points; u runs along a section and v from one to the next. It faces the viewer
/// who sees u run to the right and v upwards. `sectionEnds` says whether each section is a ring.
MeshBuilder loft(const std::vector<Path>& sections, Ends sectionEnds = Ends::Open, float creaseDegrees = 40);

struct SweepOptions {
    Ends section = Ends::Closed; ///< An open section faces up where it runs to the right, like a road.
    Ends path = Ends::Open;
    bool capped = true;                 ///< Closes the two ends of a closed section.
    engine::Vec3 up = engine::Axis::up; ///< The section's y stays as near to this as it can.
    float creaseDegrees = 40;
};
/// Carries a section of (right, up) along a path; u runs along the section and v along the path.
MeshBuilder sweep(const Outline& section, const Path& path, const SweepOptions& options = {});
MeshBuilder tube(const Path& path, float radius, int sides = 8);

/// Ground over `area` of (x, z), with `height(x, z)` at the corners of its cells. The UVs are x and z.
MeshBuilder heightGrid(const engine::Rect& area, engine::Vec2i cells, engine::FunctionRef<float(float, float)> height);

} // namespace content
