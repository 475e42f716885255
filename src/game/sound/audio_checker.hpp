#pragma once

#include "engine/audio/sound_instance.hpp"
#include "engine/core/component.hpp"
#include "engine/core/resources.hpp"

namespace game {

/// Plays a sound and tells when it is over.
class AudioChecker final : public engine::Component {
public:
    std::string fmodEventPath; ///< The resource of its sound.
    engine::Event<> OnComplete;

    /// Over the last one, if that still plays; only the new one is then reported.
    void Play() {
        instance_ = engine::SoundInstance(engine::Resources::load<engine::SoundEvent>(fmodEventPath));
        instance_.start();
    }

private:
    void onUpdate() override {
        if (!instance_.isValid() || instance_.state() != engine::PlaybackState::Stopped)
            return;
        instance_ = {};
        OnComplete.raise();
    }

    engine::SoundInstance instance_;
};

} // namespace game
