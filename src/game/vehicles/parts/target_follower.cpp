/*
 * Places a small part each late update in a fixed order: a break test first, then the move with
 * the mesh's vertices or the target, then the turn towards the look-at target. Init records where
 * the part, its root and the nearest vertices stand, and both the break test and the vertex
 * following measure from those records. A break disables the component, and Repair records the
 * present places afresh before it enables it again.
 */
#include "game/vehicles/parts/target_follower.hpp"

#include "engine/physics/joint.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/parts/door_joint.hpp"

namespace game {

using namespace engine;

namespace {

constexpr int followedVertices = 3;
constexpr float shortestAim = 0.0001f; ///< Square metres.

/// 0..360, as angles are read off a rotation.
Vec3 positiveEuler(Quat rotation) {
    const Vec3 angles = toEuler(rotation);
    return glm::mod(angles + Vec3(360), Vec3(360));
}

} // namespace

void TargetFollower::onCreate() {
    // The subscription lasts from creation to destruction, not just while enabled, as a break
    // switches the component off and the reset has to reach it after that.
    resetButton::OnResetCar.add(this, &TargetFollower::OnCarReset);
}

void TargetFollower::onDestroy() {
    resetButton::OnResetCar.remove(this, &TargetFollower::OnCarReset);
}

void TargetFollower::Init() {
    _dj = object().get<doorJoint>();
    _hinge = object().get<HingeJoint>();
    // A hinge that is gone later counts as a break only if there was one here, so a part without a
    // hinge is not taken for broken at once.
    _hadHingeAtStart = _hinge != nullptr;
    _initPosition = transform().position();
    _initRootPosition = transform().root().position();
    _broken = false;
    _hasVertices = false;
    if (!useClothMode || !meshFilter || !meshFilter->mesh())
        return;
    const std::vector<Vec3>& vertices = meshFilter->mesh()->vertices();
    if (vertices.empty())
        return;
    const Transform& meshSpace = meshFilter->transform();
    std::vector<bool> chosen(vertices.size(), false);
    for (int i = 0; i < followedVertices; ++i) {
        int nearest = -1;
        float nearestDistance = infinity;
        for (int v = 0; v < std::ssize(vertices); ++v) {
            const float d = glm::distance(meshSpace.pointToWorld(vertices[v]), transform().position());
            if (!chosen[v] && d < nearestDistance) {
                nearest = v;
                nearestDistance = d;
            }
        }
        if (nearest < 0) {
            _closestVertexIndices[i] = 0;
            _initVertexWorldPositions[i] = Vec3(0);
            continue;
        }
        chosen[nearest] = true;
        _closestVertexIndices[i] = nearest;
        _initVertexWorldPositions[i] = meshSpace.pointToWorld(vertices[nearest]);
    }
    _hasVertices = true;
}

void TargetFollower::Repair() {
    Init();
    setEnabled(true);
}

void TargetFollower::onLateUpdate() {
    if (CheckBreak())
        return;
    // Without recorded vertices, as when the mesh is missing or empty, cloth mode gives way to the
    // target.
    if (useClothMode && meshFilter && _hasVertices)
        FollowCloth();
    else if (target)
        FollowTarget();
    ApplyLookAt();
}

bool TargetFollower::CheckBreak() {
    const bool cameOff = (_dj && _dj->breaked) || (_hadHingeAtStart && !_hinge) || IsBreakDistanceExceeded();
    if (!cameOff)
        return false;
    _broken = true;
    for (const ScriptDisableEntry& entry : scriptsToDisableOnBreak)
        for (const Ref<Component>& script : entry.scriptsToDisable)
            if (script)
                script->setEnabled(false);
    straighten();
    setEnabled(false);
    return true;
}

bool TargetFollower::IsBreakDistanceExceeded() const {
    if (!useDistanceBreak)
        return false;
    // The root's shift in position since Init is added to the part's first place. With the part
    // first at x = 2 and the root gone from 0 to 10, 12 is expected, and a part found at 13.5
    // exceeds a maxDistance of 1.
    const Vec3 expected = _initPosition + (transform().root().position() - _initRootPosition);
    return glm::distance(transform().position(), expected) > maxDistance;
}

// Moves the part by the mean shift of its vertices since Init: shifts of 0.1, 0.2 and 0.3 along an
// axis put it 0.2 from its first place. An index past the end of a mesh that now has fewer
// vertices is left out, and if none is left the part stays put.
bool TargetFollower::FollowCloth() {
    const Mesh* mesh = meshFilter->mesh().get();
    if (!mesh)
        return false;
    const std::vector<Vec3>& vertices = mesh->vertices();
    Vec3 shift{0};
    int counted = 0;
    for (int i = 0; i < followedVertices; ++i) {
        const int index = _closestVertexIndices[i];
        if (index >= std::ssize(vertices))
            continue;
        shift += meshFilter->transform().pointToWorld(vertices[index]) - _initVertexWorldPositions[i];
        ++counted;
    }
    if (counted == 0)
        return false;
    transform().setPosition(_initPosition + shift / float(counted));
    return true;
}

void TargetFollower::FollowTarget() {
    if (!followRotation) {
        transform().setPosition(target->position() + transform().up() * offset.y);
        return;
    }
    const Vec3 position = target->position() + target->rotation() * offset;
    Quat rotation = target->rotation() * fromEuler(rotationOffset);
    // Single axes can only be swapped as Euler angles, so here the offset is added angle by angle
    // instead of being multiplied in as a rotation.
    if (excludeRotationX || excludeRotationY || excludeRotationZ) {
        const Vec3 own = positiveEuler(transform().rotation());
        const Vec3 followed = positiveEuler(target->rotation()) + rotationOffset;
        rotation = fromEuler({excludeRotationX ? own.x : followed.x, excludeRotationY ? own.y : followed.y,
                              excludeRotationZ ? own.z : followed.z});
    }
    transform().setPose({position, rotation});
}

void TargetFollower::ApplyLookAt() {
    if (!useLookAt || !lookAtTarget)
        return;
    if (maxDistance > 0 && glm::distance(lookAtTarget->position(), transform().position()) > maxDistance) {
        straighten();
        return;
    }
    const Transform* parent = transform().parent();
    Vec3 aim = lookAtTarget->pointToWorld(lookAtOffset);
    Vec3 from = transform().position();
    // The aim is taken into the parent's space because the result is set as a local rotation.
    if (parent) {
        aim = parent->pointToLocal(aim);
        from = transform().localPosition();
    }
    const Vec3 direction = aim - from;
    // The limit is a squared length, so an aim shorter than 1 cm leaves the rotation as it is; a
    // zero direction could not be normalised.
    if (glm::dot(direction, direction) < shortestAim)
        return;
    const Quat rotation = lookRotation(glm::normalize(direction)) * GetLookAtDirectionRotation();
    if (parent)
        transform().setLocalRotation(rotation);
    else
        transform().setRotation(rotation);
}

Quat TargetFollower::GetLookAtDirectionRotation() const {
    using enum Direction::EnumDirection;
    switch (lookAtDirection.direction) {
    case Back:
        return rotationAbout(Axis::up, 180);
    case Left:
        return rotationAbout(Axis::up, -90);
    case Right:
        return rotationAbout(Axis::up, 90);
    case Up:
        return rotationAbout(-Axis::right, -90);
    case Down:
        return rotationAbout(-Axis::right, 90);
    case None:
    case Forward:
        break;
    }
    return {1, 0, 0, 0};
}

void TargetFollower::straighten() {
    if (transform().parent())
        transform().setLocalRotation({1, 0, 0, 0});
    else
        transform().setRotation({1, 0, 0, 0});
}

} // namespace game
