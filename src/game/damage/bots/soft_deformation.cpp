/*
 * Collects the control points of the car's skinners once, then moves them hit by hit. A collision
 * only queues its contacts; the next update takes them out one at a time, and `SetDamage` computes
 * the shifted positions in parallel, writes them back and raises `OnGetDamage`. Distances are
 * measured in world space, while the shift is applied to local positions. Repairs return the
 * points to the positions stored at set-up.
 */
#include "game/damage/bots/soft_deformation.hpp"

#include "engine/core/jobs.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "game/softbody/skinning/fast_node.hpp"
#include "game/state/session_data_manager.hpp"

namespace game {

using namespace engine;

namespace {

constexpr int pointsPerBatch = 256;
constexpr float smallestImpactRadius = 0.1f; ///< Metres.

/// The shift of each point inside the impact radius: the same for all of them, with no falloff.
struct DentJob {
    // Views of the component's own arrays, which must keep their size while the job runs. Input
    // and output are separate, so no batch sees another's result.
    std::span<const Vec3> localBefore;
    std::span<const Vec3> worldBefore;
    std::span<Vec3> localAfter;
    Vec3 impactPointWorld;
    float impactVelocity = 0;
    float deformationStrength = 0;
    float maxRadius = 0;
    Vec3 normal; ///< A unit direction in the deformer's frame, or zero.

    void run(int i) const {
        const float distance = glm::distance(impactPointWorld, worldBefore[i]);
        // The speed itself serves as the radius, within limits: with a maximum of 1, a speed of
        // 0.05 gives 0.1, 0.4 gives 0.4 and 20 gives 1.
        const float impactRadius = std::max(smallestImpactRadius, std::min(impactVelocity, maxRadius));
        Vec3 position = localBefore[i];
        // With a strength of 0.1, a speed of 0.2 moves a point by 0.2 * 0.2 = 0.04, while 0.5
        // would give 0.25 and is cut to 0.1. A zero `normal` moves nothing.
        if (distance < impactRadius)
            position += normal * std::min(impactVelocity * impactRadius, deformationStrength);
        localAfter[i] = position;
    }
};

} // namespace

void SoftDeformation::onStart() {
    InitializeDeformationData();
    if (SessionDataManager::HasData(DeformationStrength))
        SetDeformationStrength(SessionDataManager::GetFloat(DeformationStrength, _deformationStrength));
}

void SoftDeformation::InitializeDeformationData() {
    if (_inited)
        return;
    // Set before the search, so a car without usable points is not searched again.
    _inited = true;
    std::vector<Ref<Transform>> collected;
    for (const Ref<fastNode>& node : _fastNode) {
        if (!node)
            continue;
        const auto& points = node->controlPoints;
        if (points.empty()) {
            Log::warning("SoftDeformation: Node {} has no control points or control points array is empty",
                         node->object().name);
            continue;
        }
        // One null point rules out its whole node; the other nodes are still used.
        const auto missing = std::find(points.begin(), points.end(), nullptr);
        if (missing != points.end()) {
            Log::warning("SoftDeformation: ControlPoint {} is null in node {}", std::distance(points.begin(), missing),
                         node->object().name);
            continue;
        }
        collected.insert(collected.end(), points.begin(), points.end());
    }
    if (collected.empty()) {
        Log::warning("SoftDeformation: No valid control points found!");
        return;
    }
    allControlPoints = std::move(collected);
    const size_t count = allControlPoints.size();
    _startVertices.resize(count);
    _vertices.resize(count);
    _verticesWorldSpace.resize(count);
    _newVertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        _startVertices[i] = _vertices[i] = allControlPoints[i]->localPosition();
        _verticesWorldSpace[i] = allControlPoints[i]->position();
    }
}

void SoftDeformation::onCollisionEnter(const Collision& collision) {
    Transform& source = collision.other.transform().root();
    if (collision.contacts.empty()) {
        Log::warning("SoftDeformation: No contact points found in collision");
        // Without contacts there is no place to dent, so the hit skips the queue and goes straight
        // to the listeners, with no source named.
        if (!OnGetDamage.empty())
            OnGetDamage.raise(DamageData{.DamageForce = collision.relativeVelocity});
        return;
    }
    // Each contact carries the full relative velocity: four contacts at 10 m/s make four hits of
    // 10.
    for (const Contact& contact : collision.contacts)
        _damageQueue.push_back({.DamagePoint = contact.point,
                                .DamageForce = collision.relativeVelocity,
                                .Normal = contact.normal,
                                .DamagedObjectRoot = source});
}

void SoftDeformation::onUpdate() {
    while (!_damageQueue.empty()) {
        // Copied and removed before it is processed, because a listener may call `Repair(true)`,
        // which clears the queue.
        const DamageData hit = _damageQueue.front();
        _damageQueue.pop_front();
        SetDamage(hit);
    }
}

void SoftDeformation::SetDamage(const DamageData& data) {
    // A body whose set-up found no points takes no dent, but its hit points still count the hit.
    if (!allControlPoints.empty()) {
        // Read again for each hit, since an earlier hit in the same frame may have moved the
        // points. Dents therefore add up.
        for (size_t i = 0; i < allControlPoints.size(); ++i) {
            _vertices[i] = allControlPoints[i]->localPosition();
            _verticesWorldSpace[i] = allControlPoints[i]->position();
        }
        const DentJob job{.localBefore = _vertices,
                          .worldBefore = _verticesWorldSpace,
                          .localAfter = _newVertices,
                          .impactPointWorld = data.DamagePoint,
                          .impactVelocity = glm::length(data.DamageForce),
                          .deformationStrength = _deformationStrength,
                          .maxRadius = _maxDeformationRadius,
                          .normal = dentDirection(data, _maxCollisionMagnitude, transform())};
        // The jobs only fill `_newVertices`; the transforms are read before and written after,
        // outside the batches.
        parallelFor(static_cast<int>(allControlPoints.size()), pointsPerBatch, [&](int begin, int end) {
            for (int i = begin; i < end; ++i)
                job.run(i);
        });
        for (size_t i = 0; i < allControlPoints.size(); ++i)
            allControlPoints[i]->setLocalPosition(_newVertices[i]);
    }
    OnGetDamage.raise(data);
}

void SoftDeformation::Repair(bool forceRepairAllFastNodes) {
    // Without the flag the queue is kept, so hits still waiting will dent the repaired car at the
    // next update.
    for (size_t i = 0; i < allControlPoints.size(); ++i)
        allControlPoints[i]->setLocalPosition(_startVertices[i]);
    if (forceRepairAllFastNodes)
        RepairAllFastNodes();
    OnRepair.raise();
}

void SoftDeformation::RepairAllFastNodes() {
    for (const Ref<fastNode>& node : _fastNode)
        if (node)
            node->repair();
    _damageQueue.clear();
}

void SoftDeformation::SetDeformationStrength(float value) {
    _deformationStrength = std::clamp(value, 0.1f, 1.f);
}

} // namespace game
