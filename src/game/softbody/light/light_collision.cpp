/*
 * Finds where points touch the triangles of a flattened octree and pushes them out. A query first
 * walks down to the leaf that holds the point, then tests that leaf's triangles; the job over all
 * nodes, the single-point version and the hand-driven test component share these two steps. The
 * box job stands apart and only marks points, and the last two components just record collider ids
 * with the collision manager.
 */
#include "game/softbody/light/light_collision.hpp"

#include "engine/core/jobs.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "game/softbody/collision/collision_manager.hpp"

namespace game {

using namespace engine;

namespace {

// Caps the reach of both contact jobs: with a `radius` above 0.2, a node still meets nothing until
// it is within 0.2 m of the plane.
constexpr float planeLimit = 0.2f;     // Metres from a triangle's plane within which the jobs look for a contact.
constexpr float flatNormal = 1e-5f;    // A cross product shorter than this gives no normal.
constexpr float forcePerMetre = 50000; // N for each metre of depth and m/s of speed.
constexpr float depthFromSpeed = 3;    // m/s above which the depth counts.

bool strictlyInside(const octreeNodeNative& node, Vec3 point) {
    const Vec3 offset = point - node.pos;
    const float half = node.size / 2;
    return std::abs(offset.x) < half && std::abs(offset.y) < half && std::abs(offset.z) < half;
}

} // namespace

void findLeaf(const OctreeArrays& tree, Vec3 point, int& first, int& length) {
    if (tree.nodes.empty() || !strictlyInside(tree.nodes[0], point))
        return;
    // The children's insides do not overlap, so at most one of them holds the point.
    int index = 0;
    for (;;) {
        const octreeNodeNative& node = tree.nodes[index];
        if (node.numChildNodes == 0) {
            first = node.firstTrianglesIdsIndex;
            length = node.trianglesIdsLength;
            return;
        }
        int next = -1;
        for (int k = 0; k < node.numChildNodes && next < 0; ++k) {
            const int child = node.firstChildIndex + k;
            if (child >= 0 && child < std::ssize(tree.nodes) && strictlyInside(tree.nodes[child], point))
                next = child;
        }
        // The point lies on a face between children, for instance. The outputs stay untouched, so
        // a caller for whom no leaf means no triangles must set them to 0 beforehand.
        if (next < 0)
            return;
        index = next;
    }
}

std::optional<LightContact> triangleContact(const OctreeArrays& tree, Vec3 point, int first, int count, float limit) {
    // The order of the leaf's list decides: the first triangle that fits is returned, even if a
    // later one is nearer.
    for (int i = 0; i < count; ++i) {
        const int t = tree.trianglesIds[first + i];
        const Vec3 a = tree.worldVertices[tree.triangles[3 * t]];
        const Vec3 b = tree.worldVertices[tree.triangles[3 * t + 1]];
        const Vec3 c = tree.worldVertices[tree.triangles[3 * t + 2]];
        Vec3 normal = cross(b - a, c - a);
        const float area = length(normal);
        normal = area > flatNormal ? normal / area : Vec3();
        const float d = std::abs(dot(point - a, normal));
        if (d > limit)
            continue;
        const Vec3 q = point - normal * d;
        const Vec3 ec = c - a, eb = b - a, w = q - a;
        const float ebb = dot(eb, eb), ecc = dot(ec, ec), ebc = dot(eb, ec);
        // Equals the squared length of the edges' cross product, so zero means the corners lie on
        // one line and u and v have no solution.
        const float divisor = ebb * ecc - ebc * ebc;
        if (divisor == 0)
            continue;
        // Solves w = u * ec + v * eb. With a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and q =
        // (0.25, 0.5, 0), u is 0.5 and v is 0.25; their sum is below 1, so q lies inside.
        const float u = (ebb * dot(w, ec) - dot(w, eb) * ebc) / divisor;
        const float v = (ecc * dot(w, eb) - ebc * dot(w, ec)) / divisor;
        if (u >= 0 && v >= 0 && u + v < 1)
            return LightContact{q, normal};
    }
    return std::nullopt;
}

// ---- Jobs.

void testOcTreeCollision::Execute(int i) const {
    const Vec3 node = controlPoints[i];
    // Cleared before the early returns, so a node without contact exerts no force. `forceP` is not
    // cleared, so its place counts only where the force is not zero.
    forceDirs[i] = Vec3();
    resultControlPoints[i] = node;
    int first = 0, count = 0;
    findLeaf(tree, node, first, count);
    const std::optional<LightContact> contact = triangleContact(tree, node, first, count, planeLimit);
    if (!contact)
        return;
    const float dist = distance(node, contact->point);
    if (dist >= radius)
        return;
    resultControlPoints[i] = node + contact->normal * (radius - dist);
    // At 10 m/s, a node 0.15 m from the triangle with a radius of 0.2 gives 0.05 * 50000 * 10 =
    // 25000 N.
    const float depth = rigidVelMagnitude > depthFromSpeed ? radius - dist : 1;
    forceDirs[i] = contact->normal * (depth * forcePerMetre * rigidVelMagnitude);
    forceP[i] = contact->point;
}

void testOcTreeCollision::Schedule() const {
    // Each index writes only its own slots of the result spans, so the workers need no lock.
    parallelFor(std::ssize(controlPoints), batch, [this](int begin, int end) {
        for (int i = begin; i < end; ++i)
            Execute(i);
    });
}

void testOcTreeCollisionSingle::Execute() {
    resultControlPoint = controlPoint;
    int first = 0, count = 0;
    findLeaf(tree, controlPoint, first, count);
    const std::optional<LightContact> contact = triangleContact(tree, controlPoint, first, count, planeLimit);
    if (!contact)
        return;
    const Vec3 normal = contact->normal;
    const float dist = distance(controlPoint, contact->point);
    const bool facing = dot(normal, rigidVelNorm) < -0.5f || std::abs(dot(normal, rigidRight)) <= 0.7f;
    // A normal within about 63 degrees of the car's up (cosine above 0.45) belongs to a surface
    // that carries the car, and the point is not pushed off it.
    if (dist < radius && facing && !(dot(normal, rigidUp) > 0.45f))
        resultControlPoint = controlPoint - normal * (dist - radius);
}

void testOABBJob::Execute(int i) const {
    bool inside = false;
    const Vec3 point = controlPointsPos[i];
    for (std::size_t k = 0; k < std::min<std::size_t>({3, preBoxPos.size(), preBoxRot.size()}) && !inside; ++k) {
        // The conjugate of a unit quaternion is its inverse, so this puts the point in the box's
        // own axes, where comparing with the half edges is enough.
        const Vec3 local = conjugate(preBoxRot[k]) * (point - preBoxPos[k]);
        inside = std::abs(local.x) < halfSize.x && std::abs(local.y) < halfSize.y && std::abs(local.z) < halfSize.z;
    }
    resultPointsInPrebox[i] = inside;
}

// ---- Components.

void manualCollisionTest::onStart() {
    // These are spans into the holder's vectors, not copies: the holder must stay alive and its
    // arrays must not be resized while they are in use.
    if (octotreeTestCopy)
        tree_ = OctreeArrays::of(*octotreeTestCopy);
}

void manualCollisionTest::onPhysicsStep() {
    if (!s)
        return;
    // Once the point leaves the tree the old range stays, so the last leaf found goes on being
    // tested and drawn.
    findLeaf(tree_, s->position(), trianglesIdsFirst, trianglesIdsLength);
    const std::optional<LightContact> contact =
        triangleContact(tree_, s->position(), trianglesIdsFirst, trianglesIdsLength, radius);
    collided = contact.has_value();
    p = contact ? contact->point : Vec3();
    n = contact ? contact->normal : Vec3();
}

void manualCollisionTest::onLateUpdate() {
    constexpr float markRadius = 0.2f;
    if (!drawGizmos || !DebugDraw::isEnabled())
        return;
    for (int i = 0; i < trianglesIdsLength; ++i) {
        const int t = tree_.trianglesIds[trianglesIdsFirst + i];
        const Vec3 corners[3] = {tree_.worldVertices[tree_.triangles[3 * t]],
                                 tree_.worldVertices[tree_.triangles[3 * t + 1]],
                                 tree_.worldVertices[tree_.triangles[3 * t + 2]]};
        for (int k = 0; k < 3; ++k) {
            DebugDraw::wireSphere(corners[k], markRadius, Color::red);
            DebugDraw::line(corners[k], corners[(k + 1) % 3], Color::red);
        }
    }
}

void IAC::onStart() {
    // The id is recorded only if the manager exists by now; there is no later attempt.
    col = object().get<Collider>();
    if (col && CollisionManager::instance)
        CollisionManager::instance->IACIDs.push_back(col->instanceId());
}

void ISC::onStart() {
    col = object().get<Collider>();
    if (col && CollisionManager::instance)
        CollisionManager::instance->ISCIDs.push_back(col->instanceId());
}

} // namespace game
