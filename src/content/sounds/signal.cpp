/*
 * Implements the Signal type, a mono run of samples at a fixed rate, with the filters, envelopes
 * and mixing from which sounds are built. Most operations leave their signal alone and return a
 * new one, so they chain; add is the one that changes its own signal. Many are a per-sample
 * function run through changed, while the three passes share a single filter loop. looped and
 * processedAsLoop make or keep seamless loops, and toClip and stereoClip turn the result into
 * audio clips.
 */
#include "content/sounds/signal.hpp"

namespace content {
using namespace engine;

namespace {

constexpr float headroom = 0.98f;
// As an amplitude: 10^(-60 / 20) = 0.001.
constexpr float sixtyDecibelsDown = 0.001f;
/// Samples between two readings of a contour.
constexpr std::size_t controlPeriod = 16;

/// What a ring is multiplied by from one sample to the next.
double decayPerSample(float ringTime) {
    // Raised to the number of samples in the ring time, the result gives 0.001 again. The lower
    // limit of one sample prevents a division by zero for a ring time of 0.
    return std::pow(double{sixtyDecibelsDown}, 1 / std::max(double{ringTime} * Signal::sampleRate, 1.0));
}

/// Keeps a dying tail out of the denormal numbers, which are very slow.
float flushed(float value) {
    return std::abs(value) < 1e-20f ? 0 : value;
}

struct FilterOutputs {
    float low;
    float band;
    float high;
};

/// A state-variable filter with trapezoidal integrators, which stays stable however its frequency moves.
Signal filtered(Signal signal, const Contour& hertz, float q, float FilterOutputs::*output) {
    const float damping = 1 / q;
    float tuning = 0;
    float scale = 0;
    float bandState = 0;
    float lowState = 0;
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        // Reading the contour and taking a tangent are slow, so both happen every 16 samples. The
        // first pass falls on sample 0, so the zeros above are never used as tuning.
        if (i % controlPeriod == 0) {
            // The tangent grows without bound towards half the sample rate, hence the limit just
            // below it.
            tuning = std::tan(pi * clamp(hertz.at(Signal::toSeconds(i)) / Signal::sampleRate, 1e-5f, 0.49f));
            scale = 1 / (1 + tuning * (tuning + damping));
            bandState = flushed(bandState);
            lowState = flushed(lowState);
        }
        const float high = (signal.samples[i] - (tuning + damping) * bandState - lowState) * scale;
        const float band = tuning * high + bandState;
        const float low = tuning * band + lowState;
        bandState = 2 * band - bandState;
        lowState = 2 * low - lowState;
        // The raw band output peaks at q. Multiplying by 1 / q brings the centre frequency to a
        // gain of 1 for any q, which boosted relies on.
        signal.samples[i] = FilterOutputs{low, band * damping, high}.*output;
    }
    return signal;
}

// Calls change in order from the first sample on. struck depends on that, as it carries its level
// from one call to the next.
template <class Change>
Signal changed(Signal signal, Change change) {
    for (std::size_t i = 0; i < signal.samples.size(); ++i)
        signal.samples[i] = change(signal.samples[i], i);
    return signal;
}

/// Catmull-Rom, with silence outside the signal.
float sampleBetween(const std::vector<float>& samples, double position) {
    // The cast cuts towards zero, which is rounding down only for positions that are not negative.
    const auto whole = static_cast<std::ptrdiff_t>(position);
    const auto at = [&](std::ptrdiff_t i) { return i >= 0 && i < std::ssize(samples) ? samples[i] : 0; };
    const float a = at(whole - 1), b = at(whole), c = at(whole + 1), d = at(whole + 2);
    const auto t = static_cast<float>(position - whole);
    return b + t / 2 * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

} // namespace

std::size_t Signal::toSamples(float seconds) {
    // Negative times count as 0, so the result is fit for use as a size or an index.
    return std::max(roundToInt(seconds * sampleRate), 0);
}

float Signal::peak() const {
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

float Signal::loudness() const {
    double sum = 0;
    for (const float sample : samples)
        sum += square(sample);
    // The root of the mean square, with 0 for an empty signal to avoid dividing by zero.
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / samples.size()));
}

void Signal::add(const Signal& other, float at) {
    const std::size_t start = toSamples(at);
    // Read before the resize, which would change the count when a signal is added to itself.
    const std::size_t count = other.samples.size();
    samples.resize(std::max(samples.size(), start + count));
    // Backwards, so that a signal can be added to itself.
    for (std::size_t i = count; i-- > 0;)
        samples[start + i] += other.samples[i];
}

Signal Signal::operator+(const Signal& other) const {
    Signal sum = *this;
    sum.add(other);
    return sum;
}

Signal Signal::operator*(float gain) const {
    return changed(*this, [gain](float sample, std::size_t) { return sample * gain; });
}

Signal Signal::operator*(const Signal& other) const {
    // The product is as long as the shorter signal. Swapping puts that one on the left, so the
    // index stays inside both. A sum, in contrast, is as long as the longer one.
    if (other.samples.size() < samples.size())
        return other * *this;
    return changed(*this, [&](float sample, std::size_t i) { return sample * other.samples[i]; });
}

Signal Signal::lowPass(const Contour& hertz, float q) const {
    return filtered(*this, hertz, q, &FilterOutputs::low);
}

Signal Signal::highPass(const Contour& hertz, float q) const {
    return filtered(*this, hertz, q, &FilterOutputs::high);
}

Signal Signal::bandPass(const Contour& hertz, float q) const {
    return filtered(*this, hertz, q, &FilterOutputs::band);
}

Signal Signal::boosted(float hertz, float q, float decibels) const {
    // The band has a gain of 1 at its centre, so adding it g - 1 times gives g there: 10 dB is a
    // factor of 3.16, of which 2.16 is added. Negative decibels cut.
    return *this + bandPass(hertz, q) * (std::pow(10.f, decibels / 20) - 1);
}

Signal Signal::resonated(std::span<const Resonance> resonances) const {
    Signal ringing;
    const auto isSounding = [](float sample) { return sample != 0; };
    // One past the last sample that is not zero, or 0 for silence. Ring times count from here, not
    // from the end of the signal.
    const std::size_t excited = std::find_if(samples.rbegin(), samples.rend(), isSounding).base() - samples.begin();
    for (const auto [hertz, ringTime, gain] : resonances) {
        // A pitch from half the sample rate up cannot be represented and would fold back to a
        // lower one.
        if (hertz >= sampleRate / 2)
            continue;
        const double angle = 2 * pi * hertz / sampleRate;
        const double radius = decayPerSample(ringTime);
        // The recursion alone would answer a single sample of 1 with a sine of height 1 /
        // sin(angle). This factor cancels that, so gain is the height at which the ring starts to
        // decay.
        const double inputGain = gain * std::sin(angle);
        const double feedback = 2 * radius * std::cos(angle);
        const std::size_t count = excited + toSamples(ringTime);
        // Only ever grows, so resonances of different lengths add up. The result holds the ringing
        // alone, without the signal that excited it.
        ringing.samples.resize(std::max({ringing.samples.size(), count, samples.size()}));
        double last = 0;
        double beforeLast = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double next =
                (i < excited ? samples[i] * inputGain : 0) - radius * radius * beforeLast + feedback * last;
            beforeLast = std::exchange(last, next);
            ringing.samples[i] += static_cast<float>(next);
        }
    }
    return ringing;
}

Signal Signal::echoed(float delay, float feedback, float dullAboveHertz) const {
    // At least one sample, so that the loop reads a value that is already finished.
    const std::size_t lag = std::max<std::size_t>(toSamples(delay), 1);
    const float follow = 1 - std::exp(-2 * pi * dullAboveHertz / sampleRate);
    Signal result = *this;
    float echo = 0;
    for (std::size_t i = lag; i < samples.size(); ++i) {
        // Reads from the result, so echoes are echoed again, duller each time. The length stays
        // that of the input, and later repeats are cut off.
        echo = flushed(echo + (result.samples[i - lag] - echo) * follow);
        result.samples[i] += echo * feedback;
    }
    return result;
}

Signal Signal::saturated(float drive) const {
    const float height = peak();
    if (height == 0 || drive <= 0)
        return *this;
    const auto softClip = [](float value) { return value / std::sqrt(1 + value * value); };
    // Scales the peak back to its old height, so only quieter samples gain. With a drive of 3, a
    // sample at half the peak comes out at 0.832 / 0.949 = 0.88 of it.
    const float makeUp = height / softClip(drive);
    return changed(*this, [&](float sample, std::size_t) { return softClip(sample * (drive / height)) * makeUp; });
}

Signal Signal::shaped(const Contour& gain) const {
    return changed(*this, [&](float sample, std::size_t i) { return sample * gain.at(toSeconds(i)); });
}

Signal Signal::struck(float attack, float ringTime) const {
    const std::size_t top = toSamples(attack);
    const auto decay = static_cast<float>(decayPerSample(ringTime));
    float level = 1;
    return changed(*this, [&](float sample, std::size_t i) {
        // The exchange hands out the level before it decays, so the first sample after the attack
        // has full strength. With an attack of 0, top is 0 and the division is never reached.
        return sample * (i < top ? static_cast<float>(i) / top : std::exchange(level, flushed(level * decay)));
    });
}

Signal Signal::faded(float fadeIn, float fadeOut) const {
    const auto ramp = [](std::size_t fromEdge, float seconds) {
        return seconds > 0 ? smoothStep(0, 1, toSeconds(fromEdge) / seconds) : 1;
    };
    return changed(*this, [&](float sample, std::size_t i) {
        // The first and last samples are multiplied by 0 when their fade has a length. A length of
        // 0 means no fade at that end.
        return sample * ramp(i, fadeIn) * ramp(samples.size() - 1 - i, fadeOut);
    });
}

Signal Signal::trimmed() const {
    const auto isHeard = [floor = peak() * sixtyDecibelsDown](float sample) { return std::abs(sample) > floor; };
    const auto first = std::ranges::find_if(samples, isHeard);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), isHeard).base();
    // In silence nothing is heard, so first is the end and last the beginning. The maximum turns
    // that into an empty range.
    return {{first, std::max(first, last)}};
}

Signal Signal::pitched(float factor) const {
    // Reading faster raises all frequencies, and those pushed past half the sample rate would fold
    // back. They are filtered out beforehand.
    const Signal source = factor > 1 ? lowPass(0.45f * sampleRate / factor) : *this;
    // The silence serves only for its length. With a factor of 1.5, sample 100 is read from
    // position 150 and 3 seconds shrink to 2. The factor must be above 0.
    return changed(silence(length() / factor),
                   [&](float, std::size_t i) { return sampleBetween(source.samples, i * double{factor}); });
}

Signal Signal::looped(float overlap) const {
    // Limited to half the signal, so that the tail does not reach into the stretch it is blended
    // with.
    const std::size_t blended = std::min(toSamples(overlap), samples.size() / 2);
    // The tail is taken off here and mixed into the head below. At i = 0 the head is purely the
    // tail's first sample, which used to follow the loop's last one, so the seam is continuous. A
    // take of 2.6 seconds with an overlap of 0.4 leaves 2.2.
    Signal loop{{samples.begin(), samples.end() - blended}};
    for (std::size_t i = 0; i < blended; ++i) {
        // Unrelated noises add by power, so these weights keep the loudness even.
        const float angle = pi / 2 * i / blended;
        loop.samples[i] = samples[i] * std::sin(angle) + samples[loop.samples.size() + i] * std::cos(angle);
    }
    return loop;
}

Signal Signal::processedAsLoop(const std::function<Signal(const Signal&)>& process) const {
    constexpr float settlingTime = 0.25f;
    if (samples.empty())
        return {};
    const std::size_t count = samples.size();
    const std::size_t runIn = toSamples(settlingTime);
    // Chosen so that the run-in ends where the loop starts. With 100 samples and a run-in of 250,
    // first is 50, and index 250 reads (50 + 250) % 100 = 0.
    const std::size_t first = count - runIn % count;
    Signal repeated{std::vector<float>(runIn + count)};
    for (std::size_t i = 0; i < repeated.samples.size(); ++i)
        repeated.samples[i] = samples[(first + i) % count];
    Signal result = process(repeated);
    // process may return another length, as ringing does. This restores it, so that the erase
    // below leaves exactly one loop.
    result.samples.resize(runIn + count);
    result.samples.erase(result.samples.begin(), result.samples.begin() + runIn);
    return result;
}

Signal Signal::withPeak(float newPeak) const {
    const float height = peak();
    return height > 0 ? *this * (newPeak / height) : *this;
}

Signal Signal::withLoudness(float newLoudness) const {
    const float height = peak();
    // The smaller factor wins, so a spiky signal ends up quieter than asked. With loudness 0.1 and
    // peak 0.5, asking for 0.3 gives a factor of 1.96 instead of 3, and a loudness of 0.196.
    return height > 0 ? *this * std::min(newLoudness / loudness(), headroom / height) : *this;
}

std::shared_ptr<const AudioClip> Signal::toClip(std::string name) const {
    return std::make_shared<AudioClip>(AudioClip{std::move(name), samples, sampleRate});
}

std::shared_ptr<const AudioClip> stereoClip(const Signal& left, const Signal& right, std::string name) {
    AudioClip clip{.name = std::move(name), .sampleRate = Signal::sampleRate, .channels = 2};
    // Samples alternate left and right. The shorter signal sets the length, and what the longer
    // one has beyond it is dropped.
    for (std::size_t i = 0; i < std::min(left.samples.size(), right.samples.size()); ++i)
        clip.samples.insert(clip.samples.end(), {left.samples[i], right.samples[i]});
    return std::make_shared<AudioClip>(std::move(clip));
}

} // namespace content
