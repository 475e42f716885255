#pragma once

#include "engine/core/object.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/sound/audio_controller.hpp"

namespace game {

/// A glass sign with a speed on it, which shatters when the car goes through.
class speedMarker : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> glassEffects;
    engine::Ref<engine::Renderer> view; ///< The whole sign.
    bool startCheckYourSpeed = false;   ///< A speed check begins here.
    bool finishCheckYourSpeed = false;  ///< A speed check ends here.

    void EnableGalssEffect(bool playSFX) {
        for (const auto& shards : glassEffects)
            shards->object().setActive(true);
        view->setEnabled(false);
        if (playSFX && fmodAudioController::instance)
            fmodAudioController::instance->PlayGlassSound();
    }
};

} // namespace game
