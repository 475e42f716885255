/*
 * Bends a mesh after a set of control points and moves those points when the net between them
 * meets boxes. The net is built beforehand by buildNodes; onStart then records the rest shape and
 * the vertex weights on which the per-frame work depends. In a frame, onUpdate copies the points'
 * places and starts a job that fills resultVerts, and onLateUpdate waits for it, hands the result
 * to the mesh and colliders, and then runs bulging and contacts. Points moved by those last steps
 * therefore show in the mesh one frame later. The remaining public operations share the same
 * points, normals and elastic, and nothing here calls them.
 */
#include "game/damage/deformers/deform.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/effects/debug_draw.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

#include <cmath>

namespace game {

using namespace engine;

namespace {

// Compared with a squared length, so the real tolerance is 0.00001 m, a hundredth of a millimetre.
constexpr float sameSpot = 1e-10f;    // Squared metres within which two points are one.
constexpr float weightEase = 0.001f;  // Metres added to each distance, so that a point on a vertex pulls finitely.
constexpr float shortestLine = 1e-5f; // Metres.
constexpr float elasticFloor = 0.5f;  // Below this share of `velControl`, contacts move no point.
constexpr float settleFactor = 0.9f;  // What is left of the speed when the body stops rising or falling.
constexpr float lightestMass = 0.05f; // The share of mass left at the farthest point.
constexpr int rotationPasses = 50;
constexpr float rotationDone = 1e-9f; // rad.

bool samePoint(Vec3 a, Vec3 b) {
    return lengthSquared(a - b) < sameSpot;
}

/// A move of nothing is skipped: going through the world and back would shift the point by a rounding error, and a
/// point that shifts makes the mesh and its collider be made again.
void nudge(Transform& point, Vec3 offset) {
    if (offset != Vec3())
        point.translate(offset);
}

} // namespace

// The job reads and writes this object's vectors through its captured pointer, so it has to end
// before they are destroyed.
Deform::~Deform() {
    jobDisplace.finish();
}

// ---- Building the net.

void Deform::buildVars() {
    connections.assign(controlPoints.size(), {});
    points.clear();
    triangles.clear();
}

// Joins the control points along the edges of their triangulation. It may be run again: the old
// nodes are emptied first, because everything below appends to their lists.
void Deform::buildNodes() {
    for (morvikNode& node : connections)
        node = {};
    connections.resize(controlPoints.size());
    if (!filter)
        filter = object().get<MeshFilter>();
    mesh = mCollider ? mCollider->mesh() : filter ? filter->mesh() : nullptr;
    points.clear();
    for (const Ref<Transform>& point : controlPoints)
        points.push_back(point->position());
    triangles = GetDelaunayTriangles(points);

    // The triangulation gives back positions, not indices, so each corner is looked up among the
    // points again. Of two points on one spot the lower index wins; -1 means no match, and connect
    // skips it.
    const auto indexOf = [&](Vec3 corner) {
        for (int i = 0; i < std::ssize(points); ++i)
            if (samePoint(points[i], corner))
                return i;
        return -1;
    };
    // Enters the join under its first point only. A face 0, 1, 2 lists 1 under 0, 2 under 1 and 0
    // under 2; point 1 lists 0 only if another face runs that edge the other way.
    const auto connect = [&](int from, int to) {
        if (from < 0 || to < 0 || from == to)
            return;
        morvikNode& node = connections[from];
        // Neighbouring faces share edges, so a join that is already listed must not be entered
        // twice, or its crowding and its contacts would count double.
        const auto listed = [&](Vec3 p) { return samePoint(p, points[to]) || samePoint(p, points[from]); };
        if (std::ranges::any_of(node.pointsConnect, listed))
            return;
        node.pointsConnect.push_back(points[to]);
        node.pointsConnectId.push_back(to);
    };
    for (const Facetra::Triangle& triangle : triangles) {
        const int a = indexOf(triangle.p[0]), b = indexOf(triangle.p[1]), c = indexOf(triangle.p[2]);
        connect(a, b);
        connect(b, c);
        connect(c, a);
    }

    // Drops long joins and records the rest state of those that stay. With axisMinDist at 1, a
    // join of 1 m goes and one of 0.99 m stays. The lists of a node run in parallel, so entry k
    // must mean the same neighbour in all of them.
    for (int i = 0; i < std::ssize(connections); ++i) {
        morvikNode& node = connections[i];
        std::vector<Vec3> keptPoints;
        std::vector<int> keptIds;
        for (int k = 0; k < std::ssize(node.pointsConnectId); ++k) {
            const int other = node.pointsConnectId[k];
            if (distance(controlPoints[i]->position(), controlPoints[other]->position()) >= axisMinDist)
                continue;
            keptPoints.push_back(node.pointsConnect[k]);
            keptIds.push_back(other);
            // Rest places and lengths are kept in local space, so that driving or turning the body
            // does not look like crowding.
            node.pointsOriginalLocal.push_back(controlPoints[other]->localPosition());
            node.distPointInitial.push_back(
                distance(controlPoints[other]->localPosition(), controlPoints[i]->localPosition()));
            node.distPoints.push_back(0);
        }
        node.pointsConnect = std::move(keptPoints);
        node.pointsConnectId = std::move(keptIds);
        // checkOffsetPoints writes into this list by index, so it needs its full length now.
        node.offsetPoints.assign(node.pointsConnectId.size(), Vec3());
    }
}

// ---- Running.

void Deform::onStart() {
    if (com && rigid)
        rigid->setCenterOfMass(com->localPosition());
    // Replaces any mode set before the start.
    mode = ForceType::Acceleration;

    // The places the points have now become the rest pose from which bending is measured, so they
    // must stand undented here. Their number has to stay the same afterwards, because the tables
    // below are sized by it.
    const int count = std::ssize(controlPoints);
    controlPointsOriginal.clear();
    for (int i = 0; i < count; ++i) {
        controlPointsOriginal.push_back(controlPoints[i]->localPosition());
        controlPoints[i]->object().name = "p" + std::to_string(i);
    }
    currentControlPoints = controlPointsOriginal;

    if (!filter)
        filter = object().get<MeshFilter>();
    // The collider's mesh takes precedence over the filter's. With neither, the vertex lists stay
    // empty and onUpdate does nothing, while bulging and contacts still run.
    mesh = mCollider ? mCollider->mesh() : filter ? filter->ownMesh() : nullptr;
    originalVertices = mesh ? mesh->vertices() : std::vector<Vec3>{};
    resultVerts = originalVertices;
    computeVerts.resize(originalVertices.size());

    // A square table, row by row: with 3 points, the step from point 1 to point 2 is entry 1 * 3 +
    // 2 = 5. The cast makes the product a std::size_t before it can overflow an int.
    restingIntraControlPointDisplacements.resize(std::size_t(count) * count);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < count; ++k)
            restingIntraControlPointDisplacements[i * count + k] = restOf(k) - restOf(i);
    controlPointRotations.assign(count, Quat());
    // Indexed per box and point by the contacts, so it must be whole before the first of them.
    boxLatestNormal.assign(boxCol.size(), std::vector<Vec3>(count));
    // Needs both the rest points and the original vertices, so it comes after they are filled. The
    // flag below is set last, since the frame methods take it to mean that all tables are ready.
    calculateVertexWeights();
    started_ = true;
}

// Gives each vertex a share of every point's movement. With weight 5, points 0.1 m and 0.2 m away
// pull as 1 / 0.101^5 and 1 / 0.201^5, about 31 to 1, which becomes shares of 0.97 and 0.03. As
// the shares add up to 1, moving all points by one offset moves the vertex by that same offset.
void Deform::calculateVertexWeights() {
    const int count = std::ssize(controlPointsOriginal);
    vertexControlWeights.assign(originalVertices.size() * count, 0);
    for (int v = 0; v < std::ssize(originalVertices); ++v) {
        float* weights = &vertexControlWeights[std::size_t(v) * count];
        float sum = 0;
        for (int j = 0; j < count; ++j) {
            weights[j] = 1 / std::pow(distance(originalVertices[v], restOf(j)) + weightEase, weight);
            sum += weights[j];
        }
        // A sum of 0 is left undivided; the weights then stay 0 and the vertex keeps its place,
        // where a division would give NaN.
        for (int j = 0; j < count && sum > 0; ++j)
            weights[j] /= sum;
    }
    lastWeight = weight;
}

void Deform::onUpdate() {
    if (!started_ || !mesh)
        return;
    // The first pass after the start always bends, even if no point has moved.
    bool moved = weight != lastWeight || !bentOnce_;
    if (weight != lastWeight)
        calculateVertexWeights();
    // Runs through all points without stopping at the first that moved, since the job reads these
    // copies and not the transforms. The job of the frame before was finished in onLateUpdate, so
    // the copies are free to be overwritten.
    for (int i = 0; i < std::ssize(controlPoints); ++i) {
        const Vec3 place = controlPoints[i]->localPosition();
        moved |= place != currentControlPoints[i];
        currentControlPoints[i] = place;
    }
    // The same points give the same mesh, and taking the collider's snapshot again is the dearest part of a frame.
    if (!moved)
        return;
    bentOnce_ = true;
    jobDisplace.start();
}

// Bends the vertices from begin up to but not including end. Workers get separate ranges and write
// only their own entries, so no lock is needed. The sum starts from the original vertex, not the
// last result: dents do not pile up, and points put back at rest give the old shape again.
void Deform::displace(int begin, int end) {
    const int count = std::ssize(currentControlPoints);
    for (int i = begin; i < end; ++i) {
        const Vec3 v = originalVertices[i];
        const float* weights = &vertexControlWeights[std::size_t(i) * count];
        Vec3 sum{};
        for (int j = 0; j < count; ++j) {
            if (weights[j] == 0)
                continue;
            // The vertex is taken relative to the rest point directly, so the mesh and the points
            // must share one space. A point with share 0.75 that moves 0.04 m carries the vertex
            // 0.03 m. With an identity rotation the second part cancels out.
            const Vec3 offset = v - controlPointsOriginal[j];
            sum += weights[j] * ((currentControlPoints[j] - controlPointsOriginal[j]) +
                                 (controlPointRotations[j] * offset - offset));
        }
        resultVerts[i] = v + sum;
    }
}

// The job is finished first, so the mesh gets the places that onUpdate copied, before the steps
// below move the points again.
void Deform::onLateUpdate() {
    if (!started_)
        return;
    finishDisplacement();
    checkOffsetPoints();
    checkCapsuleLightCollisions();
    settleVertically();
    if (drawGizmos && engine::DebugDraw::isEnabled())
        drawNet();
}

void Deform::finishDisplacement() {
    if (!jobDisplace.isPending())
        return;
    jobDisplace.finish();
    computeVerts = resultVerts;
    // Vertices and normals come before the colliders, which must be handed the mesh in its new
    // shape.
    mesh->setVertices(computeVerts);
    mesh->recalculateNormals();
    if (mCollider)
        mCollider->setMesh(mesh);
    if (mColliderSet)
        mColliderSet->setMesh(mesh);
}

/// A point whose neighbours have come closer than they were at rest is pushed out along its forward direction, by the
/// growth of the most it has ever been crowded.
void Deform::checkOffsetPoints() {
    for (int i = 0; i < std::ssize(connections) && i < std::ssize(controlPoints); ++i) {
        morvikNode& node = connections[i];
        Transform& point = *controlPoints[i];
        float sum = 0;
        for (int k = 0; k < std::ssize(node.pointsConnectId); ++k) {
            const Transform& other = *controlPoints.at(node.pointsConnectId[k]);
            node.offsetPoints[k] = node.pointsOriginalLocal[k] - other.localPosition();
            const float rest = node.distPointInitial[k];
            // A join with no rest length counts as uncrowded, which also avoids a division by 0.
            const float share = rest > 0 ? distance(point.localPosition(), other.localPosition()) / rest : 1;
            // A stretched join gives 0 through the clamp. One that shrank from 0.5 m to 0.4 m
            // gives 0.2, and with maxAddY at 0.2 adds 0.04 m to the bulge.
            node.distPoints[k] = 1 - clamp(share, 0.f, 1.f);
            sum += node.distPoints[k] * maxAddY;
        }
        const float bulge = std::max(std::min(sum, maxAddY), 0.f);
        // addY keeps the highest bulge so far, and only the excess moves the point: from 0.04 to
        // 0.10 it moves 0.06 m. Without this a crowded point would creep outwards every frame.
        if (bulge <= node.addY)
            continue;
        const float step = bulge - node.addY;
        node.addY = bulge;
        point.setLocalPosition(point.localPosition() + point.forward() * step);
    }
}

// Treats each join as a capsule of radius nodeSphereRadius and tests it against the boxes. It also
// sets elastic, which the sphere, box and mesh operations below use as it stands.
void Deform::checkCapsuleLightCollisions() {
    const float speed = rigid ? rigid->speed() : 0;
    // With velControl at 50, a speed of 30 m/s gives 0.6, 60 is capped at 1, and 20 gives 0.4,
    // which falls below the floor and becomes 0. Without a rigid body the speed counts as 0.
    elastic = velControl > 0 ? speed / velControl : 1;
    if (elastic > 1)
        elastic = 1;
    if (elastic < elasticFloor)
        elastic = 0;

    for (int i = 0; i < std::ssize(boxCol); ++i) {
        const BoxCollider* box = boxCol[i].get();
        if (!box)
            continue;
        const Vec3 centre = box->transform().pointToWorld(box->center());
        for (int j = 0; j < std::ssize(connections) && j < std::ssize(controlPoints); ++j) {
            const morvikNode& node = connections[j];
            for (const int connected : node.pointsConnectId) {
                Transform& a = *controlPoints[j];
                Transform& b = *controlPoints.at(connected);
                // Going from line to box and back twice approximates the closest pair of points:
                // q3 on the join, q4 on the box.
                const Vec3 q1 = GetClosestPointOnFiniteLine(centre, a.position(), b.position());
                const Vec3 q2 = box->closestPoint(q1);
                const Vec3 q3 = GetClosestPointOnFiniteLine(q2, a.position(), b.position());
                const Vec3 q4 = box->closestPoint(q3);
                const float g = distance(q4, q3);
                // Negative while the two overlap: a gap of 0.02 m with a radius of 0.05 m gives
                // -0.03. That is why the moves below carry a minus sign and still go along the
                // normal, out of the box.
                const float over = g - nodeSphereRadius;
                // One slot per box and point, shared by all joins listed under that point; the
                // last join to write it wins.
                Vec3& latest = boxLatestNormal.at(i).at(j);
                const bool inside = PointInOABB(q3, *box);

                if (useCloserPT) {
                    Transform& nearer = distance(q3, a.position()) < distance(q3, b.position()) ? a : b;
                    // From inside, the difference of the two points cannot serve as a way out, so
                    // the normal stored while outside is used. It starts at zero, so a join that
                    // was never outside is not moved.
                    if (inside) {
                        if (moveTr)
                            transform().translate(-latest * over);
                        if (testCL)
                            nudge(nearer, -elastic * latest * over);
                        continue;
                    }
                    latest = normalized(q3 - q4);
                    if (g >= nodeSphereRadius)
                        continue;
                    // Below the speed at which points give way, the body as a whole may be moved
                    // out instead.
                    if (elastic == 0 && moveTr)
                        transform().translate(-latest * over);
                    if (rigid) {
                        rigid->addForce(-latest * torqueM * rigid->speed());
                        rigid->addForceAtPosition(-latest * torqueM, q4);
                    }
                    if (testCL)
                        nudge(nearer, -elastic * latest * over);
                    continue;
                }

                if (!inside) {
                    latest = normalized(q3 - q2);
                    if (g >= nodeSphereRadius)
                        continue;
                }
                // Both ends get the same offset, so the join shifts without stretching. A point
                // with several touching joins is moved once for each, and later joins already see
                // its new place.
                nudge(a, -elastic * latest * over);
                nudge(b, -elastic * latest * over);
            }
        }
    }
}

void Deform::settleVertically() {
    if (!rigid)
        return;
    const float height = transform().position().y;
    const float rising = rigid->velocity().y;
    // Height unchanged since the last frame but vertical speed different from that at the last
    // damping: the whole velocity is cut, sideways motion too, so 10 m/s becomes 9. Once the
    // vertical speed repeats, as it does at 0, the damping stops.
    if (height == latestY && rising != latestYVel) {
        latestYVel = rising;
        rigid->setVelocity(rigid->velocity() * settleFactor);
    }
    if (height != latestY)
        latestY = height;
}

// The centre of mass is set again at every step, so moving the marker during play takes effect.
void Deform::onPhysicsStep() {
    if (!rigid)
        return;
    if (com)
        rigid->setCenterOfMass(com->localPosition());
    rigid->addTorque(torq * inertTensor);
}

// ---- Operations for tools and scene scripts.

void Deform::calculateTrianglesControlPoints() {
    // Needs the triangles of buildNodes, and must run before checkCollisionTriangleSphere, which
    // goes through the list filled here.
    triangleIds.clear();
    const auto match = [&](Vec3 corner) {
        const Vec3 world = transform().pointToWorld(corner);
        int found = 0;
        for (int i = 0; i < std::ssize(controlPoints); ++i)
            if (samePoint(controlPoints[i]->position(), world))
                found = i;
        return found;
    };
    for (const Facetra::Triangle& triangle : triangles)
        triangleIds.push_back({match(triangle.p[0]), match(triangle.p[1]), match(triangle.p[2])});
}

// Draws the contacts between faces and spheres and moves nothing.
void Deform::checkCollisionTriangleSphere() {
    constexpr float lineSeconds = 0.1f, normalLength = 0.5f;
    for (const TriangleIds& face : triangleIds) {
        const std::array<Vec3, 3> corners{controlPoints.at(face.p0)->position(), controlPoints.at(face.p1)->position(),
                                          controlPoints.at(face.p2)->position()};
        for (const Ref<Transform>& sphere : sphereCol) {
            const Vec3 centre = sphere->position();
            const Vec3 closest = ClosestPointOnTriangle(centre, corners);
            if (distance(closest, centre) < sphere->localScale().x / 2) {
                // The bare name is this class's switch and hides the drawing class, which
                // therefore has to be written with engine:: in these methods.
                if (DebugDraw && DebugDrawCollision)
                    engine::DebugDraw::line(centre, closest, Color::red, lineSeconds);
                const Vec3 normal = normalized(cross(corners[1] - corners[0], corners[2] - corners[0]));
                engine::DebugDraw::line(closest, closest + normal * normalLength, Color::yellow, lineSeconds);
            } else if (DebugDraw && DebugDrawClosest) {
                engine::DebugDraw::line(centre, closest, Color::green, lineSeconds);
            }
        }
        if (DebugDraw)
            for (int k = 0; k < 3; ++k)
                engine::DebugDraw::line(corners[k], corners[(k + 1) % 3], Color::white, lineSeconds);
    }
}

// Pushes points out of the spheres. A sphere of scale 1 has radius 0.5 m and, with a node radius
// of 0.05 m, a reach of 0.525 m; a point 0.5 m from its centre is moved 0.025 m times elastic.
void Deform::checkCollisionSphere() {
    for (const Ref<Transform>& point : controlPoints)
        for (int s = 0; s < std::ssize(sphereCol); ++s) {
            const Vec3 centre = sphereCol[s]->position();
            const float r = sphereCol[s]->localScale().x / 2;
            const float reach = r + nodeSphereRadius / 2;
            const float apart = distance(point->position(), centre);
            // A point exactly at the centre has no direction to leave by, and the division below
            // would fail.
            if (apart > reach || apart == 0)
                continue;
            const Vec3 n = (point->position() - centre) / apart;
            point->translate((reach - apart) * n * elastic);
            // The rigid bodies are matched to the spheres by index; the list may be shorter or
            // have empty entries. Sphere and body are pushed in opposite directions.
            if (s < std::ssize(sphereCollidersRigid) && sphereCollidersRigid[s])
                sphereCollidersRigid[s]->addForce(-n * bounceForce, ForceMode::Impulse);
            if (rigid)
                rigid->addForceAtPosition(n * bounceForce, centre + n * apart * r / reach, forceMode());
        }
}

void Deform::checkCollisionBox() {
    // Grows the normals as needed, here and for each box below, so this also works before the
    // start or after boxes were added.
    if (boxLatestNormal.size() < boxCol.size())
        boxLatestNormal.resize(boxCol.size());
    for (int j = 0; j < std::ssize(controlPoints); ++j) {
        Transform& point = *controlPoints[j];
        const Vec3 p = point.position();
        if (const auto hit = Physics::sphereCast({p, -Axis::up}, sphereCastRadius, sphereCastDist, mask);
            hit && rigid) {
            // Applied for every point whose probe hits, so the factors multiply: with friction 0.9
            // and four hits the speed falls to 0.66 of what it was. At 0, one hit stops the body.
            rigid->addForceAtPosition(hit->normal * selfBounce, p);
            rigid->setVelocity(rigid->velocity() * friction);
            rigid->setAngularVelocity(rigid->angularVelocity() * friction);
        }
        for (int b = 0; b < std::ssize(boxCol); ++b) {
            const BoxCollider* box = boxCol[b].get();
            if (!box)
                continue;
            std::vector<Vec3>& normals = boxLatestNormal[b];
            normals.resize(std::max(normals.size(), controlPoints.size()));
            const Vec3 q = box->closestPoint(point.position());
            const float e = distance(q, point.position());
            if (PointInOABB(point.position(), *box)) {
                // The normal from the last time this point was outside; the line further down
                // stores it for this case.
                const Vec3 n = normals[j];
                transform().translate(-n * (e - nodeSphereRadius));
                point.translate(-elastic * n * (e - nodeSphereRadius));
                if (rigid)
                    rigid->addForceAtPosition(n * bounceForce, q, forceMode());
                continue;
            }
            const Vec3 n = normals[j] = normalized(point.position() - q);
            if (e >= nodeSphereRadius)
                continue;
            point.translate(-elastic * n * (e - nodeSphereRadius));
            if (rigid)
                rigid->addForceAtPosition(n * bounceForce, q, forceMode());
            if (b < std::ssize(boxCollidersRigid) && boxCollidersRigid[b])
                boxCollidersRigid[b]->addForce(-n * bounceForce, ForceMode::Impulse);
        }
    }
}

void Deform::calculateMeshCollisions() {
    if (!mColliderSet || !meshCollider || !mColliderSet->mesh())
        return;
    // The two overlap where a vertex of the dented mesh lies in the other; the deepest gives the way apart.
    overlapMeshCollider = false;
    // Starting at 0 means that a mere touch is no overlap, and that a later vertex replaces the
    // find only if it lies deeper.
    distOverlapMeshCollider = 0;
    const Transform& own = mColliderSet->transform();
    for (const Vec3 vertex : mColliderSet->mesh()->vertices())
        if (const auto found = meshCollider->penetration(own.pointToWorld(vertex), 0);
            found && found->depth > distOverlapMeshCollider) {
            overlapMeshCollider = true;
            distOverlapMeshCollider = found->depth;
            normalMeshCollider = found->normal;
        }
    if (!overlapMeshCollider)
        return;
    const Bounds bounds = meshCollider->bounds();
    for (const Ref<Transform>& point : controlPoints) {
        const Vec3 p = point->position();
        if (!bounds.contains(p))
            continue;
        // Starts 2 m along the deepest normal, to look for the surface from the side on which the
        // meshes should part, rather than from within.
        const Vec3 target = meshCollider->closestPoint(p + 2.f * normalMeshCollider);
        point->translate(elastic * (target - p));
    }
}

void Deform::calculatePointsCom() {
    if (!pointsCom || controlPoints.empty())
        return;
    Vec3 sum{};
    for (const Ref<Transform>& point : controlPoints)
        sum += point->position();
    pointsCom->setPosition(sum / static_cast<float>(controlPoints.size()));
}

// Shares the body's mass among the points, falling evenly from 1 at the centre to 0.05 at the
// farthest. Two points at 0 m and 2 m weigh 1 and 0.05, so a body of 1050 kg splits into 1000 and
// 50. The shares always add up to the body's mass; without a rigid body they are all 0.
void Deform::calculateMassPoints() {
    const Vec3 centre = com ? com->position() : transform().position();
    float farthest = 0;
    for (const Ref<Transform>& point : controlPoints)
        farthest = std::max(farthest, distance(point->position(), centre));
    weightMassP.clear();
    allMassVals = 0;
    for (const Ref<Transform>& point : controlPoints) {
        // All points at the centre weigh the same.
        const float share = farthest > 0 ? distance(point->position(), centre) / farthest : 0;
        weightMassP.push_back(1 - (1 - lightestMass) * share);
        allMassVals += weightMassP.back();
    }
    massPoints.clear();
    const float bodyMass = rigid ? rigid->mass() : 0;
    for (const float w : weightMassP)
        massPoints.push_back(w / allMassVals * bodyMass);
}

// Finds for each point the turn that best carries its rest directions to the other points onto the
// present ones, starting from the last result. It needs the table made in onStart. onUpdate looks
// at positions only, so a new turn by itself does not start the job.
void Deform::calculateControlPointRotations() {
    const int count = std::ssize(controlPoints);
    controlPointRotations.resize(count, Quat());
    if (!useRotation) {
        std::ranges::fill(controlPointRotations, Quat());
        return;
    }
    for (int i = 0; i < count; ++i) {
        Quat& r = controlPointRotations[i];
        for (int pass = 0; pass < rotationPasses; ++pass) {
            Vec3 turn{};
            float agreement = 0;
            for (int k = 0; k < count; ++k) {
                if (k == i)
                    continue;
                const Vec3 a = normalized(r * restingIntraControlPointDisplacements[i * count + k]);
                const Vec3 b = normalized(controlPoints[k]->localPosition() - controlPoints[i]->localPosition());
                turn += cross(a, b);
                agreement += dot(a, b);
            }
            // The crosses give the axis and the dots the scale. For one neighbour 30 degrees off
            // this is 0.5 / 0.866 = 0.577 rad, or 33 degrees; the next passes take back the
            // overshoot. The small addend keeps a zero sum of dots from dividing by zero.
            const Vec3 omega = turn / std::abs(agreement + 1e-9f);
            const float angle = length(omega);
            // Must come before the axis is divided by the angle, which may be 0.
            if (angle < rotationDone)
                break;
            r = normalize(glm::angleAxis(angle, omega / angle) * r);
        }
    }
}

// Does the job's work at once on the calling thread and leaves the result in resultVerts, without
// giving it to the mesh. It must not run between onUpdate and onLateUpdate, when the job may be
// using the same vectors.
void Deform::calculateVertexDisplacement() {
    for (int i = 0; i < std::ssize(controlPoints) && i < std::ssize(currentControlPoints); ++i)
        currentControlPoints[i] = controlPoints[i]->localPosition();
    displace(0, std::ssize(originalVertices));
}

// Moves only the points; the mesh follows because onUpdate sees that they changed place. Before
// the start no rest places are stored, and nothing happens.
void Deform::repair() {
    for (int i = 0; i < std::ssize(controlPoints) && i < std::ssize(controlPointsOriginal); ++i)
        controlPoints[i]->setLocalPosition(controlPointsOriginal[i]);
}

void Deform::pullTest() {
    if (rigid)
        rigid->addForce(forceT * inertTensor);
}

bool Deform::IsPositionNaN(Vec3 position) {
    return std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z);
}

Vec3 Deform::GetClosestPointOnFiniteLine(Vec3 point, Vec3 start, Vec3 end) {
    const float along = distance(start, end);
    // Ends that nearly coincide give a zero direction, and so the start point, rather than a
    // division by almost 0.
    const Vec3 direction = along > shortestLine ? (end - start) / along : Vec3();
    // The clamp keeps the result between the ends: on a line from x = 0 to x = 2, a point at x = 3
    // gives 2.
    const float t = clamp(dot(point - start, direction), 0.f, along);
    return start + direction * t;
}

bool Deform::PointInOABB(Vec3 point, const BoxCollider& box) {
    const Vec3 local = box.transform().pointToLocal(point) - box.center();
    const Vec3 half = box.size() * 0.5f;
    // Strict, so a point exactly on a face counts as outside.
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
}

Vec3 Deform::ClosestPointOnTriangle(Vec3 point, std::span<const Vec3, 3> corners) {
    return closestPointOnTriangle(point, corners[0], corners[1], corners[2]);
}

ForceMode Deform::forceMode() const {
    switch (mode) {
    case ForceType::Acceleration:
        return ForceMode::Acceleration;
    case ForceType::Impulse:
        return ForceMode::Impulse;
    case ForceType::VelocityChange:
        return ForceMode::VelocityChange;
    default:
        return ForceMode::Force;
    }
}

void Deform::drawNet() const {
    for (int i = 0; i < std::ssize(connections) && i < std::ssize(controlPoints); ++i) {
        if (singleDraw && i != singleDrawID)
            continue;
        const Color color = singleDraw ? gizmosColorSelect : gizmosColor;
        for (const int other : connections[i].pointsConnectId)
            engine::DebugDraw::line(controlPoints[i]->position(), controlPoints.at(other)->position(), color);
    }
}

} // namespace game
