/*
 * Registers the siren with the audio controller and its button, then works out on each late update
 * whether it is running and blinks two groups of lights. isPlay has to be set before flicker reads
 * it. Each group has its own countdown, so their rates can differ.
 */
#include "game/sound/siren_flares.hpp"

#include "engine/core/time.hpp"
#include "engine/math/random.hpp"
#include "game/hud/siren_button.hpp"
#include "game/sound/audio_controller.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/vehicles/parts/door_joint.hpp"

namespace game {

using namespace engine;

void sirenFlares::onStart() {
    if (mute)
        return;
    if (fmodAudioController::instance)
        fmodAudioController::instance->AttachSiren(this);
    Ref<sirenButton> button = gameplayManager::instance ? gameplayManager::instance->sirenBtn : nullptr;
    if (!button)
        button = sirenButton::instance;
    if (button) {
        button->siren = this;
        button->object().setActive(true);
    }
}

void sirenFlares::onLateUpdate() {
    // A broken joint overrides the switch; without a joint the siren counts as attached.
    isPlay = nowPlay && !(jointSiren && jointSiren->breaked);
    flicker(sirens, timeToNext, timeToNextMax);
    flicker(internalSirens, timeToNextInternal, timeToNextMaxInternal);
    transform().setPose(targetSiren->pose());
}

// Switched off while flashing (a torn-off siren bar switches it off), it would otherwise stop where it was: lit, and
// sounding, since the sound follows `isPlay`.
void sirenFlares::onDisable() {
    isPlay = false;
    for (const auto* lights : {&sirens, &internalSirens})
        for (const Ref<Object>& light : *lights)
            if (light)
                light->setActive(false);
}

void sirenFlares::flicker(const std::vector<Ref<Object>>& lights, float& timeLeft, float period) const {
    if (isPlay) {
        timeLeft -= Time::delta();
        if (timeLeft > 0)
            return;
        // Set afresh, not added to, so a 0.5 s frame with a 0.1 s period causes one change and no
        // catching up.
        timeLeft = period;
    }
    // When the siren is off, the timer is bypassed and every light goes dark at once. When it is
    // on, each light gets its own even chance.
    for (const Ref<Object>& light : lights)
        light->setActive(isPlay && Random::global().value() < 0.5f);
}

} // namespace game
