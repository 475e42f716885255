#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A recording in memory. It must not change once it has been played.
struct AudioClip {
    std::string name;
    std::vector<float> samples; ///< -1..1; left and right in turn if there are two channels.
    int sampleRate = 44100;     ///< Hz.
    int channels = 1;           ///< 1 or 2; only a mono clip comes from a direction.

    std::size_t frameCount() const { return samples.size() / channels; }
    /// Seconds.
    double length() const { return static_cast<double>(frameCount()) / sampleRate; }
};

} // namespace engine
