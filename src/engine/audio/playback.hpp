#pragma once

#include "engine/audio/audio_device.hpp"
#include "engine/audio/sound_instance.hpp"

namespace engine {

class Mixer;

/// What a `SoundInstance` points at. It keeps its own place in each clip and holds a device channel only for what can
/// be heard, so that silent layers cost next to nothing and the device never decides what the game sees.
class Playback {
public:
    float volume = 1;
    float pitch = 1;
    bool isPlainSource = false;
    std::optional<Vec3> position;
    Ref<Transform> followed;

    explicit Playback(std::shared_ptr<const SoundEvent> event);

    PlaybackState state() const { return state_; }
    bool loops() const;
    /// Stopped, with every channel given back.
    bool isFinished() const { return state_ == PlaybackState::Stopped && voices_.empty(); }
    void start();
    void stop(StopMode mode);

    float parameter(std::string_view name) const;
    void setParameter(std::string_view name, float value);

    void update(Mixer& mixer, float seconds);
    /// The device that they belonged to has closed.
    void forgetChannels();

private:
    struct Parameter {
        std::string name;
        float target = 0;
        float heard = 0;
        float glide = 0;
    };
    /// One clip of one layer, under way.
    struct Voice {
        const SoundLayer* layer = nullptr;
        std::shared_ptr<const AudioClip> clip;
        float gain = 1;
        float pitch = 1;
        float wait = 0;      ///< Seconds of its delay still to pass.
        double position = 0; ///< Seconds into the clip.
        float speed = 0;     ///< The pitch that it was last mixed at.
        float fade = 1;
        bool isFadingOut = false;
        std::optional<AudioDevice::Channel> channel;
    };

    void adopt(std::shared_ptr<const SoundEvent> event);
    float heardValue(std::string_view name) const;
    void glideParameters(float seconds);
    void addVoices(Mixer& mixer);
    std::shared_ptr<const AudioClip> chooseClip(const SoundLayer& layer, Mixer& mixer) const;
    /// False once the voice is over.
    bool advance(Voice& voice, float seconds, AudioDevice* device) const;
    ChannelMix eventMix(Mixer& mixer) const;
    void applyControls(const std::vector<SoundControl>& controls, ChannelMix& mix) const;
    void applyDistance(const Transform& listener, ChannelMix& mix) const;
    void sound(Voice& voice, ChannelMix mix, AudioDevice* device) const;

    std::shared_ptr<const SoundEvent> event_;
    std::vector<Parameter> parameters_;
    std::vector<Voice> voices_;
    PlaybackState state_ = PlaybackState::Stopped;
};

} // namespace engine
