/*
 * Both components drive a SoundInstance that they own. The emitter keeps one instance until its
 * event changes, while the bare source wraps its clip in a new one-layer event at every play.
 */
#include "engine/audio/emitters.hpp"

#include "engine/audio/playback.hpp"
#include "engine/core/resources.hpp"

namespace engine {

SoundInstance& SoundEmitter::instance() {
    // Compares and remembers in one step, so a new event replaces the old sound only once.
    if (std::exchange(instanceEvent_, event.get()) != event.get()) {
        stop();
        instance_ = SoundInstance(event);
        instance_.follow(transform());
    }
    return instance_;
}

void SoundEmitter::load() {
    if (!event)
        event = Resources::load<SoundEvent>(eventPath);
}

void SoundEmitter::play() {
    load();
    instance().start();
}

void SoundEmitter::onEnable() {
    if (playOnEnable)
        play();
}

void AudioSource::play() {
    stop();
    instance_ = SoundInstance(
        std::make_shared<SoundEvent>(SoundEvent{.layers = {{.clips = {clip}, .loops = loops}}, .range = range}));
    instance_.playback_->isPlainSource = true;
    instance_.follow(transform());
    instance_.start();
    // Applies volume and pitch now, so that the sound does not start at the defaults.
    onLateUpdate();
}

void AudioSource::onEnable() {
    if (playOnEnable)
        play();
}

void AudioSource::onLateUpdate() {
    instance_.setVolume(volume);
    instance_.setPitch(pitch);
}

} // namespace engine
