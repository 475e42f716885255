/*
 * Plays clips through OpenAL on a pool of sources made at the start. `play` claims a free source
 * and returns its index as the channel, `setMix` steers it, and `cut` or `letFinish` gives it up;
 * `endChanges` later puts it back in the pool. Changes belong between `beginChanges` and
 * `endChanges`, so that they are heard together. Each clip is uploaded on first use, and its
 * buffer is kept until the clip has gone.
 */
#include "engine/audio/audio_device.hpp"

#include "engine/platform/muted_error_stream.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

namespace engine {
namespace {

constexpr int channelCount = 96;
constexpr float maxGain = 16;
constexpr float minPitch = 0.01f;
constexpr float maxPitch = 16;
/// The reverb bus's volume at which the effect is fully up.
constexpr float maxReverbVolume = 4;
/// Long enough for the mixing thread to have ramped a cut channel down.
constexpr float cutSeconds = 0.08f;

// Looks the resampler up by name, since its index is up to the library. With no result, sources
// keep the default one.
std::optional<int> findCubicResampler() {
    if (alIsExtensionPresent("AL_SOFT_source_resampler"))
        for (int i = 0; i < alGetInteger(AL_NUM_RESAMPLERS_SOFT); ++i)
            if (std::string_view(alGetStringiSOFT(AL_RESAMPLER_NAME_SOFT, i)) == "Cubic")
                return i;
    return std::nullopt;
}

} // namespace

struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool isLoopback = false;
    ALuint filter = 0; ///< Scratch: a source copies a filter when it is given one.
    ALuint reverb = 0;
    ALuint reverbSlot = 0;

    // A context has to be released before it is destroyed, and the device closes last because the
    // context belongs to it. Either may be null after a start that failed half-way.
    ~Handles() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }
};

std::unique_ptr<AudioDevice> AudioDevice::openDefault() {
    // Every sound system that is tried and found wanting says so at length.
    const MutedErrorStream muted;
    auto handles = std::make_unique<Handles>();
    handles->device = alcOpenDevice(nullptr);
    return start(std::move(handles), {});
}

std::unique_ptr<AudioDevice> AudioDevice::openLoopback(int sampleRate) {
    auto handles = std::make_unique<Handles>();
    handles->device = alcLoopbackOpenDeviceSOFT(nullptr);
    handles->isLoopback = true;
    // These attributes fix the format that `render` relies on: interleaved stereo floats.
    return start(std::move(handles), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE});
}

// It owns `handles`, so an early return closes whatever had been opened.
std::unique_ptr<AudioDevice> AudioDevice::start(std::unique_ptr<Handles> handles, std::vector<int> attributes) {
    if (!handles->device)
        return nullptr;
    // The 0 ends the list and must stay last; callers pass their attributes without one. The
    // single auxiliary send is the one to the reverb.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_MAX_AUXILIARY_SENDS, 1, 0});
    handles->context = alcCreateContext(handles->device, attributes.data());
    if (!handles->context || !alcMakeContextCurrent(handles->context))
        return nullptr;
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(handles)));
}

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {
    // Gains are applied as `setMix` gets them, so OpenAL must not fade by distance as well.
    alDistanceModel(AL_NONE);
    alGenFilters(1, &handles_->filter);
    alFilteri(handles_->filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    alGenEffects(1, &handles_->reverb);
    alEffecti(handles_->reverb, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    alGenAuxiliaryEffectSlots(1, &handles_->reverbSlot);
    alAuxiliaryEffectSloti(handles_->reverbSlot, AL_EFFECTSLOT_AUXILIARY_SEND_AUTO, AL_FALSE);
    makeSources();
}

// Sources go before buffers, because OpenAL does not delete a buffer that a source still uses. The
// context is still current here, as `handles_` is destroyed after this body.
AudioDevice::~AudioDevice() {
    for (const Source& source : sources_)
        alDeleteSources(1, &source.name);
    for (const auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.name);
    alDeleteAuxiliaryEffectSlots(1, &handles_->reverbSlot);
    alDeleteEffects(1, &handles_->reverb);
    alDeleteFilters(1, &handles_->filter);
}

void AudioDevice::makeSources() {
    const std::optional<int> resampler = findCubicResampler();
    while (sources_.size() < channelCount) {
        ALuint name = 0;
        alGenSources(1, &name);
        // OpenAL may run out of sources early, which only makes the pool smaller.
        if (name == 0)
            return;
        // Positions count from the listener, so `setMix` can pass offsets. The gain limit is 1
        // unless raised, which would hold louder mixes down.
        alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(name, AL_MAX_GAIN, maxGain);
        if (resampler)
            alSourcei(name, AL_SOURCE_RESAMPLER_SOFT, *resampler);
        sources_.push_back({name});
    }
}

unsigned AudioDevice::bufferOf(const std::shared_ptr<const AudioClip>& clip) {
    Buffer& buffer = buffers_[clip.get()];
    if (buffer.name == 0)
        alGenBuffers(1, &buffer.name);
    // A new clip may have the address of one that has gone.
    if (buffer.clip.expired()) {
        buffer.clip = clip;
        // The size comes from whole frames, so an odd sample at the end is left out: 7 stereo
        // samples upload as 3 frames, or 6 floats.
        alBufferData(buffer.name, clip->channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32,
                     clip->samples.data(), static_cast<ALsizei>(clip->frameCount() * clip->channels * sizeof(float)),
                     clip->sampleRate);
    }
    return buffer.name;
}

std::optional<AudioDevice::Channel> AudioDevice::play(std::shared_ptr<const AudioClip> clip, bool loops,
                                                      double position, const ChannelMix& mix) {
    const auto source = std::ranges::find(sources_, Source::State::Free, &Source::state);
    if (source == sources_.end())
        return std::nullopt;
    const Channel channel = source - sources_.begin();
    alSourcei(source->name, AL_BUFFER, static_cast<ALint>(bufferOf(clip)));
    alSourcei(source->name, AL_LOOPING, loops);
    // The offset counts frames, not single samples: 1.5 seconds at 44100 Hz is 66150, whatever the
    // channels.
    alSourcei(source->name, AL_SAMPLE_OFFSET, static_cast<ALint>(position * clip->sampleRate));
    // The mix is set before the source starts, so its first moment has the right level, and before
    // the silencing below, which it would undo.
    setMix(channel, mix);
    // Joining a clip part-way would click: it stays silent until the next mix ramps it up.
    if (position > 0)
        alSourcef(source->name, AL_GAIN, 0);
    alSourcePlay(source->name);
    source->state = Source::State::Playing;
    source->clip = std::move(clip);
    return channel;
}

void AudioDevice::setMix(Channel channel, const ChannelMix& mix) {
    const ALuint source = sources_[channel].name;
    const auto filter = static_cast<ALint>(handles_->filter);
    alSourcef(source, AL_GAIN, clamp(mix.gain, 0, maxGain));
    alSourcef(source, AL_PITCH, clamp(mix.pitch, minPitch, maxPitch));
    // OpenAL's world is right-handed.
    alSource3f(source, AL_POSITION, mix.offset.x, mix.offset.y, -mix.offset.z);
    alSourcef(source, AL_SOURCE_RADIUS, mix.radius);
    alFilterf(filter, AL_LOWPASS_GAINHF, clamp01(mix.treble));
    // The scratch filter still has the gain of the last reverb send, so it must go back to 1 or
    // the direct sound would be quietened. The treble cut stays in force for both uses.
    alFilterf(filter, AL_LOWPASS_GAIN, 1);
    alSourcei(source, AL_DIRECT_FILTER, filter);
    alFilterf(filter, AL_LOWPASS_GAIN, clamp01(mix.reverbSend));
    alSource3i(source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(handles_->reverbSlot), 0, filter);
}

// The source plays on silently while the gain ramps down, since stopping it at once would click.
// It cannot be claimed again until `freeEndedSources` has counted out `cutSeconds`.
void AudioDevice::cut(Channel channel) {
    Source& source = sources_[channel];
    alSourcef(source.name, AL_GAIN, 0);
    source.state = Source::State::Cut;
    source.sinceCut = 0;
}

// The source is freed once OpenAL reports that it no longer plays. A looping clip does not get
// there by itself and has to be cut.
void AudioDevice::letFinish(Channel channel) {
    sources_[channel].state = Source::State::Finishing;
}

void AudioDevice::setReverb(const Reverb& reverb, float volume) {
    // The slot's gain stops at 1, so the volume is scaled down: 1 becomes 0.25, and 4 becomes 1.
    alAuxiliaryEffectSlotf(handles_->reverbSlot, AL_EFFECTSLOT_GAIN, clamp01(volume / maxReverbVolume));
    if (std::exchange(reverb_, reverb) == reverb)
        return;
    const ALuint effect = handles_->reverb;
    alEffectf(effect, AL_REVERB_GAIN, clamp01(reverb.level));
    alEffectf(effect, AL_REVERB_GAINHF, clamp01(reverb.brightness));
    alEffectf(effect, AL_REVERB_DECAY_TIME,
              clamp(reverb.decayTime, AL_REVERB_MIN_DECAY_TIME, AL_REVERB_MAX_DECAY_TIME));
    alEffectf(effect, AL_REVERB_REFLECTIONS_DELAY, clamp(reverb.delay, 0, AL_REVERB_MAX_REFLECTIONS_DELAY));
    alEffectf(effect, AL_REVERB_REFLECTIONS_GAIN, 0.5f);
    // A slot copies the effect when it is attached, so new values are not heard until this is done
    // again.
    alAuxiliaryEffectSloti(handles_->reverbSlot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect));
}

void AudioDevice::beginChanges() {
    alcSuspendContext(handles_->context);
}

void AudioDevice::endChanges(float elapsedSeconds) {
    alcProcessContext(handles_->context);
    // Ended sources let go of their buffers first, as a buffer still attached could not be deleted
    // in the next step.
    freeEndedSources(elapsedSeconds);
    freeUnusedBuffers();
}

void AudioDevice::freeEndedSources(float elapsedSeconds) {
    // A source in the `Playing` state is passed over even if its clip has run out, so the channel
    // stays with its holder until it is given up.
    for (Source& source : sources_) {
        bool hasEnded = false;
        if (source.state == Source::State::Cut) {
            // Checked before the time is added, so a fresh cut outlasts at least this call. With
            // frames of 0.1 seconds, the first call leaves it at 0.1 and the second frees it.
            hasEnded = source.sinceCut >= cutSeconds;
            source.sinceCut += elapsedSeconds;
        } else if (source.state == Source::State::Finishing) {
            ALint state = AL_STOPPED;
            alGetSourcei(source.name, AL_SOURCE_STATE, &state);
            hasEnded = state != AL_PLAYING;
        }
        if (hasEnded) {
            // OpenAL refuses to change the buffer of a playing source, so it is stopped first. The
            // reset then keeps only the name.
            alSourceStop(source.name);
            alSourcei(source.name, AL_BUFFER, 0);
            source = {source.name};
        }
    }
}

void AudioDevice::freeUnusedBuffers() {
    std::erase_if(buffers_, [](const auto& entry) {
        const Buffer& buffer = entry.second;
        if (buffer.clip.expired())
            alDeleteBuffers(1, &buffer.name);
        return buffer.clip.expired();
    });
}

void AudioDevice::setPaused(bool paused) {
    // A loopback device moves only when `render` is called, so there is nothing to hold. Repeating
    // the same value does not reach OpenAL.
    if (!handles_->isLoopback && std::exchange(paused_, paused) != paused)
        (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(handles_->device);
}

void AudioDevice::render(std::span<float> samples) {
    // OpenAL counts frames of two floats, so a span of 1024 asks for 512.
    if (handles_->isLoopback)
        alcRenderSamplesSOFT(handles_->device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

} // namespace engine
