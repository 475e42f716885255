#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/math/curve.hpp"

#include <functional>
#include <optional>

namespace engine {

/// Makes one quality of a sound follow a parameter: the playing instance's own if it has one of that name, else the
/// global one, else 0. All the controls of a layer, its event and its buses multiply.
struct SoundControl {
    enum class Target {
        Gain,
        Pitch,  ///< Speed of playback.
        Treble, ///< Gain of the high frequencies, 0..1.
    };

    Target target = Target::Gain;
    std::string parameter;
    Curve curve; ///< From the parameter's value to a factor.
};

/// One strand of an event, which plays one of its clips at each start.
struct SoundLayer {
    /// Picked at random, never the same one twice running.
    mutable std::vector<std::shared_ptr<const AudioClip>> clips;
    /// If set, it fills an empty place among the clips when that is first picked.
    std::function<std::shared_ptr<const AudioClip>(int index)> makeClip;
    std::string selectBy; ///< If set, this parameter is the clip's index instead; out of range, the layer rests.
    bool loops = false;
    float gain = 1;
    float pitch = 1;
    float gainSpread = 0;  ///< Each start is quieter by up to this fraction.
    float pitchSpread = 0; ///< Each start is up to so many semitones higher or lower.
    float delay = 0;       ///< Seconds after the start.
    std::vector<SoundControl> controls;
};

/// A parameter that every instance of an event has from the start.
struct SoundParameter {
    std::string name;
    float initial = 0;
    float glide = 0; ///< Seconds in which the sound covers most of the way to a new value.
};

/// How a sound that has a place fades with distance.
struct SoundRange {
    float near = 8;  ///< Metres within which it is at full volume; twice as far is half as loud.
    float far = 300; ///< Metres at which it has died away.
};

/// The description of a sound; `SoundInstance` plays it. It ends with its last layer, so never if one loops.
struct SoundEvent {
    std::vector<SoundLayer> layers;
    std::string bus = "bus:/"; ///< If empty, it obeys no bus, not even the master.
    float gain = 1;
    float fadeIn = 0;                ///< Seconds.
    float fadeOut = 0.1f;            ///< Seconds, after a stop and for what a restart replaces.
    float reverbSend = 0;            ///< 0..1: how much of it the surroundings echo.
    std::optional<SoundRange> range; ///< Without one it is heard alike everywhere, from no direction.
    std::vector<SoundParameter> parameters;
    std::vector<SoundControl> controls;
    /// If set, this event only stands in for a looping one that is costly to make. That is asked for once there is a
    /// device to hear it; until then a started instance stays `Starting`.
    std::function<std::shared_ptr<const SoundEvent>()> deferredLoop;
};

} // namespace engine
