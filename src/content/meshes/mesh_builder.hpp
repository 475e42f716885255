#pragma once

#include "engine/core/function_ref.hpp"
#include "engine/math/color.hpp"
#include "engine/math/geometry.hpp"
#include "engine/math/rotation.hpp"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Mesh;
}

namespace content {

/// Geometry in the making. The functions of shapes.hpp start one; edits change all of it in place and chain:
///
///     MeshBuilder sign;
///     sign.add(cylinder(0.04f, 2).move({0, 1, 0}));
///     sign.add(roundedBox({0.8f, 0.5f, 0.04f}, 0.02f).turn({0, 20, 0}).move({0, 2, 0}).slot(1));
///     filter.setMesh(sign.build());
class MeshBuilder {
public:
    struct Vertex {
        engine::Vec3 position;
        engine::Vec3 normal;
        engine::Vec2 uv;
        engine::Color color = engine::Color::white;
    };
    /// Its front is where cross(b - a, c - a) points.
    struct Face {
        std::array<int, 3> corners{};
        int slot = 0; ///< The sub-mesh, and so the material, that it goes into.
    };

    std::vector<Vertex> vertices;
    std::vector<Face> faces;

    int addVertex(const Vertex& vertex);
    void addTriangle(int a, int b, int c, int slot = 0) { faces.push_back({{a, b, c}, slot}); }
    void addQuad(int a, int b, int c, int d, int slot = 0);
    /// A flat convex face with vertices of its own.
    MeshBuilder& addFacet(std::initializer_list<engine::Vec3> corners, int slot = 0);
    MeshBuilder& add(const MeshBuilder& other);

    /// Faces keep their fronts outside, also under a matrix that mirrors.
    MeshBuilder& transform(const engine::Mat4& matrix);
    MeshBuilder& move(engine::Vec3 offset) { return place({offset, {}}); }
    /// Euler degrees, about the origin.
    MeshBuilder& turn(engine::Vec3 degrees) { return place({{}, engine::fromEuler(degrees)}); }
    MeshBuilder& scale(engine::Vec3 factors) { return transform(engine::Pose{}.matrix(factors)); }
    MeshBuilder& place(const engine::Pose& pose) { return transform(pose.matrix()); }
    /// Moves each vertex to where `bend` says; the normals follow.
    MeshBuilder& warp(engine::FunctionRef<engine::Vec3(engine::Vec3)> bend);
    /// Adds its mirror image in the plane x = 0.
    MeshBuilder& addMirrorImage();
    /// Becomes `count` copies, spread evenly round `axis`.
    MeshBuilder& repeatAround(engine::Vec3 axis, int count);
    /// Halves edges until none is longer than `longestEdge`, so that it can be bent.
    MeshBuilder& subdivide(float longestEdge);
    /// Turns it inside out.
    MeshBuilder& flip();

    MeshBuilder& slot(int index);
    /// Multiplies the vertex colours.
    MeshBuilder& tint(engine::Color color);

    /// New normals: smooth between faces that meet at less than `creaseDegrees`, sharp elsewhere; 0 gives facets.
    /// Faces without area are dropped.
    MeshBuilder& smooth(float creaseDegrees = 40);

    /// UVs in metres, projected along whichever axis each normal is nearest to.
    MeshBuilder& projectUvs();
    MeshBuilder& scaleUvs(engine::Vec2 factors);
    /// Stretches the UVs to fill `area` exactly.
    MeshBuilder& fitUvs(const engine::Rect& area = {{0, 0}, {1, 1}});

    engine::Bounds bounds() const;
    /// Twice the face's area, along its normal.
    engine::Vec3 areaVector(const Face& face) const;
    /// With tangents, and one sub-mesh for each slot up to the highest in use.
    std::shared_ptr<engine::Mesh> build() const;
};

} // namespace content
