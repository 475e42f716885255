/*
 * Synthesises raw tones, noises and control signals one sample at a time, for other code to filter
 * and shape. Most start in one helper that asks a callback for each sample, and a tone from a
 * contour first becomes a signal of frequencies, which the other overload turns into a wave.
 */
#include "content/sounds/generators.hpp"

#include "engine/math/random.hpp"

namespace content {
using namespace engine;

namespace {

// Calls `next` once for each sample, in order of time, so the callback may carry state such as a
// random generator from one sample to the next.
template <class Next>
Signal generated(float seconds, Next next) {
    Signal signal = Signal::silence(seconds);
    for (std::size_t i = 0; i < signal.samples.size(); ++i)
        signal.samples[i] = next(Signal::toSeconds(i));
    return signal;
}

/// A saw whose jump is rounded over two samples, which takes out most of the aliasing.
float sawAt(float phase, float step) {
    // `step` is the phase covered in one sample. The correction pulls both sides of the jump to 0:
    // at phase 0 it is -1 + 1. With a step of 0 neither branch is taken, so nothing is divided by
    // it.
    const float edge = phase < step ? square(1 - phase / step) : phase > 1 - step ? -square(1 + (phase - 1) / step) : 0;
    return 2 * phase - 1 + edge;
}

float waveAt(Wave wave, float phase, float step) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * pi * phase);
    case Wave::Triangle:
        return 1 - 4 * std::abs(repeat(phase + 0.25f, 1) - 0.5f);
    case Wave::Saw:
        return sawAt(phase, step);
    case Wave::Square:
        // Two saws half a turn apart: at phase 0.25 this is 0.5 - -0.5 = 1, at 0.75 it is -1.
        return sawAt(repeat(phase + 0.5f, 1), step) - sawAt(phase, step);
    }
    return 0;
}

} // namespace

Signal tone(Wave wave, const Contour& hertz, float seconds) {
    return tone(wave, generated(seconds, [&](float time) { return hertz.at(time); }));
}

Signal tone(Wave wave, const Signal& hertz) {
    Signal signal = hertz;
    double phase = 0;
    for (float& sample : signal.samples) {
        const double step = double{std::abs(sample)} / Signal::sampleRate;
        sample = waveAt(wave, static_cast<float>(phase), static_cast<float>(step));
        // Summing the steps keeps the wave continuous while the frequency changes. Whole turns are
        // dropped: 0.9 plus a step of 0.2 leaves 0.1.
        phase += step - std::floor(phase + step);
    }
    return signal;
}

Signal whiteNoise(float seconds, int seed) {
    Random random(seed);
    return generated(seconds, [&](float) { return random.range(-1.f, 1.f); });
}

Signal pinkNoise(float seconds, int seed) {
    // Three low-passes in parallel come within half a decibel of the slope.
    const Vec3 poles{0.99765f, 0.963f, 0.57f};
    const Vec3 gains{0.099046f, 0.2965164f, 1.0526913f};
    constexpr float directGain = 0.1848f;
    Signal signal = whiteNoise(seconds, seed);
    Vec3 state;
    for (float& sample : signal.samples) {
        state = state * poles + gains * sample;
        sample = state.x + state.y + state.z + sample * directGain;
    }
    // The slowest pole amplifies a steady input about 42 times (0.099 / 0.00235), so slow drift is
    // removed before the peak is set.
    return signal.highPass(20).withPeak(1);
}

Signal crackle(const Contour& clicksPerSecond, float seconds, int seed) {
    Random random(seed);
    return generated(seconds, [&](float time) {
        if (random.value() * Signal::sampleRate >= clicksPerSecond.at(time))
            return 0.f;
        const float strength = random.range(-1.f, 1.f);
        // Cubing keeps the sign but shrinks weak clicks: 0.5 becomes 0.125.
        return strength * square(strength);
    });
}

Signal wander(float low, float high, float turnsPerSecond, float seconds, int seed) {
    Random random(seed);
    float from = random.range(low, high);
    float to = random.range(low, high);
    float progress = 0;
    return generated(seconds, [&](float) {
        progress += turnsPerSecond / Signal::sampleRate;
        if (progress >= 1) {
            progress -= 1;
            // The old target becomes the new start, so the drift has no jump between turns.
            from = std::exchange(to, random.range(low, high));
        }
        return smoothStep(from, to, progress);
    });
}

} // namespace content
