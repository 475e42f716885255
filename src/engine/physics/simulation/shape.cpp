/*
 * Builds boxes, capsules, balls, hulls and triangle meshes, each pairing a Bullet shape for
 * contacts and overlaps with its own arithmetic for distances and casts. For convex shapes
 * nearestSurface is the base, and Shape::cast steps along the ray by its answers. The mesh lets
 * Bullet's tree pick triangles and tests them one by one. Bullet holds pointers into the vectors
 * of hulls and meshes, so these must not change without it being told.
 */
#include "engine/physics/simulation/shape.hpp"

#include "engine/core/function_ref.hpp"
#include "engine/physics/simulation/bullet_math.hpp"

#include <BulletCollision/CollisionShapes/btConvexPointCloudShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

namespace engine {
namespace {

constexpr float thinnest = 1e-3f;    // m
constexpr float hullMargin = 0.008f; // m. Bullet needs a skin round a hull to find shallow contacts quickly.

struct Triangle {
    Vec3 a, b, c;

    Vec3 normal() const {
        const Vec3 area = cross(b - a, c - a);
        // A triangle without area has no direction, and normalizing zero would give NaN.
        return area == Vec3(0) ? area : normalize(area);
    }
    /// From either side, without a sign.
    Surface seenFrom(Vec3 point) const {
        const Vec3 away = point - closestPointOnTriangle(point, a, b, c);
        const float gap = length(away);
        return {gap, gap > 1e-5f ? away / gap : normal()};
    }
};

/// Casts at anything convex: the plane at its nearest point can never be overshot, and on a face it is exact.
std::optional<ShapeHit> advance(const Ray& ray, float radius, float maxDistance,
                                FunctionRef<Surface(Vec3)> surfaceFrom) {
    // Each round takes the surface for the plane at its nearest point and moves to where the ball
    // would touch that. A ball of radius 0.5 at height 3 over a floor, going down at 45 degrees,
    // has a gap of 2.5 and an approach of 0.707, so it moves 3.54 and arrives in the next round.
    constexpr float arrived = 1e-4f; // m
    constexpr int maxRounds = 24;
    ShapeHit hit;
    for (int round = 0; round < maxRounds; ++round) {
        const Surface surface = surfaceFrom(ray.pointAt(hit.distance));
        const float gap = surface.distance - radius;
        if (round == 0 && gap < 0)
            return std::nullopt;
        // Round 0 cannot be a hit, as no normal is known yet. A ball that starts just touching
        // first takes a step of about 0, which sets it.
        if (round > 0 && gap < arrived)
            return hit;
        const float approach = -dot(surface.normal, ray.direction);
        // Moving level or away, it never meets a convex shape. The negated test also stops on NaN,
        // and the zero normal of an empty Surface ends here too.
        if (!(approach > 1e-6f))
            return std::nullopt;
        hit.distance += gap / approach;
        hit.normal = surface.normal;
        if (hit.distance > maxDistance)
            return std::nullopt;
    }
    return hit;
}

bool convexesOverlap(const btCollisionShape& a, const btCollisionShape& b, const btTransform& bInA) {
    btGjkEpaSolver2::sResults result;
    // Distance measures without margins: two hulls whose points are 0.01 m apart still overlap, as
    // their skins add up to 0.016. When the cores meet, only the status tells, and a failed search
    // counts as no overlap. The casts are unchecked, so both shapes must be convex.
    const bool coresApart =
        btGjkEpaSolver2::Distance(static_cast<const btConvexShape*>(&a), btTransform::getIdentity(),
                                  static_cast<const btConvexShape*>(&b), bInA, bInA.getOrigin(), result);
    return coresApart ? result.distance < a.getMargin() + b.getMargin() : result.status == result.Penetrating;
}

class BoxShape final : public Shape {
public:
    explicit BoxShape(Vec3 half) : half_(half), bullet_(toBullet(half)) {}

    const btCollisionShape& bullet() const override { return bullet_; }
    Bounds bounds() const override { return {-half_, half_}; }

    Surface nearestSurface(Vec3 point, float) const override {
        const Vec3 outside = point - glm::clamp(point, -half_, half_);
        if (const float gap = length(outside); gap > 0)
            return {gap, outside / gap};
        // Inside, no axis is above 0 and the greatest belongs to the nearest face. With half
        // extents of 1, the point (0.5, 0, -0.8) gives (-0.5, -1, -0.2), so it is 0.2 deep and the
        // normal is -z.
        const Vec3 past = abs(point) - half_;
        const int axis = past.x > past.y && past.x > past.z ? 0 : past.y > past.z ? 1 : 2;
        Surface surface{past[axis]};
        surface.normal[axis] = signOf(point[axis]);
        return surface;
    }

private:
    Vec3 half_;
    btBoxShape bullet_;
};

class CapsuleShape final : public Shape {
public:
    CapsuleShape(float radius, float halfLength) : radius_(radius), halfLength_(halfLength) {
        if (halfLength > 0)
            bullet_ = std::make_unique<btCapsuleShape>(radius, 2 * halfLength);
        else
            bullet_ = std::make_unique<btSphereShape>(radius);
    }

    const btCollisionShape& bullet() const override { return *bullet_; }
    Bounds bounds() const override { return Bounds{-Axis::up * halfLength_, Axis::up * halfLength_}.grown(radius_); }
    // A solid ball's variance is r * r / 5, which over (2 * r) squared is 1/20. Across a cylinder
    // r * r / 4 gives 1/16, used here for the whole capsule.
    float spread() const override { return halfLength_ > 0 ? 1 / 16.f : 1 / 20.f; }

    Surface nearestSurface(Vec3 point, float) const override {
        const Vec3 away = point - Axis::up * clamp(point.y, -halfLength_, halfLength_);
        const float fromCore = length(away);
        return {fromCore - radius_, fromCore > 0 ? away / fromCore : Axis::right};
    }

private:
    float radius_;
    float halfLength_;
    std::unique_ptr<btCollisionShape> bullet_;
};

class HullShape final : public Shape {
public:
    HullShape() { bullet_.setMargin(hullMargin); }

    void setPoints(std::span<const Vec3> points, Vec3 scale) {
        constexpr std::size_t mostPoints = 256;
        points_.clear();
        if (points.size() > mostPoints)
            keepOutermost(points, scale);
        else
            for (const Vec3 point : points)
                points_.push_back(toBullet(point * scale));
        // Bullet keeps this pointer and makes no copy, so it must be set again whenever points_ is
        // refilled. There must be at least one point, as the bounds start from the first.
        bullet_.setPoints(points_.data(), static_cast<int>(points_.size()));
        bounds_ = {fromBullet(points_.front()), fromBullet(points_.front())};
        for (const btVector3& point : points_)
            bounds_.include(fromBullet(point));
        faces_.clear();
    }

    const btCollisionShape& bullet() const override { return bullet_; }
    Bounds bounds() const override { return bounds_; }

    Surface nearestSurface(Vec3 point, float reach) const override {
        if (faces_.empty())
            findFaces();
        Surface highest{-infinity};
        for (const Face& face : faces_)
            if (const float height = face.heightOf(point); height > highest.distance)
                highest = {height, face.normal};
        if (faces_.empty())
            return {};
        // The height over a face's plane is never more than the distance to the hull. From
        // outside, the greatest height is thus a lower bound, which will do beyond `reach`; from
        // inside it is the exact depth. A flat hull has no inside: a point beside the sheet has
        // height 0 and may still be far off, so it goes on to the triangles.
        if (highest.distance >= reach || (highest.distance <= 0 && !flat_))
            return highest;

        Surface nearest;
        for (const Face& face : faces_) {
            if (const float height = face.heightOf(point); height < 0 || height >= nearest.distance)
                continue;
            if (const Surface surface = face.triangle.seenFrom(point); surface.distance < nearest.distance)
                nearest = surface;
        }
        // Straight above a face, its own normal is the more exact.
        return nearest.distance - highest.distance < 1e-5f ? highest : nearest;
    }

private:
    struct Face {
        Triangle triangle;
        Vec3 normal;
        float offset;

        float heightOf(Vec3 point) const { return dot(point, normal) - offset; }
    };

    /// Every support query walks all the points, so a dense mesh keeps only its extremes in a spread of directions.
    void keepOutermost(std::span<const Vec3> points, Vec3 scale) {
        const Vec3 size = glm::max(Bounds::around(points).size(), thinnest);
        for (int cell = 0; cell < 125; ++cell) {
            // Counts through a 5 by 5 by 5 grid, where cell 7 is (0, -1, -2). Only the outer layer
            // is used, so 98 directions leave at most 98 points. Dividing by the size fits the
            // spread to the mesh's proportions.
            const Vec3 offset(cell % 5 - 2, cell / 5 % 5 - 2, cell / 25 - 2);
            if (maxComponent(abs(offset)) < 2)
                continue;
            const Vec3 direction = offset / size;
            const Vec3 outermost =
                std::ranges::max(points, {}, [direction](Vec3 point) { return dot(point, direction); });
            if (std::ranges::find(points_, toBullet(outermost * scale)) == points_.end())
                points_.push_back(toBullet(outermost * scale));
        }
    }

    /// Left until a query needs them: a crashing car's hull changes every frame and is hardly ever asked.
    void findFaces() const {
        btConvexHullComputer hull;
        hull.compute(points_.front().m_floats, sizeof(btVector3), static_cast<int>(points_.size()), 0, 0);
        // Its own vertices are rounded to a grid.
        const auto corner = [&](int index) { return fromBullet(points_[hull.original_vertex_index[index]]); };
        for (int i = 0; i < hull.faces.size(); ++i) {
            const auto* first = &hull.edges[hull.faces[i]];
            // A face may have more than three corners and is cut into a fan round its first: 0, 1,
            // 2, 3 gives 0-1-2 and 0-2-3.
            const int apex = first->getSourceVertex();
            for (auto* edge = first->getNextEdgeOfFace(); edge->getTargetVertex() != apex;
                 edge = edge->getNextEdgeOfFace()) {
                const Triangle triangle{corner(apex), corner(edge->getSourceVertex()), corner(edge->getTargetVertex())};
                // Slivers are dropped, as rounding would spoil their normals. The offset comes
                // from the outermost of all points, not from a corner, so that no point stands
                // above the plane of a face.
                if (length(cross(triangle.b - triangle.a, triangle.c - triangle.a)) > 1e-6f)
                    faces_.push_back({triangle, triangle.normal(), support(triangle.normal())});
            }
        }
        flat_ = hull.faces.size() < 4;
    }

    float support(Vec3 direction) const {
        return dot(fromBullet(bullet_.localGetSupportingVertexWithoutMargin(toBullet(direction))), direction);
    }

    std::vector<btVector3> points_;
    btConvexPointCloudShape bullet_;
    Bounds bounds_;
    mutable std::vector<Face> faces_;
    mutable bool flat_ = false;
};

/// Hands Bullet's triangles to a lambda.
struct TriangleVisitor : btTriangleCallback {
    FunctionRef<void(int)> visit;

    explicit TriangleVisitor(FunctionRef<void(int)> visit) : visit(visit) {}
    void processTriangle(btVector3*, int, int index) override { visit(index); }
};

class TriangleShape final : public Shape {
public:
    TriangleShape(std::vector<Vec3> vertices, std::vector<int> indices)
        : vertices_(std::move(vertices)), indices_(std::move(indices)), bounds_(Bounds::around(vertices_)),
          array_(static_cast<int>(indices_.size() / 3), indices_.data(), 3 * sizeof(int),
                 static_cast<int>(vertices_.size()), &vertices_.front().x, sizeof(Vec3)),
          bullet_(&array_, true) {}

    const btCollisionShape& bullet() const override { return bullet_; }
    bool isConvex() const override { return false; }
    Bounds bounds() const override { return bounds_; }
    Vec3 triangleNormal(int index) const override { return triangle(index).normal(); }

    Surface nearestSurface(Vec3 point, float reach) const override {
        Surface nearest{reach};
        float facing = 0; // Of two triangles that share the nearest edge, the one faced more squarely tells the side.
        visit(Bounds{point, point}.grown(reach), [&](int index) {
            const Triangle candidate = triangle(index);
            const Vec3 normal = candidate.normal();
            // The distance to the plane is never more than that to the triangle, so this cheap
            // test loses no nearer one.
            if (std::abs(dot(point - candidate.a, normal)) > nearest.distance + 1e-5f)
                return;
            const Surface surface = candidate.seenFrom(point);
            const float cosine = dot(surface.normal, normal);
            // Distances within 0.01 mm count as equal, and then the squarer triangle wins. After
            // one with a cosine of 0.2, a neighbour with -0.9 is taken, and the point is behind
            // the mesh.
            const float margin = std::abs(cosine) > std::abs(facing) ? 1e-5f : -1e-5f;
            if (surface.distance < nearest.distance + margin) {
                nearest = surface;
                facing = cosine;
            }
        });
        if (nearest.normal == Vec3(0))
            return {};
        // The normal from seenFrom leads to the point from either side, so behind a face both
        // signs are turned.
        return facing < -1e-3f ? Surface{-nearest.distance, -nearest.normal} : nearest;
    }

    std::optional<ShapeHit> cast(const Ray& ray, float radius, float maxDistance) const override {
        // Distances are negative behind a face, hence the abs: a ball that reaches the mesh from
        // either side starts inside.
        if (radius > 0 && std::abs(nearestSurface(ray.origin, radius).distance) < radius)
            return std::nullopt;
        // Cuts a long or infinite cast off just past the mesh, since Bullet needs a finite end
        // point.
        maxDistance = std::min(maxDistance, distance(ray.origin, bounds_.center()) + length(bounds_.size()) + radius);
        std::optional<ShapeHit> nearest;
        const auto test = [&](int index) {
            const Triangle candidate = triangle(index);
            // Each hit shortens the reach for the triangles after it, so the last one kept is the
            // nearest, whatever order Bullet visits them in.
            const float reach = nearest ? nearest->distance : maxDistance;
            const auto hit = radius > 0
                                 ? advance(ray, radius, reach, [&](Vec3 point) { return candidate.seenFrom(point); })
                                 : pierce(ray, candidate, reach);
            if (hit)
                nearest = {hit->distance, hit->normal, index};
        };
        TriangleVisitor visitor(test);
        bullet_.performConvexcast(&visitor, toBullet(ray.origin), toBullet(ray.pointAt(maxDistance)),
                                  toBullet(Vec3(-radius)), toBullet(Vec3(radius)));
        return nearest;
    }

    bool overlaps(const Shape& convex, const Pose& pose) const override {
        const btTransform placed = toBullet(pose);
        const auto touches = [&](int index) {
            const Triangle candidate = triangle(index);
            btTriangleShape face(toBullet(candidate.a), toBullet(candidate.b), toBullet(candidate.c));
            face.setMargin(0);
            return convexesOverlap(face, convex.bullet(), placed);
        };
        // A trigger that rides over the ground is nearly always still on the same triangle.
        bool found = touches(lastOverlap_);
        // The remembered triangle is only a guess, so a miss falls back on searching the tree with
        // the convex shape's box in this frame.
        if (!found)
            visit(convex.bounds().transformed(pose.matrix()), [&](int index) {
                if (!found && touches(index)) {
                    found = true;
                    lastOverlap_ = index;
                }
            });
        return found;
    }

private:
    Triangle triangle(int index) const {
        const int* corners = &indices_[index * 3];
        return {vertices_[corners[0]], vertices_[corners[1]], vertices_[corners[2]]};
    }

    void visit(const Bounds& box, FunctionRef<void(int)> action) const {
        TriangleVisitor visitor(action);
        bullet_.processAllTriangles(&visitor, toBullet(box.min), toBullet(box.max));
    }

    static std::optional<ShapeHit> pierce(const Ray& ray, const Triangle& triangle, float maxDistance) {
        const Vec3 normal = triangle.normal();
        const float approach = -dot(normal, ray.direction);
        const float travel = dot(ray.origin - triangle.a, normal) / approach;
        // A ray hits only the front, whereas a ball's cast meets either side. A ray within the
        // plane divides 0 by 0, and the negated test rejects that NaN too.
        if (!(approach > 0 && travel >= 0 && travel <= maxDistance))
            return std::nullopt;
        constexpr float seamOverlap = 1e-4f; // So that rounding opens no crack between neighbours.
        // A point outside has a negative coordinate: -0.00005 still counts as on the triangle,
        // -0.001 does not.
        if (maxComponent(-barycentric(ray.pointAt(travel), triangle.a, triangle.b, triangle.c)) > seamOverlap)
            return std::nullopt;
        return ShapeHit{travel, normal};
    }

    // The order of these members matters: array_ points into both vectors and bullet_ is built on
    // array_, so the vectors must be constructed first and never resized afterwards.
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    Bounds bounds_;
    btTriangleIndexVertexArray array_;
    mutable btBvhTriangleMeshShape bullet_; // Its casts change nothing, but are not declared const.
    mutable int lastOverlap_ = 0;
};

} // namespace

// Fits convex shapes only: a plane could lead past a fold in a concave one, so the mesh overrides
// this and advances on one triangle at a time. The reach exceeds the radius by more than the
// arrival gap, so the last steps get exact distances.
std::optional<ShapeHit> Shape::cast(const Ray& ray, float radius, float maxDistance) const {
    // Beyond the radius a hull answers with the plane of a face, which serves the advance just as well.
    return advance(ray, radius, maxDistance, [&](Vec3 point) { return nearestSurface(point, radius + thinnest); });
}

bool Shape::overlaps(const Shape& convex, const Pose& pose) const {
    return convexesOverlap(bullet(), convex.bullet(), toBullet(pose));
}

std::unique_ptr<Shape> makeBoxShape(Vec3 halfExtents) {
    return std::make_unique<BoxShape>(glm::max(halfExtents, thinnest));
}

std::unique_ptr<Shape> makeCapsuleShape(float radius, float halfLength) {
    return std::make_unique<CapsuleShape>(std::max(radius, thinnest), halfLength);
}

void updateHullShape(std::unique_ptr<Shape>& shape, std::span<const Vec3> points, Vec3 scale) {
    // Null or another kind of shape is replaced, while a hull keeps its address and that of its
    // Bullet shape.
    if (!dynamic_cast<HullShape*>(shape.get()))
        shape = std::make_unique<HullShape>();
    static_cast<HullShape&>(*shape).setPoints(points, scale);
}

std::unique_ptr<Shape> makeTriangleShape(std::span<const Vec3> vertices, std::span<const int> indices, Vec3 scale) {
    std::vector<Vec3> scaled;
    for (const Vec3 vertex : vertices)
        scaled.push_back(vertex * scale);
    std::vector<int> wound(indices.begin(), indices.end());
    // A scale of (-1, 1, 1) has the product -1, so corners 0, 1, 2 become 1, 0, 2. Two mirrored
    // axes cancel out and need no swap.
    if (scale.x * scale.y * scale.z < 0) // A mirror turns the faces inside out.
        for (std::size_t i = 0; i + 2 < wound.size(); i += 3)
            std::swap(wound[i], wound[i + 1]);
    return std::make_unique<TriangleShape>(std::move(scaled), std::move(wound));
}

} // namespace engine
