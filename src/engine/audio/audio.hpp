#pragma once

#include "engine/audio/sound_event.hpp"

#include <span>
#include <string_view>

namespace engine {

float decibelsToGain(float decibels);

/// A group of events with one volume. "bus:/" is the master, and "bus:/a/b" plays through "bus:/a".
struct AudioBus {
    float volume = 1;                   ///< A factor, which may exceed 1.
    std::vector<SoundControl> controls; ///< On everything that plays through it.
};

/// The sound of the whole game. It works the same with no device open, only unheard.
///
/// The switches are independent of one another. Events obey their buses, and plain sources the listener's volume and
/// pause; muting and suspending reach both.
class Audio {
public:
    static constexpr std::string_view masterBus = "bus:/";
    /// Its volume is that of the echo, up to +12 dB.
    static constexpr std::string_view reverbBus = "bus:/Reverb";

    /// False if there is no sound device, which is not an error.
    static bool openDevice();
    static bool hasDevice();
    /// Mixes into `renderLoopback` instead of a sound card.
    static bool openLoopback(int sampleRate);
    /// The next stretch of the mix, left and right in turn.
    static void renderLoopback(std::span<float> samples);

    /// For a game in the background, whose frames have stopped: holds the device's output at once.
    static void setDevicePaused(bool paused);

    /// Made on first use, and valid for as long as the engine runs.
    static AudioBus& bus(std::string_view path);

    /// A value that is not finite is refused.
    static bool setGlobalParameter(std::string_view name, float value);
    /// 0 if it was never set.
    static float globalParameter(std::string_view name);

    static float listenerVolume();
    static void setListenerVolume(float volume);
    static bool isListenerPaused();
    static void setListenerPaused(bool paused);

    /// Muted sounds play on unheard.
    static bool isMuted();
    static void setMuted(bool muted);
    /// Suspended sounds stand still, and go on from there.
    static bool isSuspended();
    static void setSuspended(bool suspended);
};

} // namespace engine
