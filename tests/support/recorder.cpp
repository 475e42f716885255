/*
 * Runs the world in step with a loopback sound device, collects the samples and measures them.
 * Opening the device in the constructor comes first; record then alternates one world frame with
 * one block of sound. The measurements work on a finished recording, and testTone makes a known
 * sine to compare them with.
 */
#include "support/recorder.hpp"

#include "engine/audio/audio.hpp"

namespace support {
namespace {

constexpr int sampleRate = 44100;
constexpr double fullTurn = 2 * std::numbers::pi;

} // namespace

float Recording::peak() const {
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

float Recording::loudness() const {
    double sum = 0;
    for (const float sample : samples)
        sum += sample * sample;
    // Needs at least one sample, as the mean divides by their count.
    return static_cast<float>(std::sqrt(sum / samples.size()));
}

float Recording::amplitudeAt(float hertz) const {
    // Goertzel's algorithm.
    const double feedback = 2 * std::cos(fullTurn * hertz / sampleRate);
    // The two latest outputs of a resonator tuned to the frequency; they start at zero, as if
    // silence came before.
    double last = 0;
    double beforeLast = 0;
    for (const float *sample = samples.data(), *end = sample + samples.size(); sample != end; ++sample) {
        const double next = *sample + feedback * last - beforeLast;
        beforeLast = last;
        last = next;
    }
    // The squared magnitude at that frequency. A sine of amplitude 0.25 over 44100 samples has a
    // magnitude of about 5512, and twice that over 44100 is 0.25 again.
    const double power = last * last + beforeLast * beforeLast - feedback * last * beforeLast;
    // Rounding can leave a tiny negative power, which the square root must not get.
    return static_cast<float>(2 * std::sqrt(std::max(power, 0.0)) / samples.size());
}

float Recording::strongestFrequency(float lowest, float highest) const {
    // Half the spacing that the length can tell apart: 8820 samples, or 0.2 s, give 2.5 Hz.
    const float resolution = 0.5f * sampleRate / samples.size();
    // Pairs compare by amplitude first, and a tie goes to the higher frequency.
    std::pair<float, float> strongest;
    // The lowest frequency must be above zero, or the step is zero and the loop never ends. At 100
    // Hz the step is 1 Hz, at 1000 Hz the 2.5 Hz above.
    for (float hertz = lowest; hertz <= highest; hertz += std::min(resolution, hertz / 100))
        strongest = std::max(strongest, {amplitudeAt(hertz), hertz});
    return strongest.second;
}

float Recording::largestStep() const {
    float step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

Recorder::Recorder(World& world) : world_(world) {
    if (!engine::Audio::openLoopback(sampleRate))
        throw std::runtime_error("There is no loopback sound device");
}

Recorder::Take Recorder::record(Seconds duration) {
    Take take;
    // Left and right samples alternate: a frame of 1/60 s takes 735 of each, so 1470 floats.
    std::vector<float> frame(2 * std::lround(world_.frameTime * sampleRate));
    for (long frames = std::lround(duration.count() / world_.frameTime); frames > 0; --frames) {
        world_.runFrames();
        engine::Audio::renderLoopback(frame);
        for (std::size_t i = 0; i < frame.size(); i += 2) {
            take.left.samples.push_back(frame[i]);
            take.right.samples.push_back(frame[i + 1]);
        }
    }
    return take;
}

Recording Recorder::listen(Seconds duration) {
    // Thrown away, but the world runs on meanwhile.
    record(0.1s);
    return record(duration).left;
}

std::shared_ptr<const engine::AudioClip> testTone(float hertz, Seconds duration, float amplitude) {
    auto clip = std::make_shared<engine::AudioClip>();
    for (long i = 0; i < std::lround(duration.count() * clip->sampleRate); ++i)
        clip->samples.push_back(amplitude * static_cast<float>(std::sin(fullTurn * hertz * i / clip->sampleRate)));
    return clip;
}

} // namespace support
