#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/math/curve.hpp"

#include <functional>
#include <span>

namespace content {

/// A quantity over the seconds of a sound: a plain number, or a curve.
class Contour {
public:
    Contour(float value) : Contour(engine::Curve::constant(value)) {}
    Contour(engine::Curve curve) : curve_(std::move(curve)) {}
    /// Straight lines through the points (seconds, value).
    Contour(std::initializer_list<engine::Vec2> points) : Contour(engine::Curve::linear(points)) {}

    float at(float seconds) const { return curve_.evaluate(seconds); }

private:
    engine::Curve curve_;
};

/// One way in which a struck thing rings.
struct Resonance {
    float hertz = 440;
    float ringTime = 0.5f; ///< Seconds to fall by 60 dB.
    float gain = 1;        ///< The amplitude that an impulse of 1 gives it.
};

/// A mono sound being made. Each step gives a new signal, so that they chain:
///
///     whiteNoise(2.5f, seed).bandPass(900, 4).looped(0.5f).withLoudness(0.1f).toClip("Skid")
class [[nodiscard]] Signal {
public:
    static constexpr int sampleRate = 44100;
    /// The `q` of a filter that does not ring; larger is narrower.
    static constexpr float flat = 0.7071f;

    std::vector<float> samples;

    static Signal silence(float seconds) { return {std::vector<float>(toSamples(seconds))}; }
    static std::size_t toSamples(float seconds);
    static float toSeconds(std::size_t samples) { return static_cast<float>(samples) / sampleRate; }

    float length() const { return toSeconds(samples.size()); }
    float peak() const;
    /// Root mean square.
    float loudness() const;

    /// Mixes `other` in from so many seconds on, growing if need be.
    void add(const Signal& other, float at = 0);
    Signal operator+(const Signal& other) const;
    Signal operator*(float gain) const;
    /// Sample by sample; as long as the shorter one.
    Signal operator*(const Signal& other) const;

    // Filters, of 12 dB an octave. The band-pass has a gain of 1 at its centre.
    Signal lowPass(const Contour& hertz, float q = flat) const;
    Signal highPass(const Contour& hertz, float q = flat) const;
    Signal bandPass(const Contour& hertz, float q = 1) const;
    /// Raises or lowers one band.
    Signal boosted(float hertz, float q, float decibels) const;
    /// Only the ringing that it excites, which lengthens it.
    Signal resonated(std::span<const Resonance> resonances) const;
    /// Adds echoes that grow duller; with a short delay it sounds like a pipe. `feedback` is -1..1.
    Signal echoed(float delay, float feedback, float dullAboveHertz) const;
    /// Rounds the peaks off, which adds grit: a `drive` of 1 is mild and 5 is harsh. The peak stays the same.
    Signal saturated(float drive) const;

    Signal shaped(const Contour& gain) const;
    /// Rises over `attack` and has fallen by 60 dB after a further `ringTime`.
    Signal struck(float attack, float ringTime) const;
    /// Begins and ends in silence.
    Signal faded(float fadeIn, float fadeOut) const;
    /// Without what is 60 dB below the peak at either end.
    Signal trimmed() const;
    /// Played so many times as fast.
    Signal pitched(float factor) const;

    /// Shorter by `overlap`: its end is blended into its start, so that it repeats without a seam. For noisy sounds;
    /// give a tone a whole number of waves instead.
    Signal looped(float overlap) const;
    /// Filters a loop as if it had always been playing, so that it stays seamless. `process` must not shorten it.
    Signal processedAsLoop(const std::function<Signal(const Signal&)>& process) const;

    Signal withPeak(float peak) const;
    /// As near to that root mean square as it can be without clipping.
    Signal withLoudness(float loudness) const;

    std::shared_ptr<const engine::AudioClip> toClip(std::string name = {}) const;
};

/// As long as the shorter side.
std::shared_ptr<const engine::AudioClip> stereoClip(const Signal& left, const Signal& right, std::string name = {});

} // namespace content
