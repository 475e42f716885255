/*
 * Passes each call on a handle to the Playback that its copies share; without one, calls do
 * nothing and queries answer zero or Stopped. Starting also hands the playback to the mixer, which
 * then advances it every frame and keeps it alive until it has finished.
 */
#include "engine/audio/sound_instance.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/audio/playback.hpp"
#include "engine/core/transform.hpp"

namespace engine {

SoundInstance::SoundInstance(std::shared_ptr<const SoundEvent> event)
    : playback_(event ? std::make_shared<Playback>(std::move(event)) : nullptr) {}

// The handle is gone on return, so the share that the mixer takes in start keeps the sound alive.
void SoundInstance::playOnce(std::shared_ptr<const SoundEvent> event, std::optional<Vec3> position) {
    SoundInstance instance(std::move(event));
    if (position)
        instance.setPosition(*position);
    instance.start();
}

PlaybackState SoundInstance::state() const {
    return playback_ ? playback_->state() : PlaybackState::Stopped;
}

bool SoundInstance::isPlaying() const {
    return state() == PlaybackState::Starting || state() == PlaybackState::Playing;
}

void SoundInstance::start() {
    if (!playback_)
        return;
    playback_->start();
    // The mixer ignores a playback it already has, so a restart does not advance it twice a frame.
    engineSystem<Mixer>().add(playback_);
}

void SoundInstance::stop(StopMode mode) {
    if (playback_)
        playback_->stop(mode);
}

float SoundInstance::volume() const {
    return playback_ ? playback_->volume : 0;
}

void SoundInstance::setVolume(float volume) {
    if (playback_)
        playback_->volume = volume;
}

void SoundInstance::setPitch(float pitch) {
    if (playback_)
        playback_->pitch = pitch;
}

float SoundInstance::parameter(std::string_view name) const {
    return playback_ ? playback_->parameter(name) : 0;
}

void SoundInstance::setParameter(std::string_view name, float value) {
    if (playback_ && std::isfinite(value))
        playback_->setParameter(name, value);
}

void SoundInstance::setPosition(Vec3 position) {
    if (!playback_)
        return;
    playback_->position = position;
    // Otherwise the next update would overwrite this place with the transform's.
    playback_->followed = nullptr;
}

void SoundInstance::follow(Transform& transform) {
    // This must come first, because setPosition clears the followed transform.
    setPosition(transform.position());
    if (playback_)
        playback_->followed = transform;
}

} // namespace engine
