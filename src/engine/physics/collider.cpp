/*
 * Keeps each collider's proxy in the collision world in step with its object, and answers queries
 * against that proxy. Changes only mark it stale; `proxy()` refreshes it when a query needs it.
 * Enabling binds the collider to the nearest running rigid body, and disabling takes it out of the
 * world and unbinds it. The subclasses turn their sizes and the object's scale into a shape in
 * `buildShape`; a mesh collider does so from the copy made by `takeSnapshot`, not from the live
 * mesh.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/simulation/simulation.hpp"
#include "engine/render/mesh.hpp"

namespace engine {
namespace {

CollisionWorld& world() {
    return engineSystem<Simulation>().collisions();
}

} // namespace

Collider::Collider() : proxy_(std::make_unique<ColliderProxy>(*this)) {}

// Defined here because `unique_ptr` needs the complete `ColliderProxy` to delete it, and the
// header only declares that type.
Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
    if (std::exchange(trigger_, trigger) == trigger)
        return;
    if (body_)
        body_->distribution_.reset();
    forgetOverlaps();
}

void Collider::forgetOverlaps() {
    if (!isRunning())
        return;
    world().dropPairs(*proxy_);
    refilter();
}

const ColliderProxy& Collider::proxy() const {
    if (proxy_->stale || !isRunning())
        world().refresh(*proxy_);
    return *proxy_;
}

Bounds Collider::bounds() const {
    return proxy().bounds;
}

std::optional<RayHit> Collider::raycast(const Ray& ray, float maxDistance) const {
    return isRunning() ? CollisionWorld::cast(proxy(), {ray.origin, normalized(ray.direction)}, 0, maxDistance)
                       : std::nullopt;
}

std::optional<Penetration> Collider::penetration(Vec3 center, float radius) const {
    if (!isRunning())
        return std::nullopt;
    const ColliderProxy& current = proxy();
    if (!current.shape || !current.bounds.grown(radius).contains(center))
        return std::nullopt;
    const Vec3 local = current.pose.toLocal(center);
    const Surface surface = current.shape->nearestSurface(local, radius);
    if (surface.distance >= radius)
        return std::nullopt;
    const Vec3 normal = current.pose.rotation * surface.normal;
    // With radius 0.5, a surface 0.2 away gives a depth of 0.3. A centre 0.1 inside has distance
    // -0.1, so the depth is 0.6 and the point lies 0.1 along the normal.
    return Penetration{normal, radius - surface.distance, center - normal * surface.distance};
}

Vec3 Collider::closestPoint(Vec3 point) const {
    const ColliderProxy& current = proxy();
    if (!current.shape)
        return point;
    // The distance to the centre of the box plus its whole diagonal reaches past its farthest
    // corner, so the search range covers the entire shape.
    const float reach = distance(point, current.bounds.center()) + length(current.bounds.size());
    const Surface surface = current.shape->nearestSurface(current.pose.toLocal(point), reach);
    // Zero or below means inside only for a convex shape; for a concave one the nearest surface
    // point is still wanted.
    if (surface.distance == infinity || (surface.distance <= 0 && current.shape->isConvex()))
        return point;
    return point - current.pose.rotation * surface.normal * surface.distance;
}

void Collider::shapeChanged() {
    // Set even while not running, so that a change made then stays on record.
    proxy_->shapeStale = true;
    if (isRunning())
        world().markStale(*proxy_);
}

void Collider::extentChanged() {
    shapeChanged();
    if (body_)
        body_->distribution_.reset();
}

void Collider::onEnable() {
    watchTransform();
    bindToBody();
    world().markStale(*proxy_);
}

void Collider::onDisable() {
    world().remove(*proxy_);
    bindToBody();
}

void Collider::onTransformChanged() noexcept {
    world().markStale(*proxy_);
}

void Collider::bindToBody() {
    Rigidbody* nearest = nullptr;
    // The search starts at the collider's own object and passes over bodies that are not running.
    // While the collider itself is not running it finds none, which is how `onDisable` unbinds
    // through this same method.
    for (Object* above = &object(); isRunning() && above && !nearest; above = above->parent())
        if (Rigidbody* body = above->get<Rigidbody>(); body && body->isRunning())
            nearest = body;
    if (nearest == body_)
        return;

    if (body_)
        std::erase(body_->colliders_, this);
    if (nearest)
        nearest->colliders_.push_back(this);
    // `exchange` stores the new body and yields the old one, so both are handled: one lost a
    // collider and the other gained one. Either may be null.
    for (Rigidbody* body : {std::exchange(body_, nearest), nearest})
        if (body) {
            body->distribution_.reset();
            body->wakeUp();
        }
    refilter();
}

void Collider::refilter() {
    if (isRunning())
        world().refilter(*proxy_);
}

Pose BoxCollider::buildShape(std::unique_ptr<Shape>& shape, Vec3 scale) const {
    shape = makeBoxShape(abs(size_ * scale) * 0.5f);
    return {center() * scale};
}

Pose SphereCollider::buildShape(std::unique_ptr<Shape>& shape, Vec3 scale) const {
    shape = makeCapsuleShape(radius_ * maxComponent(abs(scale)), 0);
    return {center() * scale};
}

Pose CapsuleCollider::buildShape(std::unique_ptr<Shape>& shape, Vec3 scale) const {
    const Vec3 size = abs(scale);
    const float radius = radius_ * std::max(size[(axis_ + 1) % 3], size[(axis_ + 2) % 3]);
    // Half the length between the cap centres: radius 0.5 and height 2 at scale 1 give 0.5. A
    // height below twice the radius gives 0, a sphere.
    shape = makeCapsuleShape(radius, std::max(0.f, height_ * size[axis_] / 2 - radius));
    return {center() * scale, rotationBetween(Axis::up, Mat3(1)[axis_])};
}

MeshCollider::MeshCollider(std::shared_ptr<Mesh> mesh, bool convex) : mesh_(std::move(mesh)), convex_(convex) {
    takeSnapshot();
}

void MeshCollider::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    takeSnapshot();
}

void MeshCollider::setConvex(bool convex) {
    if (std::exchange(convex_, convex) != convex)
        takeSnapshot();
}

void MeshCollider::takeSnapshot() {
    const bool wasEmpty = vertices_.empty();
    vertices_.clear();
    indices_.clear();
    // A single vertex that is not finite leaves the whole snapshot empty.
    if (mesh_ && mesh_->isValid() && std::ranges::all_of(mesh_->vertices(), isFinite)) {
        vertices_.assign(mesh_->vertices().begin(), mesh_->vertices().end());
        if (!convex_)
            indices_.assign(mesh_->triangles().begin(), mesh_->triangles().end());
    }
    // Replacing existing geometry leaves the body's mass distribution alone; only a snapshot that
    // follows an empty one resets it.
    if (wasEmpty)
        extentChanged();
    else
        shapeChanged();
}

Pose MeshCollider::buildShape(std::unique_ptr<Shape>& shape, Vec3 scale) const {
    // The hull is updated in place, while triangles are built anew. An empty snapshot gives a null
    // shape, which the queries test for.
    if (convex_ && !vertices_.empty())
        updateHullShape(shape, vertices_, scale);
    else
        shape = indices_.empty() ? nullptr : makeTriangleShape(vertices_, indices_, scale);
    return {};
}

Vec2 MeshCollider::uvAt(int triangle, Vec3 point) const {
    // UVs come from the live mesh but vertices from the snapshot, so differing counts mean that
    // they cannot be matched. `triangle` must index the snapshot's triangles, which a convex
    // collider does not keep.
    if (mesh_->uvs().size() != vertices_.size())
        return {};
    const int a = indices_[triangle * 3], b = indices_[triangle * 3 + 1], c = indices_[triangle * 3 + 2];
    const Vec3 weights = barycentric(transform().pointToLocal(point), vertices_[a], vertices_[b], vertices_[c]);
    return mesh_->uvs()[a] * weights.x + mesh_->uvs()[b] * weights.y + mesh_->uvs()[c] * weights.z;
}

} // namespace engine
