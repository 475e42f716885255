/*
 * Turns objects towards a target each frame, either among the updates or after them. A target can
 * also come from the gameplay hub or the replay recorder; while there is none, the object keeps
 * its rotation.
 */
#include "game/cameras/helpers/facing.hpp"

#include "engine/core/transform.hpp"
#include "game/cameras/helpers/followers.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"

namespace game {

using namespace engine;

void lookAt::onUpdate() {
    if (!target && gameplayManager::instance)
        target = gameplayManager::instance->cloudsCamera;
    if (target)
        transform().lookAt(target->position());
}

void lookAtForward::onLateUpdate() {
    if (at)
        transform().lookAt(at->position(), useAxis ? transform().forward() : Axis::up);
}

void lookAtX::onUpdate() {
    if (!target)
        return;
    transform().lookAt(target->position());
    // The full turn comes first; then its local pitch alone is kept, so the parent decides the
    // rest.
    transform().setLocalEuler({transform().localEuler().x, 0, 0});
}

void LookAtBehaviour::onStart() {
    constexpr float signScale = 0.08f; // In the world, however its parents are scaled.
    if (!cam)
        return;
    if (const auto replay = mirkRecorder::instance; replay && replay->cloudsCam)
        Target = replay->cloudsCam->transform();
    if (transform().childCount() == 0)
        return;
    Transform& sign = transform().child(0);
    // As a root its local scale is its world scale, which the return to the parent then keeps.
    sign.setParent(nullptr);
    sign.setLocalScale(Vec3(signScale));
    sign.setParent(&transform());
}

void LookAtBehaviour::onUpdate() {
    if (!cam && Target)
        transform().lookAt(Target->position());
}

void LookAtBehaviour::onLateUpdate() {
    if (cam && Target)
        transform().lookAt(Target->position());
}

} // namespace game
