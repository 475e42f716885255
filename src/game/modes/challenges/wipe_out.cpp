#include "game/modes/challenges/wipe_out.hpp"

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/layers.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/reset_button.hpp"
#include "game/vehicles/car/car_controller.hpp"

namespace game {

using namespace engine;

void recordRigidbody::onPhysicsStep() {
    if (isRecord && tr) {
        localPos.push_back(tr->localPosition());
        localRot.push_back(tr->localEuler());
    }
    if (!isPlay)
        return;
    const int frames = static_cast<int>(std::min(localPos.size(), localRot.size()));
    // A second start after the end of a playback finds no frame left, and plays none.
    if (frameN < 0 || frameN >= frames) {
        isPlay = false;
        return;
    }
    if (frameN >= frames - 1)
        isPlay = false;
    show(frameN, true);
    ++frameN;
}

/// A kinematic body that plays is moved rather than put, so that it has the speed of its swing: what it strikes takes
/// that blow, and the chase camera sees it pass rather than stand.
void recordRigidbody::show(int frame, bool moving) {
    for (const Ref<Transform>& target : trs) {
        if (!target)
            continue;
        Rigidbody* body = target->object().get<Rigidbody>();
        if (!moving || !body || !body->isKinematic()) {
            target->setLocalPosition(localPos[frame]);
            target->setLocalEuler(localRot[frame]);
            continue;
        }
        const Transform* parent = target->parent();
        body->movePosition(parent ? parent->pointToWorld(localPos[frame]) : localPos[frame]);
        body->moveRotation(parent ? parent->rotation() * fromEuler(localRot[frame]) : fromEuler(localRot[frame]));
    }
}

void recordRigidbody::repair() {
    frameN = 0;
    isPlay = false;
    if (!localPos.empty() && !localRot.empty())
        show(0, false);
}

void tiresMove::onTriggerEnter(Collider& other) {
    if ((other.object().layer() == layers::car || other.object().tag == "Player") && tires)
        tires->isPlay = true;
}

void tiresMove::pull() {
    for (const Ref<Rigidbody>& body : rigids)
        if (body)
            body->setKinematic(false);
}

void wipeOutScenario::onStart() {
    if (fmodAudioController::instance)
        fmodAudioController::instance->noAdditionSpeedOnCrash = true;
}

void wipeOutScenario::onUpdate() {
    if (!rigid && gameplayManager::instance && gameplayManager::instance->car)
        rigid = gameplayManager::instance->car->rigid;
    if (!rigid || rigid->object().transform().position().y >= minY)
        return;
    if (resetButton::instance)
        resetButton::instance->reset(InterstitialSource::auto_respawn, false);
    OnAutoRspawn.raise();
}

void wipeOutScenario::repair() {
    if (tires)
        tires->repair();
}

} // namespace game
