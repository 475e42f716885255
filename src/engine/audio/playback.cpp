/*
 * Runs one playing event: it moves every voice on by real time, works out how each sounds, and
 * holds a device channel only while a voice can be heard. Starting and stopping only change states
 * and fades; update does the rest in a fixed order, from the deferred event through glides and
 * positions to new voices and the mix. The speed found by one mix moves the position at the next
 * update, so a voice keeps its place without a channel or even a device.
 */
#include "engine/audio/playback.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

/// A little above -80 dB, which is how the game says "off".
constexpr float quietestGain = 2e-4f;

} // namespace

Playback::Playback(std::shared_ptr<const SoundEvent> event) {
    adopt(std::move(event));
}

// Also replaces a deferred event by the real one. A parameter that the instance already has keeps
// its value and takes over only the glide, so what was set before the swap survives.
void Playback::adopt(std::shared_ptr<const SoundEvent> event) {
    event_ = std::move(event);
    for (const SoundParameter& parameter : event_->parameters) {
        if (const auto set = std::ranges::find(parameters_, parameter.name, &Parameter::name); set != parameters_.end())
            set->glide = parameter.glide;
        else
            parameters_.push_back({parameter.name, parameter.initial, parameter.initial, parameter.glide});
    }
}

bool Playback::loops() const {
    return event_->deferredLoop || std::ranges::any_of(event_->layers, &SoundLayer::loops);
}

// The old voices stay in the list and fade out beside the new ones, which the next update that is
// not held adds.
void Playback::start() {
    stop(StopMode::FadeOut);
    state_ = PlaybackState::Starting;
}

// A start that no update has carried out yet has no voices of its own, so with nothing else
// sounding a stop cancels it at once. Voices stay listed even at zero fade, because advance still
// has to cut their channels.
void Playback::stop(StopMode mode) {
    for (Voice& voice : voices_) {
        voice.isFadingOut = true;
        if (mode == StopMode::AtOnce)
            voice.fade = 0;
    }
    const bool isHeard = std::ranges::any_of(voices_, [](const Voice& voice) { return voice.fade > 0; });
    state_ = isHeard ? PlaybackState::Stopping : PlaybackState::Stopped;
}

// Gives the value that was set, while heardValue gives the gliding one that the controls follow.
float Playback::parameter(std::string_view name) const {
    const auto own = std::ranges::find(parameters_, name, &Parameter::name);
    return own == parameters_.end() ? Audio::globalParameter(name) : own->target;
}

float Playback::heardValue(std::string_view name) const {
    const auto own = std::ranges::find(parameters_, name, &Parameter::name);
    return own == parameters_.end() ? Audio::globalParameter(name) : own->heard;
}

// A name that the event does not list is added without a glide, so it takes effect at once and
// hides the global parameter of that name.
void Playback::setParameter(std::string_view name, float value) {
    if (const auto own = std::ranges::find(parameters_, name, &Parameter::name); own != parameters_.end())
        own->target = value;
    else
        parameters_.push_back({std::string(name), value, value});
}

void Playback::update(Mixer& mixer, float seconds) {
    if (event_->deferredLoop) {
        if (!mixer.device() || state_ == PlaybackState::Stopped)
            return;
        adopt(event_->deferredLoop());
    }
    // With zero seconds, delays and clip positions stand still and the sound later goes on from
    // there. Muting only silences it below, while its time runs on.
    const bool isHeld = mixer.suspended || (isPlainSource && mixer.listenerPaused);
    if (isHeld)
        seconds = 0;
    // What is stopped while it cannot be heard must not come back to fade out, perhaps in another scene.
    if (isHeld && state_ == PlaybackState::Stopping)
        stop(StopMode::AtOnce);
    if (followed)
        position = followed->position();
    glideParameters(seconds);

    for (Voice& voice : voices_)
        if (!advance(voice, seconds, mixer.device()))
            voice.clip = nullptr;
    std::erase_if(voices_, [](const Voice& voice) { return !voice.clip; });
    // New voices are added after the others have advanced, so they begin at the very start of
    // their clips. While held, the start waits.
    if (state_ == PlaybackState::Starting && !isHeld) {
        addVoices(mixer);
        state_ = PlaybackState::Playing;
    }
    // An event whose layers yield no clip ends here, in the same update that started it.
    if (voices_.empty() && state_ != PlaybackState::Starting)
        state_ = PlaybackState::Stopped;

    ChannelMix mix = eventMix(mixer);
    // Zero gain makes every voice give its channel back, though not its place in the clip.
    if (isHeld || mixer.muted)
        mix.gain = 0;
    for (Voice& voice : voices_)
        sound(voice, mix, mixer.device());
}

void Playback::forgetChannels() {
    for (Voice& voice : voices_)
        voice.channel.reset();
}

void Playback::glideParameters(float seconds) {
    for (Parameter& parameter : parameters_) {
        const bool jumps = parameter.glide <= 0 || state_ == PlaybackState::Starting;
        // The step does not depend on the frame rate: after one glide time about 63% of the way is
        // covered, so from 0 to 1 it stands near 0.63. A starting sound jumps, so that it does not
        // slide in from an older value.
        parameter.heard =
            jumps ? parameter.target : lerp(parameter.target, parameter.heard, std::exp(-seconds / parameter.glide));
    }
}

void Playback::addVoices(Mixer& mixer) {
    for (const SoundLayer& layer : event_->layers) {
        auto clip = chooseClip(layer, mixer);
        if (!clip || clip->frameCount() == 0)
            continue;
        // A draw of 12 semitones doubles the pitch and -12 halves it.
        const float semitones = mixer.random.range(-layer.pitchSpread, layer.pitchSpread);
        // The voice keeps a plain pointer to its layer, which holds only as long as event_ owns
        // the event.
        voices_.push_back({.layer = &layer,
                           .clip = std::move(clip),
                           .gain = layer.gain * (1 - mixer.random.range(0.f, layer.gainSpread)),
                           .pitch = layer.pitch * std::exp2(semitones / 12),
                           .wait = layer.delay,
                           .fade = event_->fadeIn > 0 ? 0.f : 1.f});
    }
}

std::shared_ptr<const AudioClip> Playback::chooseClip(const SoundLayer& layer, Mixer& mixer) const {
    // Selection reads the value that was set, not the gliding one, which could pass through other
    // indices on its way.
    const int index = layer.selectBy.empty() ? mixer.pickVariant(layer) : roundToInt(parameter(layer.selectBy));
    // This also turns away a layer without clips, for which pickVariant gives 0.
    if (index < 0 || index >= std::ssize(layer.clips))
        return nullptr;
    // The clip is stored in the event's own layer, so other instances of the event find it ready
    // made.
    if (!layer.clips[index] && layer.makeClip)
        layer.clips[index] = layer.makeClip(index);
    return layer.clips[index];
}

bool Playback::advance(Voice& voice, float seconds, AudioDevice* device) const {
    const float fadeTime = voice.isFadingOut ? event_->fadeOut : event_->fadeIn;
    // A fade time of zero finishes the fade in a single step, even when no time passes.
    voice.fade = moveTowards(voice.fade, voice.isFadingOut ? 0 : 1, fadeTime > 0 ? seconds / fadeTime : 1);
    if (voice.wait > 0)
        voice.wait -= seconds;
    else
        voice.position += seconds * voice.speed;
    // Wrapping keeps the position below the clip's length, so a looping voice never runs out and
    // ends only by fading.
    if (voice.layer->loops)
        voice.position = std::fmod(voice.position, voice.clip->length());

    const bool hasFaded = voice.isFadingOut && voice.fade <= 0;
    const bool hasRunOut = voice.position >= voice.clip->length();
    // A voice with a channel implies a device, since forgetChannels clears the channels before the
    // device closes.
    if (voice.channel && hasFaded)
        device->cut(*voice.channel);
    else if (voice.channel && hasRunOut)
        device->letFinish(*voice.channel); // The device's clock may be a little behind ours.
    return !hasFaded && !hasRunOut;
}

ChannelMix Playback::eventMix(Mixer& mixer) const {
    ChannelMix mix{.gain = volume * event_->gain, .pitch = pitch, .reverbSend = event_->reverbSend};
    applyControls(event_->controls, mix);
    if (isPlainSource) {
        mix.gain *= mixer.listenerVolume;
    } else if (!event_->bus.empty()) {
        mixer.forEachBusOf(event_->bus, [&](const AudioBus& bus) {
            mix.gain *= bus.volume;
            applyControls(bus.controls, mix);
        });
    }
    if (event_->range && position && mixer.listener())
        applyDistance(*mixer.listener(), mix);
    return mix;
}

void Playback::applyControls(const std::vector<SoundControl>& controls, ChannelMix& mix) const {
    using enum SoundControl::Target;
    for (const SoundControl& control : controls) {
        float& quality = control.target == Gain ? mix.gain : control.target == Pitch ? mix.pitch : mix.treble;
        // A curve that dips below 0 counts as 0, so factors never turn negative.
        quality *= std::max(control.curve.evaluate(heardValue(control.parameter)), 0.f);
    }
}

void Playback::applyDistance(const Transform& listener, ChannelMix& mix) const {
    constexpr float fadeBegins = 0.7f; // Of the far distance.
    const auto [near, far] = *event_->range;
    mix.offset = listener.pose().toLocal(*position);
    mix.radius = near / 2;
    const float gap = length(mix.offset);
    // With near 8 and far 300, the first factor is 0.5 at 16 m. The second falls from 1 at 210 m
    // to 0 at 300 m, so at 255 m the gain is 8 / 255 * 0.5, about 0.016.
    mix.gain *= near / std::max(gap, near) * inverseLerp(far, far * fadeBegins, gap);
}

// The mix is a copy, so one voice's factors do not reach the next.
void Playback::sound(Voice& voice, ChannelMix mix, AudioDevice* device) const {
    // The fade is squared: halfway through, the gain is a quarter.
    mix.gain *= voice.gain * square(voice.fade);
    mix.pitch *= voice.pitch;
    applyControls(voice.layer->controls, mix);
    // Stored before the device is checked, because advance needs it without one too. A pitch that
    // is not finite halts the voice instead of spoiling its position.
    voice.speed = std::isfinite(mix.pitch) ? std::max(mix.pitch, 0.f) : 0;
    if (!device)
        return;

    const bool isAudible = mix.gain >= quietestGain && voice.speed > 0 && voice.wait <= 0;
    // If all channels are busy, play gives none; the voice runs on unheard and asks again at each
    // update, from the place it has reached by then.
    if (isAudible && voice.channel)
        device->setMix(*voice.channel, mix);
    else if (isAudible)
        voice.channel = device->play(voice.clip, voice.layer->loops, voice.position, mix);
    else if (voice.channel)
        device->cut(*std::exchange(voice.channel, std::nullopt));
}

} // namespace engine
