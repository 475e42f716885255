#pragma once

#include "engine/core/object.hpp"
#include "engine/math/geometry.hpp"

#include <span>

namespace engine {

class Mesh;
class Rigidbody;
class Shape;
struct ColliderProxy;

/// How a surface rubs and bounces. Materials are shared, and the game tells grounds apart by which one they have.
struct PhysicsMaterial {
    /// Of two different rules, the later one holds.
    enum class Combine { Average, Minimum, Multiply, Maximum };

    std::string name;
    float friction = 0.6f;
    float bounciness = 0; ///< 0..1.
    Combine frictionCombine = Combine::Average;
    Combine bounceCombine = Combine::Average;
};

struct Contact {
    Vec3 point;
    Vec3 normal;          ///< Points into the collider that is told of the contact.
    float separation = 0; ///< Metres; below 0 when they overlap.
    bool ignored = false; ///< Set by a contact modifier, to leave it out of this step.
};

/// Two colliders touching, as one of them sees it.
struct Collision {
    Collider& own;
    Collider& other;
    Vec3 relativeVelocity;             ///< The other's minus its own, before the solve.
    Vec3 impulse;                      ///< N s that it received in this step.
    std::span<const Contact> contacts; ///< Empty on exit.
};

struct RayHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    int triangle = -1; ///< On a concave mesh collider.
    Vec2 uv;           ///< Likewise, if its mesh has UVs.
};

/// How a sphere lies in a collider.
struct Penetration {
    Vec3 normal;     ///< The way out for the sphere.
    float depth = 0; ///< How far it must go; more than its radius once its centre is inside.
    Vec3 point;      ///< On the collider's surface.
};

/// A shape that belongs to the nearest rigid body on or above its object. Without one it is part of the scenery, which
/// may still move or grow. Disabling or destroying a collider raises no exit hooks.
class Collider : public Component {
public:
    std::shared_ptr<const PhysicsMaterial> material; ///< Null for the default.
    /// Raised inside each step for every collider that this one touches, before the solve. Subscribers may change the
    /// contacts, and nothing else.
    Event<Collider& /*other*/, std::span<Contact>> modifyContacts;

    ~Collider() override;

    /// A trigger reports overlaps and stops nothing. One of the two must have a body, and not the same one.
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// Makes the next step raise `onTriggerEnter` again for everything that overlaps it.
    void forgetOverlaps();

    /// Null for scenery, and while the collider is not running.
    Rigidbody* body() const { return body_; }
    /// In the world.
    Bounds bounds() const;

    // These look at this collider alone, whatever its layer. One that is not running is never hit.
    std::optional<RayHit> raycast(const Ray& ray, float maxDistance = infinity) const;
    /// Allocates nothing. A concave mesh has no inside: the sphere must reach a triangle, from either side.
    std::optional<Penetration> penetration(Vec3 center, float radius) const;
    /// The point itself if it lies inside.
    Vec3 closestPoint(Vec3 point) const;

protected:
    Collider();

    /// The shape must be made again before its next use.
    void shapeChanged();
    /// The same, and the body's centre of mass and inertia follow.
    void extentChanged();

private:
    friend class CollisionWorld;
    friend class Rigidbody;
    friend class Simulation;

    /// Makes or updates the shape at the object's scale, and gives its place in the object's unscaled frame.
    virtual Pose buildShape(std::unique_ptr<Shape>& shape, Vec3 scale) const = 0;
    virtual Vec2 uvAt(int /*triangle*/, Vec3 /*point*/) const { return {}; }

    int priority() const override { return enginePriority; }
    void onEnable() override;
    void onDisable() override;
    void onParentChanged() override { bindToBody(); }
    void onLayerChanged() override { refilter(); }
    void onTransformChanged() noexcept override;

    /// Up to date with the transform.
    const ColliderProxy& proxy() const;
    void bindToBody();
    void refilter();

    std::unique_ptr<ColliderProxy> proxy_;
    Rigidbody* body_ = nullptr;
    bool trigger_ = false;
};

/// A collider of a simple form round a centre. All lengths are in the object's own space.
class PrimitiveCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center) { change(center_, center); }

protected:
    explicit PrimitiveCollider(Vec3 center) : center_(center) {}

    template <class T>
    void change(T& field, T value) {
        if (std::exchange(field, value) != value)
            extentChanged();
    }

private:
    Vec3 center_;
};

class BoxCollider final : public PrimitiveCollider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = {}) : PrimitiveCollider(center), size_(size) {}

    Vec3 size() const { return size_; }
    void setSize(Vec3 size) { change(size_, size); }

private:
    Pose buildShape(std::unique_ptr<Shape>& shape, Vec3 scale) const override;

    Vec3 size_;
};

/// Grows with the largest of the object's scales.
class SphereCollider final : public PrimitiveCollider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {}) : PrimitiveCollider(center), radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius) { change(radius_, radius); }

private:
    Pose buildShape(std::unique_ptr<Shape>& shape, Vec3 scale) const override;

    float radius_;
};

class CapsuleCollider final : public PrimitiveCollider {
public:
    /// `height` includes the caps; `axis` is 0, 1 or 2 for x, y or z.
    explicit CapsuleCollider(float radius = 0.5f, float height = 2, int axis = 1, Vec3 center = {})
        : PrimitiveCollider(center), radius_(radius), height_(height), axis_(clampInt(axis, 0, 2)) {}

    float radius() const { return radius_; }
    float height() const { return height_; }
    void setRadius(float radius) { change(radius_, radius); }
    void setHeight(float height) { change(height_, height); }

private:
    Pose buildShape(std::unique_ptr<Shape>& shape, Vec3 scale) const override;

    float radius_;
    float height_;
    int axis_;
};

/// A snapshot of a mesh: its triangles, or if convex the hull round its vertices. Two concave meshes never meet.
/// Taking a convex snapshot again is cheap, and leaves the body's centre of mass and inertia alone.
class MeshCollider final : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<Mesh> mesh = nullptr, bool convex = false);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    /// Takes a snapshot, also of the mesh that it has already.
    void setMesh(std::shared_ptr<Mesh> mesh);
    bool isConvex() const { return convex_; }
    /// A change takes a snapshot.
    void setConvex(bool convex);

private:
    Pose buildShape(std::unique_ptr<Shape>& shape, Vec3 scale) const override;
    Vec2 uvAt(int triangle, Vec3 point) const override;
    void takeSnapshot();

    std::shared_ptr<Mesh> mesh_;
    bool convex_;
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
