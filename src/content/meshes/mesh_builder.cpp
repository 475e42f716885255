/*
 * Edits indexed triangles in place and turns them into an engine mesh at the end. Vertices carry
 * position, normal, UV and colour, while faces hold indices and a slot, so edits that mirror or
 * invert the shape must change normals and winding together. smooth rebuilds the vertex list from
 * the faces: it welds equal positions, gathers the face corners at each point and splits vertices
 * where normals differ. UV projection reads the normals, so it belongs after smoothing.
 */
#include "content/meshes/mesh_builder.hpp"

#include "engine/render/mesh.hpp"

#include <map>

namespace content {

using namespace engine;

namespace {

constexpr float weldDistance = 1e-4f; ///< Metres within which two vertices count as one point.

// A vector without length becomes up, where dividing would spread NaN through the normals.
Vec3 unit(Vec3 v) {
    const float size = length(v);
    return size > 0 ? v / size : Axis::up;
}

/// For each vertex, the first vertex at the same point.
std::vector<int> weld(const std::vector<MeshBuilder::Vertex>& vertices) {
    std::vector<std::array<int, 4>> cells;
    cells.reserve(vertices.size());
    for (const MeshBuilder::Vertex& vertex : vertices) {
        // Off the half-way marks, where round measurements and their rounding errors would part.
        const glm::ivec3 cell(floor(vertex.position / weldDistance + 0.37f));
        // The index comes last in the key, so within a cell the lowest vertex sorts first and
        // stands for the others.
        cells.push_back({cell.x, cell.y, cell.z, static_cast<int>(cells.size())});
    }
    std::ranges::sort(cells);

    std::vector<int> first(vertices.size());
    for (std::size_t i = 0, run = 0; i < cells.size(); ++i) {
        if (!std::equal(cells[i].begin(), cells[i].begin() + 3, cells[run].begin()))
            run = i;
        first[cells[i][3]] = cells[run][3];
    }
    return first;
}

/// The corner of a face, with what it adds to the normals at its point.
struct Corner {
    // The pointer leads into the mesh's own faces, so smooth can redirect a corner through it. The
    // face list must not grow or shrink while corners are held.
    int point = 0;
    int* vertex = nullptr;
    Vec3 faceNormal;
    float angle = 0;
};

std::vector<Corner> cornersByPoint(MeshBuilder& mesh, const std::vector<int>& points) {
    std::vector<Corner> corners;
    corners.reserve(3 * mesh.faces.size());
    for (MeshBuilder::Face& face : mesh.faces) {
        const Vec3 normal = unit(mesh.areaVector(face));
        const auto at = [&](int i) { return mesh.vertices[face.corners[i % 3]].position; };
        for (int i = 0; i < 3; ++i) {
            // Weighting by angle makes the way a face is cut irrelevant: a square's corner counts
            // 90 degrees whole, or 45 + 45 when the diagonal runs through it. The clamp stops
            // rounding from taking the cosine past 1, where acos gives NaN.
            const float cosine = dot(unit(at(i + 1) - at(i)), unit(at(i + 2) - at(i)));
            corners.push_back({points[face.corners[i]], &face.corners[i], normal, std::acos(clamp(cosine, -1, 1))});
        }
    }
    // Stable, so corners at one point keep the order of their faces and the result is repeatable.
    std::ranges::stable_sort(corners, {}, &Corner::point);
    return corners;
}

} // namespace

int MeshBuilder::addVertex(const Vertex& vertex) {
    vertices.push_back(vertex);
    return static_cast<int>(vertices.size()) - 1;
}

// Cut along a to c, with the corners given in order round the edge.
void MeshBuilder::addQuad(int a, int b, int c, int d, int slot) {
    addTriangle(a, b, c, slot);
    addTriangle(a, c, d, slot);
}

MeshBuilder& MeshBuilder::addFacet(std::initializer_list<Vec3> corners, int slot) {
    const Vec3* points = corners.begin();
    const int count = static_cast<int>(corners.size());
    const int first = static_cast<int>(vertices.size());
    Vec3 area;
    // A fan from the first corner: five corners give three triangles. The indices point at
    // vertices that are added just below.
    for (int i = 2; i < count; ++i) {
        area += cross(points[i - 1] - points[0], points[i] - points[0]);
        addTriangle(first, first + i - 1, first + i, slot);
    }
    const Vec3 normal = unit(area);
    // The first edge sets the direction of v, in metres, so at least two corners are needed, and
    // three for a face.
    const Vec3 along = unit(points[1] - points[0]);
    for (const Vec3 point : corners)
        addVertex({point, normal, {dot(point, cross(normal, along)), dot(point, along)}});
    return *this;
}

MeshBuilder& MeshBuilder::add(const MeshBuilder& other) {
    // Inserting a vector's own range into itself would read from storage that growing it may have
    // freed, so it adds a copy.
    if (&other == this)
        return add(MeshBuilder(other));
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto& [corners, slot] : other.faces)
        addTriangle(first + corners[0], first + corners[1], first + corners[2], slot);
    return *this;
}

MeshBuilder& MeshBuilder::transform(const Mat4& matrix) {
    const Mat3 basis(matrix);
    // The inverse transpose keeps normals square to the surface under uneven scaling. The matrix
    // needs an inverse, so a scale factor of 0 won't do.
    const Mat3 forNormals = transpose(inverse(basis));
    for (Vertex& vertex : vertices) {
        vertex.position = basis * vertex.position + Vec3(matrix[3]);
        vertex.normal = unit(forNormals * vertex.normal);
    }
    // A mirroring matrix reverses the winding, and swapping two corners turns the fronts outside
    // again.
    if (determinant(basis) < 0)
        for (Face& face : faces)
            std::swap(face.corners[1], face.corners[2]);
    return *this;
}

MeshBuilder& MeshBuilder::warp(FunctionRef<Vec3(Vec3)> bend) {
    constexpr float probe = 0.005f; // Metres.
    for (Vertex& vertex : vertices) {
        // Two small steps along the surface are bent as well, and the cross product of what they
        // become is the new normal. So bend runs three times a vertex and must also work 5 mm
        // beside it.
        const Vec3 across = perpendicularTo(vertex.normal) * probe;
        const Vec3 along = cross(vertex.normal, across);
        const Vec3 bent = bend(vertex.position);
        vertex.normal = unit(cross(bend(vertex.position + across) - bent, bend(vertex.position + along) - bent));
        vertex.position = bent;
    }
    return *this;
}

MeshBuilder& MeshBuilder::addMirrorImage() {
    return add(MeshBuilder(*this).scale({-1, 1, 1}));
}

MeshBuilder& MeshBuilder::repeatAround(Vec3 axis, int count) {
    // Leaves this builder empty, so a count of 0 gives nothing. With 4, the copies stand at 0, 90,
    // 180 and 270 degrees.
    const MeshBuilder original = std::exchange(*this, {});
    for (int i = 0; i < count; ++i)
        add(MeshBuilder(original).place({{}, rotationAbout(axis, 360.f * i / count)}));
    return *this;
}

MeshBuilder& MeshBuilder::subdivide(float longestEdge) {
    std::map<std::pair<int, int>, int> middles;
    const auto middleOf = [&](int a, int b) {
        // Keyed by the edge whichever way it runs, so two faces that share an edge share its
        // middle too and no crack opens.
        const auto [entry, isNew] = middles.try_emplace(std::minmax(a, b), static_cast<int>(vertices.size()));
        // Copies, because addVertex may move the vertices in memory.
        const Vertex from = vertices[a], to = vertices[b];
        if (isNew)
            addVertex({(from.position + to.position) / 2.f, unit(from.normal + to.normal), (from.uv + to.uv) / 2.f,
                       lerp(from.color, to.color, 0.5f)});
        return entry->second;
    };
    // After a split the index stays put, so the half left here is measured again, and the other
    // half waits at the end of the list. With a limit of 1, an edge of 3 goes to 1.5 and then
    // 0.75. The limit must be above zero for this to end.
    for (std::size_t index = 0; index < faces.size();) {
        const auto [corners, slot] = faces[index];
        const auto lengthOf = [&, &corners = corners](int edge) {
            return distance(vertices[corners[edge]].position, vertices[corners[(edge + 1) % 3]].position);
        };
        const int edge = std::ranges::max({0, 1, 2}, {}, lengthOf);
        // Written so that a NaN length counts as short enough and doesn't keep the loop going.
        if (!(lengthOf(edge) > longestEdge)) {
            ++index;
            continue;
        }
        const int a = corners[edge], b = corners[(edge + 1) % 3], c = corners[(edge + 2) % 3];
        const int middle = middleOf(a, b);
        faces[index].corners = {a, middle, c};
        addTriangle(middle, b, c, slot);
    }
    return *this;
}

MeshBuilder& MeshBuilder::flip() {
    for (Vertex& vertex : vertices)
        vertex.normal = -vertex.normal;
    for (Face& face : faces)
        std::swap(face.corners[1], face.corners[2]);
    return *this;
}

MeshBuilder& MeshBuilder::slot(int index) {
    for (Face& face : faces)
        face.slot = index;
    return *this;
}

MeshBuilder& MeshBuilder::tint(Color color) {
    for (Vertex& vertex : vertices)
        vertex.color = vertex.color * color;
    return *this;
}

MeshBuilder& MeshBuilder::smooth(float creaseDegrees) {
    const std::vector<int> points = weld(vertices);
    // Done before the corners are gathered, since they point into this list and such a face has no
    // direction to add.
    std::erase_if(faces, [&](const Face& face) {
        const auto [a, b, c] = face.corners;
        return points[a] == points[b] || points[b] == points[c] || points[c] == points[a] ||
               areaVector(face) == Vec3(0);
    });
    const std::vector<Corner> corners = cornersByPoint(*this, points);
    // The small margin lets faces in one plane still blend at 0 degrees, where rounding may leave
    // their dot product just under 1.
    const float smoothAbove = std::cos(creaseDegrees * degToRad) - 1e-5f;

    const std::vector<Vertex> old = std::exchange(vertices, {});
    std::vector<int> origins;
    for (auto begin = corners.begin(), end = begin; begin != corners.end(); begin = end) {
        end = std::find_if(begin, corners.end(), [&](const Corner& corner) { return corner.point != begin->point; });
        const std::size_t firstHere = vertices.size();
        for (const Corner& corner : std::span(begin, end)) {
            Vec3 sum;
            // Each corner compares the others with its own face, not in a chain. With three faces
            // 30 degrees apart in turn and a crease of 40, the middle one blends all three and the
            // outer ones two each.
            for (const Corner& other : std::span(begin, end))
                if (dot(corner.faceNormal, other.faceNormal) >= smoothAbove)
                    sum += other.faceNormal * other.angle;
            Vertex vertex = old[*corner.vertex];
            vertex.normal = unit(sum);

            // Corners share a vertex only if they came from the same one and got the same normal,
            // which keeps UV and colour seams apart. Vertices that no face uses disappear.
            std::size_t index = firstHere;
            while (index < vertices.size() &&
                   (origins[index] != *corner.vertex || vertices[index].normal != vertex.normal))
                ++index;
            if (index == vertices.size()) {
                vertices.push_back(vertex);
                origins.push_back(*corner.vertex);
            }
            *corner.vertex = static_cast<int>(index);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::projectUvs() {
    for (Vertex& vertex : vertices) {
        const Vec3 p = vertex.position;
        const Vec3 facing = abs(vertex.normal);
        // Ties go to y, then x. The signs turn the picture round on opposite sides, so it reads
        // the same way on both: u is z on the +x side and -z on the other.
        if (facing.y >= maxComponent(facing))
            vertex.uv = {p.x, p.z * signOf(vertex.normal.y)};
        else if (facing.x >= facing.z)
            vertex.uv = {p.z * signOf(vertex.normal.x), p.y};
        else
            vertex.uv = {-p.x * signOf(vertex.normal.z), p.y};
    }
    return *this;
}

MeshBuilder& MeshBuilder::scaleUvs(Vec2 factors) {
    for (Vertex& vertex : vertices)
        vertex.uv *= factors;
    return *this;
}

MeshBuilder& MeshBuilder::fitUvs(const Rect& area) {
    Rect used{Vec2(infinity), Vec2(-infinity)};
    for (const Vertex& vertex : vertices)
        used = {min(used.min, vertex.uv), max(used.max, vertex.uv)};
    // UVs from 2 to 6 fitted to 0 to 1 take 3 to 0.25. The tiny minimum avoids dividing by zero
    // when they are all equal, and they then land on area.min.
    for (Vertex& vertex : vertices)
        vertex.uv = area.min + area.size() * (vertex.uv - used.min) / max(used.size(), 1e-9f);
    return *this;
}

Bounds MeshBuilder::bounds() const {
    // Starts from the first vertex, so that the origin isn't drawn into the box of a shape far
    // from it.
    Bounds box = vertices.empty() ? Bounds{} : Bounds{vertices[0].position, vertices[0].position};
    for (const Vertex& vertex : vertices)
        box.include(vertex.position);
    return box;
}

Vec3 MeshBuilder::areaVector(const Face& face) const {
    const Vec3 first = vertices[face.corners[0]].position;
    return cross(vertices[face.corners[1]].position - first, vertices[face.corners[2]].position - first);
}

std::shared_ptr<Mesh> MeshBuilder::build() const {
    auto mesh = std::make_shared<Mesh>();
    // Colours are stored only if some vertex isn't white; then all vertices get one, to keep the
    // lists equally long.
    const bool tinted =
        std::ranges::any_of(vertices, [](const Vertex& vertex) { return vertex.color != Color::white; });
    for (const Vertex& vertex : vertices) {
        mesh->editVertices().push_back(vertex.position);
        mesh->editNormals().push_back(vertex.normal);
        mesh->editUvs().push_back(vertex.uv);
        if (tinted)
            mesh->editColors().push_back(Color32::from(vertex.color));
    }

    std::vector<std::vector<int>> subMeshes;
    for (const auto& [corners, slot] : faces) {
        // Grows and never shrinks. Slots 0 and 2 alone give three sub-meshes with an empty one
        // between, so slot numbers still match the materials. A slot must not be negative.
        subMeshes.resize(std::max<std::size_t>(subMeshes.size(), slot + 1));
        subMeshes[slot].insert(subMeshes[slot].end(), corners.begin(), corners.end());
    }
    for (std::size_t slot = 0; slot < subMeshes.size(); ++slot)
        mesh->setTriangles(subMeshes[slot], static_cast<int>(slot));
    // Last, because tangents are worked out from the positions, normals, UVs and triangles set
    // above.
    mesh->recalculateTangents();
    return mesh;
}

} // namespace content
