#pragma once

#include "engine/audio/emitters.hpp"

#include <map>

namespace game {

/// Drives one emitter. It remembers what it was told, so that an emitter that is replaced, or whose sound is not
/// loaded yet, takes over where the last one left off.
class FmodEventBinding {
public:
    engine::SoundInstance Instance; ///< Invalid until the emitter has its sound.

    void Bind(engine::Ref<engine::SoundEmitter> emitter);
    engine::Ref<engine::SoundEmitter> emitter() const { return _emitter; }

    void SetVolume(float volume);
    void SetParameter(std::string_view name, float value);
    void Start();
    void EnsureStarted();
    void Play(float volume);
    void Stop(bool allowFadeout);
    bool IsPlaying();

private:
    void refreshIfInvalid();

    engine::Ref<engine::SoundEmitter> _emitter;
    float _cachedVolume = 1;
    std::map<std::string, float, std::less<>> _cachedParameters;
};

} // namespace game
