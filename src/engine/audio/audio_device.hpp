#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/listener.hpp"
#include "engine/math/vector.hpp"

#include <span>
#include <unordered_map>

namespace engine {

/// How one clip sounds at the moment.
struct ChannelMix {
    float gain = 1;
    float pitch = 1;
    float treble = 1;
    float reverbSend = 0;
    Vec3 offset;      ///< From the listener, in its frame; zero for a sound from no direction.
    float radius = 0; ///< Metres within which the sound surrounds the listener.
};

/// OpenAL: a fixed set of channels, one reverb, and a limiter on the output.
class AudioDevice {
public:
    using Channel = std::size_t;

    /// Null if there is no such device.
    static std::unique_ptr<AudioDevice> openDefault();
    static std::unique_ptr<AudioDevice> openLoopback(int sampleRate);

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    /// Plays from `position` seconds into the clip. Nothing if all channels are busy.
    std::optional<Channel> play(std::shared_ptr<const AudioClip> clip, bool loops, double position,
                                const ChannelMix& mix);
    void setMix(Channel channel, const ChannelMix& mix);
    /// Gives the channel back, after a ramp that keeps it from clicking.
    void cut(Channel channel);
    /// Gives the channel back once its clip has run out.
    void letFinish(Channel channel);
    void setReverb(const Reverb& reverb, float volume);

    /// Changes between these two are heard together.
    void beginChanges();
    void endChanges(float elapsedSeconds);

    /// Does nothing to a loopback device.
    void setPaused(bool paused);
    /// Does nothing unless this is a loopback device.
    void render(std::span<float> samples);

private:
    struct Handles;
    struct Source {
        enum class State { Free, Playing, Cut, Finishing };

        unsigned name = 0;
        State state = State::Free;
        float sinceCut = 0; ///< Seconds.
        std::shared_ptr<const AudioClip> clip;
    };
    struct Buffer {
        unsigned name = 0;
        std::weak_ptr<const AudioClip> clip;
    };

    explicit AudioDevice(std::unique_ptr<Handles> handles);
    static std::unique_ptr<AudioDevice> start(std::unique_ptr<Handles> handles, std::vector<int> attributes);

    void makeSources();
    unsigned bufferOf(const std::shared_ptr<const AudioClip>& clip);
    void freeEndedSources(float elapsedSeconds);
    void freeUnusedBuffers();

    std::unique_ptr<Handles> handles_;
    std::vector<Source> sources_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::optional<Reverb> reverb_;
    bool paused_ = false;
};

} // namespace engine
