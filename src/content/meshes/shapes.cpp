/*
 * Builds meshes in two main ways: as grids of vertices laid row by row, or as flat figures cut
 * into triangles. Spheres, cones and tori spin a profile through the lathe, while extrusions,
 * sweeps and tubes place a section at each frame of a path and hand the rows to the loft. Lathe
 * and loft leave the normals empty and let the final smoothing fill them in. Boxes and height
 * grids work out their own normals, and caps are separate polygons added to the finished skin.
 */
#include "content/meshes/shapes.hpp"

namespace content {

using namespace engine;

namespace {

/// Joins the vertices from `first` on, laid out row by row, into faces.
void addGridFaces(MeshBuilder& mesh, int first, int columns, int rows) {
    // Three columns and two rows from vertex 0 give the quads (0, 3, 4, 1) and (1, 4, 5, 2). A
    // single row or column gives no faces. Callers must keep this row order, since nothing here
    // looks at positions.
    for (int row = 0; row + 1 < rows; ++row)
        for (int column = 0; column + 1 < columns; ++column) {
            const int corner = first + row * columns + column;
            mesh.addQuad(corner, corner + columns, corner + columns + 1, corner + 1);
        }
}

/// Turns the face of a cube that looks along -z into each of the six.
std::array<Quat, 6> cubeFaces() {
    // These are all quarter turns, so callers can round a turned vector of ones and get exact
    // signs back.
    return {fromEuler(0, 0, 0),   fromEuler(0, 90, 0), fromEuler(0, 180, 0),
            fromEuler(0, 270, 0), fromEuler(90, 0, 0), fromEuler(270, 0, 0)};
}

MeshBuilder bevelledBox(Vec3 core, float radius) {
    MeshBuilder mesh;
    // Three vertices at each corner of the core, one pushed out along each axis.
    const auto vertexAt = [](int corner, int axis) { return 3 * corner + axis; };
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner's number picks the side on one axis: corner 5 is at +x, -y, +z.
        const Vec3 side(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        for (const Vec3 axis : {Axis::right, Axis::up, Axis::forward})
            mesh.addVertex({side * (core + axis * radius), side * axis});
        mesh.addTriangle(vertexAt(corner, 0), vertexAt(corner, 1), vertexAt(corner, 2));
    }
    // Each axis adds the two flat faces across it and the four bevels along it, six faces and
    // twelve edges in all; the corners were closed above.
    for (int axis = 0; axis < 3; ++axis) {
        const int next = (axis + 1) % 3, last = (axis + 2) % 3;
        const int along = 1 << axis, a = 1 << next, b = 1 << last;
        for (const int base : {0, along})
            mesh.addQuad(vertexAt(base, axis), vertexAt(base + a, axis), vertexAt(base + a + b, axis),
                         vertexAt(base + b, axis));
        for (const int base : {0, a, b, a + b})
            mesh.addQuad(vertexAt(base, next), vertexAt(base + along, next), vertexAt(base + along, last),
                         vertexAt(base, last));
    }
    // The quads and triangles above are added without regard to their winding. The box is centred
    // on the origin, so a face whose area vector points against its own position looks inwards and
    // is turned over.
    for (MeshBuilder::Face& face : mesh.faces)
        if (dot(mesh.areaVector(face), mesh.vertices[face.corners[0]].position) < 0)
            std::swap(face.corners[1], face.corners[2]);
    return mesh;
}

/// Where the section lies at each point of the path.
std::vector<Pose> framesAlong(const Path& path, const SweepOptions& options) {
    const int count = static_cast<int>(path.size());
    const auto at = [&](int i) {
        return path[options.path == Ends::Closed ? (i + count) % count : clampInt(i, 0, count - 1)];
    };
    std::vector<Pose> frames;
    // Adding two unit vectors halves the bend at a point whatever the lengths of its two sides, so
    // the section stands evenly across the corner.
    for (int i = 0; i < count; ++i)
        frames.push_back(
            {at(i), lookRotation(normalized(at(i) - at(i - 1)) + normalized(at(i + 1) - at(i)), options.up)});
    return frames;
}

MeshBuilder sweepThrough(Outline section, std::vector<Pose> frames, const SweepOptions& options) {
    const bool ring = options.section == Ends::Closed;
    // The loft faces outwards for a ring that runs clockwise, so an anticlockwise one is turned
    // round. The caps below do not mind, as the triangulation sorts out the direction itself.
    if (ring && signedArea(section) > 0)
        std::ranges::reverse(section);
    // The first frame comes again as a last row, so that v keeps growing over the join instead of
    // running back to 0.
    if (options.path == Ends::Closed)
        frames.push_back(frames.front());

    std::vector<Path> sections(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (const Vec2 point : section)
            sections[i].push_back(frames[i].toWorld(Vec3(point, 0)));
    MeshBuilder mesh = loft(sections, options.section, options.creaseDegrees);
    // A polygon faces -z, which is backwards along the path: right for the first end, while the
    // last has to be flipped.
    if (ring && options.capped && options.path == Ends::Open) {
        mesh.add(polygon(section).place(frames.front()));
        mesh.add(polygon(section).flip().place(frames.back()));
    }
    return mesh;
}

} // namespace

MeshBuilder plane(Vec2 size) {
    return heightGrid({-size / 2.f, size / 2.f}, {1, 1}, [](float, float) { return 0.f; });
}

MeshBuilder box(Vec3 size) {
    MeshBuilder mesh;
    for (const Quat face : cubeFaces()) {
        // Rounding comes before scaling, so corners shared by neighbouring faces land on exactly
        // the same place.
        const auto at = [&](float x, float y) { return round(face * Vec3(x, y, -1)) * size / 2.f; };
        mesh.addFacet({at(-1, -1), at(-1, 1), at(1, 1), at(1, -1)});
    }
    return mesh.projectUvs();
}

MeshBuilder box(const Bounds& bounds) {
    // The UVs are projected again because the first projection saw the box at the origin.
    return box(bounds.size()).move(bounds.center()).projectUvs();
}

MeshBuilder roundedBox(Vec3 size, float radius, int steps) {
    // The negated maximum is the smallest side. A size of (2, 1, 4) holds the radius to 0.499,
    // which leaves the core a little thickness on every axis.
    radius = std::min(radius, -0.499f * maxComponent(-size));
    const Vec3 core = size / 2.f - radius;
    if (steps < 1)
        return bevelledBox(core, radius).projectUvs();

    // Each face reaches half way round its edges: a line of vertices is a side of the core and a lean away from it.
    std::vector<Vec2> lines;
    // The tangent spaces the leans by equal angles. One step gives (-1, -1), (-1, 0), (1, 0), (1,
    // 1): the outer lines lean 45 degrees, where the neighbouring face arrives at the same normal.
    for (const float side : {-1.f, 1.f})
        for (int step = 0; step <= steps; ++step)
            lines.emplace_back(side, side * std::tan(pi / 4 * (side < 0 ? steps - step : step) / steps));

    MeshBuilder mesh;
    for (const Quat face : cubeFaces()) {
        // The first index is read before this face has any vertices, so the loops below must add
        // them straight after, row by row.
        addGridFaces(mesh, static_cast<int>(mesh.vertices.size()), 2 * steps + 2, 2 * steps + 2);
        for (const Vec2 row : lines)
            for (const Vec2 column : lines) {
                const Vec3 normal = face * normalize(Vec3(column.y, row.y, -1));
                const Vec3 position = round(face * Vec3(column.x, row.x, -1)) * core + normal * radius;
                mesh.addVertex({position, normal, Vec2(conjugate(face) * position)});
            }
    }
    return mesh;
}

MeshBuilder sphere(float radius, int sides) {
    const int rows = std::max(2, sides / 2);
    Outline profile;
    // The profile starts at the bottom and climbs, which makes the lathe face outwards. Sixteen
    // sides give eight rows.
    for (int row = 0; row <= rows; ++row)
        profile.push_back(radius * Vec2(std::sin(pi * row / rows), -std::cos(pi * row / rows)));
    return lathe(profile, sides, 180);
}

MeshBuilder cylinder(float radius, float height, int sides) {
    return cone(radius, radius, height, sides);
}

MeshBuilder cone(float bottomRadius, float topRadius, float height, int sides) {
    const float half = height / 2;
    MeshBuilder mesh = lathe({{bottomRadius, -half}, {topRadius, half}}, sides, 100);
    // Each cap brings its own vertices, so the rim stays a hard edge. A radius of 0 is a tip and
    // needs no cap.
    if (bottomRadius > 0)
        mesh.add(polygon(circle(bottomRadius, sides)).turn({-90, 0, 0}).move({0, -half, 0}));
    if (topRadius > 0)
        mesh.add(polygon(circle(topRadius, sides)).turn({90, 0, 0}).move({0, half, 0}));
    return mesh;
}

MeshBuilder rod(Vec3 from, Vec3 to, float radius, int sides) {
    return cylinder(radius, distance(from, to), sides).place({(from + to) / 2.f, rotationBetween(Axis::up, to - from)});
}

MeshBuilder torus(float radius, float thickness, int sides, int tubeSides) {
    Outline profile = circle(thickness / 2, tubeSides, {radius, 0});
    // The lathe does not close a profile by itself; without the first point again a strip of the
    // tube would be open.
    profile.push_back(profile.front());
    return lathe(profile, sides, 180);
}

MeshBuilder lathe(const Outline& profile, int sides, float creaseDegrees) {
    const Outline round = circle(1, sides);
    // Every row spreads u over the widest girth, so the columns stay straight where the profile
    // narrows.
    const float girth = 2 * pi * boundsOf(profile).max.x;
    MeshBuilder mesh;
    float climbed = 0;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        climbed += i > 0 ? distance(profile[i - 1], profile[i]) : 0;
        // The first spoke is laid twice, at the same position, so that u can end at the full girth
        // instead of jumping back to 0 within the last face.
        for (int side = 0; side <= sides; ++side) {
            const Vec2 spoke = round[side % sides] * profile[i].x;
            mesh.addVertex({{spoke.x, profile[i].y, spoke.y}, {}, {girth * side / sides, climbed}});
        }
    }
    addGridFaces(mesh, 0, sides + 1, static_cast<int>(profile.size()));
    return mesh.smooth(creaseDegrees);
}

MeshBuilder polygon(const Outline& figure) {
    MeshBuilder mesh;
    for (const Vec2 point : figure)
        mesh.addVertex({Vec3(point, 0), -Axis::forward, point});
    // The triangles run anticlockwise in x and y; swapping two corners turns them to face -z.
    for (const auto [a, b, c] : triangulate(figure))
        mesh.addTriangle(a, c, b);
    return mesh;
}

MeshBuilder extrusion(const Outline& figure, float depth, float creaseDegrees) {
    return sweep(figure, {{0, 0, -depth / 2}, {0, 0, depth / 2}}, {.creaseDegrees = creaseDegrees});
}

MeshBuilder loft(const std::vector<Path>& sections, Ends sectionEnds, float creaseDegrees) {
    MeshBuilder mesh;
    if (sections.empty() || sections[0].empty())
        return mesh;
    const int points = static_cast<int>(sections[0].size());
    // A ring repeats its first point as an extra column, which carries the u of the whole way
    // round.
    const int columns = points + (sectionEnds == Ends::Closed);
    Vec2 uv;
    for (std::size_t row = 0; row < sections.size(); ++row) {
        const Path& section = sections[row];
        uv.x = 0;
        // v grows by the mean distance between matching points: two points that move 1 and 3 add
        // 2. The checked access throws if a later section has fewer points than the first.
        for (int i = 0; row > 0 && i < points; ++i)
            uv.y += distance(sections[row - 1][i], section.at(i)) / points;
        for (int column = 0; column < columns; ++column) {
            uv.x += column > 0 ? distance(section[column - 1], section[column % points]) : 0;
            mesh.addVertex({section[column % points], {}, uv});
        }
    }
    addGridFaces(mesh, 0, columns, static_cast<int>(sections.size()));
    return mesh.smooth(creaseDegrees);
}

MeshBuilder sweep(const Outline& section, const Path& path, const SweepOptions& options) {
    return path.size() < 2 ? MeshBuilder() : sweepThrough(section, framesAlong(path, options), options);
}

MeshBuilder tube(const Path& path, float radius, int sides) {
    if (path.size() < 2)
        return {};
    // Each frame is the last one tipped over, so that the tube does not twist where the path is upright.
    std::vector<Pose> frames = framesAlong(path, {});
    // The order matters, as each turn builds on the corrected frame before it. Only the first
    // frame keeps its roll; from the others just the forward direction is used.
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const Quat last = frames[i - 1].rotation;
        frames[i].rotation = rotationBetween(last * Axis::forward, frames[i].rotation * Axis::forward) * last;
    }
    return sweepThrough(circle(radius, sides), std::move(frames), {.creaseDegrees = 100});
}

MeshBuilder heightGrid(const Rect& area, Vec2i cells, FunctionRef<float(float, float)> height) {
    const Vec2 step = area.size() / Vec2(cells);
    // One more ring of heights than of vertices, so that the normals of neighbouring grids agree.
    const int stride = cells.x + 3;
    // The height function is also asked one step outside the area on every side, so it must have
    // an answer there. A single cell takes 16 calls for its 4 vertices.
    std::vector<float> heights;
    for (int row = -1; row <= cells.y + 1; ++row)
        for (int column = -1; column <= cells.x + 1; ++column)
            heights.push_back(height(area.min.x + step.x * column, area.min.y + step.y * row));

    MeshBuilder mesh;
    for (int row = 0; row <= cells.y; ++row)
        for (int column = 0; column <= cells.x; ++column) {
            const Vec2 spot = area.min + step * Vec2(column, row);
            const float* here = &heights[(row + 1) * stride + column + 1];
            // The slope is taken across both neighbours, two steps apart. Heights of 0 and 2 to
            // the left and right with a step of 1 give a slope of 1 and a normal that leans 45
            // degrees towards -x.
            const Vec2 slope = Vec2(here[1] - here[-1], here[stride] - here[-stride]) / (2.f * step);
            mesh.addVertex({{spot.x, *here, spot.y}, normalize(Vec3(-slope.x, 1, -slope.y)), spot});
        }
    addGridFaces(mesh, 0, cells.x + 1, cells.y + 1);
    return mesh;
}

} // namespace content
