#pragma once

#include "engine/audio/audio_clip.hpp"
#include "support/world.hpp"

namespace support {

/// One channel of sound, and what can be measured on it.
struct Recording {
    std::vector<float> samples;
    int sampleRate = 44100;

    float peak() const;
    /// Root mean square.
    float loudness() const;
    /// The amplitude of the sine wave of that frequency in it.
    float amplitudeAt(float hertz) const;
    /// The frequency between the two at which it is strongest, to within a hundredth.
    float strongestFrequency(float lowest, float highest) const;
    /// The largest jump from one sample to the next: a click shows here.
    float largestStep() const;
};

/// Listens to the engine through the loopback device.
class Recorder {
public:
    struct Take {
        Recording left;
        Recording right;
    };

    explicit Recorder(World& world);

    /// Runs the world for so long, and gives what was heard meanwhile.
    Take record(Seconds duration);
    /// The left channel, after a moment for the latest changes to settle.
    Recording listen(Seconds duration = 0.2s);

private:
    World& world_;
};

/// A sine wave.
std::shared_ptr<const engine::AudioClip> testTone(float hertz, Seconds duration = 1s, float amplitude = 0.25f);

} // namespace support
