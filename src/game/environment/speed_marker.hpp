#pragma once

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/effects/particle_system.hpp"
#include "game/sound/audio_controller.hpp"

namespace game {

/// A glass sign with a speed on it, which shatters when the car goes through.
class speedMarker : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> glassEffects;
    engine::Ref<engine::Renderer> view; ///< The whole sign.
    engine::Ref<engine::Object> visual; ///< What the hub is told of, and hides for its photo.
    int speed = 0;                      ///< km/h to beat.
    int reward = 0;
    bool can = false;                  ///< Armed.
    bool startCheckYourSpeed = false;  ///< A speed check begins here.
    bool finishCheckYourSpeed = false; ///< A speed check ends here.

    void EnableGalssEffect(bool playSFX) {
        for (const auto& shards : glassEffects)
            shards->object().setActive(true);
        view->setEnabled(false);
        if (playSFX && fmodAudioController::instance)
            fmodAudioController::instance->PlayGlassSound();
    }
    /// Disarms it for a second, so that one pass counts once.
    void reset() {
        waitTime = 1;
        can = false;
    }
    void wait() {
        if (waitTime > 0)
            waitTime -= engine::Time::delta();
        else
            can = true;
    }

private:
    void onUpdate() override { wait(); }

    float waitTime = 0; ///< Seconds until it is armed.
};

} // namespace game
