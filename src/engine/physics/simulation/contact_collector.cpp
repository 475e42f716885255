/*
 * Corrects and completes the contacts that Bullet finds for a pair, where a is convex. As points
 * come in, contacts with a mesh that catch on the seams between triangles get the normal of the
 * triangle. Afterwards, complete adds the corners on which a flat side rests, so that it need not
 * gather them over several steps. For a hull on the face of a box, collideWithFace does the whole
 * job without the general algorithm.
 */
#include "engine/physics/simulation/contact_collector.hpp"

#include "engine/physics/simulation/bullet_math.hpp"

namespace engine {
namespace {

constexpr float sameFaceCosine = 0.7f;
constexpr float probeLength = 0.05f; // m
constexpr float cornerLean = 0.08f;  // Radians by which a side may be tilted and still show all its corners.

/// In the world.
Vec3 furthestPoint(const ColliderProxy& convex, Vec3 direction) {
    const auto& shape = static_cast<const btConvexShape&>(convex.shape->bullet());
    return convex.pose.toWorld(
        fromBullet(shape.localGetSupportingVertex(toBullet(conjugate(convex.pose.rotation) * direction))));
}

bool needsCorners(const ColliderProxy& a, const ColliderProxy& b) {
    const int first = a.shape->bullet().getShapeType(), second = b.shape->bullet().getShapeType();
    // A body's hull may be bent every frame, and finding its faces again is dear.
    if (second == CONVEX_POINT_CLOUD_SHAPE_PROXYTYPE && b.collider.body())
        return false;
    // Two boxes are left out, as Bullet's own box algorithm already finds several points.
    return first == CONVEX_POINT_CLOUD_SHAPE_PROXYTYPE || (first == BOX_SHAPE_PROXYTYPE && second != first);
}

} // namespace

bool ContactCollector::isExposed(Vec3 point, Vec3 direction) const {
    // Steps 0.05 m off the surface and looks for anything nearer than that. On a flat floor, a
    // normal that leans 60 degrees ends only 0.025 m up, so it comes from a seam and not from a
    // real edge.
    const Surface nearest = b_.shape->nearestSurface(b_.pose.toLocal(point + direction * probeLength), probeLength);
    return std::abs(nearest.distance) > 0.95f * probeLength;
}

void ContactCollector::addContactPoint(const btVector3& normalOnB, const btVector3& pointOnB, btScalar separation) {
    if (separation > gContactBreakingThreshold)
        return;
    Vec3 normal = fromBullet(normalOnB);
    if (!b_.shape->isConvex()) {
        const Vec3 point = fromBullet(pointOnB), face = b_.pose.rotation * b_.shape->triangleNormal(m_index1);
        const bool inFront = dot(a_.bounds.center() - point, face) > 0;
        const float cosine = dot(normal, face);
        // The centre is in front but the normal points out of the back: a has sunk in so far that
        // it would be pushed through.
        const bool throughBack = inFront && cosine < -sameFaceCosine;
        if (cosine > sameFaceCosine || throughBack || !isExposed(point, normal)) {
            // From behind, a seam has no useful normal, so the contact is left out.
            if (!inFront && cosine <= sameFaceCosine)
                return;
            normal = face;
            // The old depth was measured along another normal. The shallower value wins: -0.03
            // found and -0.01 along the face give -0.01, which avoids a jolt.
            separation = std::max(separation, dot(furthestPoint(a_, -face) - point, face));
        }
    }
    btManifoldResult::addContactPoint(toBullet(normal), pointOnB, separation);
}

bool ContactCollector::collideWithFace(btPersistentManifold& manifold) {
    if (b_.shape->bullet().getShapeType() != BOX_SHAPE_PROXYTYPE || !needsCorners(a_, b_))
        return false;
    const Bounds hull = a_.shape->bounds().transformed((b_.pose.inverse() * a_.pose).matrix());
    const Vec3 face = b_.shape->nearestSurface(hull.center(), infinity).normal;
    const Bounds box = b_.shape->bounds();
    // With a box of half size 5 and a hull of half size 0.5, a centre at 4 gives -0.5, which fits,
    // and one at 4.8 gives 0.3, which hangs over the edge and needs the general algorithm. The
    // axis of the face itself does not count.
    const Vec3 overhang = abs(hull.center()) + hull.extents() - box.extents();
    for (int axis = 0; axis < 3; ++axis)
        if (overhang[axis] > 0 && std::abs(face[axis]) < 1)
            return false;

    const Vec3 normal = b_.pose.rotation * face, ground = b_.pose.toWorld(face * box.extents());
    setPersistentManifold(&manifold);
    refreshContactPoints();
    const Vec3 lowest = furthestPoint(a_, -normal);
    const float height = dot(lowest - ground, normal);
    btManifoldResult::addContactPoint(toBullet(normal), toBullet(lowest - normal * height), height);
    addCorners(normal, ground);
    return true;
}

void ContactCollector::complete(btPersistentManifold& manifold) {
    if (manifold.getNumContacts() == 0 || !needsCorners(a_, b_))
        return;
    // A copy, because adding corners may overwrite the manifold's entry.
    const btManifoldPoint deepest = std::ranges::min(std::span(&manifold.getContactPoint(0), manifold.getNumContacts()),
                                                     {}, &btManifoldPoint::getDistance);
    setPersistentManifold(&manifold);
    addCorners(fromBullet(deepest.m_normalWorldOnB), fromBullet(deepest.getPositionWorldOnB()));
}

void ContactCollector::addCorners(Vec3 normal, Vec3 ground) {
    // Worked out in a's own frame, so that the four directions turn with it.
    const Vec3 across = a_.pose.rotation * perpendicularTo(conjugate(a_.pose.rotation) * normal);
    const Vec3 along = cross(normal, across);
    for (const Vec3 outwards : {across + along, -across - along, across - along, along - across}) {
        // Looks almost straight down with a slight lean. On a flat side each lean finds another
        // corner; on a steeply tilted one they may all find the same.
        const Vec3 corner = furthestPoint(a_, outwards * cornerLean - normal);
        // A corner that is 0.03 m below the ground is searched from within 0.08 m, so sunken
        // corners still find the surface.
        const float reach = probeLength + std::max(0.f, dot(ground - corner, normal));
        const Surface surface = b_.shape->nearestSurface(b_.pose.toLocal(corner), reach);
        const Vec3 up = b_.pose.rotation * surface.normal;
        if (dot(up, normal) > sameFaceCosine)
            btManifoldResult::addContactPoint(toBullet(up), toBullet(corner - up * surface.distance), surface.distance);
    }
}

} // namespace engine
