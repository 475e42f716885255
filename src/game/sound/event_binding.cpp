/*
 * Passes volume, parameters, start and stop on to the emitter's current sound instance, and keeps
 * a copy of the settings. The calls that touch the instance go through refreshIfInvalid, which
 * fetches a new one when the old is no longer valid and replays the copy into it.
 */
#include "game/sound/event_binding.hpp"

namespace game {

using namespace engine;

void FmodEventBinding::Bind(Ref<SoundEmitter> emitter) {
    _emitter = emitter;
    // Without this, a still valid instance of the previous emitter would make the refresh return
    // early and stay in use.
    Instance = {};
    refreshIfInvalid();
}

void FmodEventBinding::refreshIfInvalid() {
    if (Instance.isValid() || !_emitter)
        return;
    Instance = _emitter->instance();
    Instance.setVolume(_cachedVolume);
    for (const auto& [name, value] : _cachedParameters)
        Instance.setParameter(name, value);
}

void FmodEventBinding::SetVolume(float volume) {
    refreshIfInvalid();
    _cachedVolume = volume;
    Instance.setVolume(volume);
}

void FmodEventBinding::SetParameter(std::string_view name, float value) {
    refreshIfInvalid();
    _cachedParameters[std::string(name)] = value;
    Instance.setParameter(name, value);
}

void FmodEventBinding::Start() {
    if (_emitter)
        _emitter->play();
    // Comes after play, so that an instance which exists only from then on gets the cached
    // settings too.
    refreshIfInvalid();
}

void FmodEventBinding::EnsureStarted() {
    if (!IsPlaying())
        Start();
}

void FmodEventBinding::Play(float volume) {
    SetVolume(volume);
    Start();
}

void FmodEventBinding::Stop(bool allowFadeout) {
    refreshIfInvalid();
    Instance.stop(allowFadeout ? StopMode::FadeOut : StopMode::AtOnce);
}

bool FmodEventBinding::IsPlaying() {
    refreshIfInvalid();
    return Instance.isPlaying();
}

} // namespace game
