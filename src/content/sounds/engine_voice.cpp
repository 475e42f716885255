#include "content/sounds/engine_voice.hpp"

#include "content/sounds/generators.hpp"
#include "engine/core/jobs.hpp"
#include "engine/math/random.hpp"

namespace content {
using namespace engine;

namespace {

constexpr float loopSeconds = 1.3f;
constexpr float exhaustSoundSpeed = 480; ///< Metres a second, in hot gas.
/// The ratio of one loop's speed to the next: pitched much further, the pipe seems to change size.
constexpr float rpmStep = 1.5f;

/// What the cylinders put out over a whole number of cycles, before any pipe has coloured it.
struct Firings {
    std::array<Signal, 2> pipes;
    Signal knocks; ///< One impulse to a firing.
};

/// The pressure when an exhaust valve opens: a steep front and a long tail, wrapped round the end of the loop.
void addPulse(Signal& pipe, float start, float rise, float strength) {
    constexpr float tailInRises = 5;
    const auto first = static_cast<std::size_t>(std::ceil(start));
    const float riseDecay = std::exp(-1 / rise);
    const float tailDecay = std::exp(-1 / (rise * tailInRises));
    float front = std::pow(riseDecay, first - start);
    float tail = std::pow(tailDecay, first - start);
    for (std::size_t i = first; tail > 1e-3f; ++i, front *= riseDecay, tail *= tailDecay)
        pipe.samples[i % pipe.samples.size()] += strength * (tail - front);
}

Firings fire(const EngineVoice& voice, float rpm, float load) {
    const float cycleSeconds = 120 / rpm;
    const int cycles = std::max(roundToInt(loopSeconds / cycleSeconds), 1);
    const Signal silence = Signal::silence(cycles * cycleSeconds);
    Firings firings{{silence, silence}, silence};

    // Each cylinder keeps its own strength and timing at every speed, which is the growl below the firing note.
    Random random(voice.seed);
    const int cylinders = static_cast<int>(voice.firingOrder.size());
    std::vector<Vec2> quirks(cylinders);
    std::ranges::generate(quirks, [&] { return random.insideUnitCircle() * voice.roughness; });

    const float interval = static_cast<float>(silence.samples.size()) / (cycles * cylinders);
    const float riseSeconds = lerp(0.0005f, 0.00016f, load) * std::sqrt(3000 / rpm);
    const float unsteadiness = voice.roughness * lerp(1, 0.45f, load);
    for (int firing = 0; firing < cycles * cylinders; ++firing) {
        const Vec2 deviation = quirks[firing % cylinders] + random.insideUnitCircle() * unsteadiness;
        const float start = (firing + 0.5f + deviation.y * 0.2f) * interval;
        Signal& pipe = firings.pipes.at(voice.firingOrder[firing % cylinders]);
        addPulse(pipe, start, riseSeconds * Signal::sampleRate, 1 + deviation.x);
        firings.knocks.samples[static_cast<std::size_t>(start) % silence.samples.size()] = 1 + 2 * deviation.x;
    }
    return firings;
}

/// The open end reflects each pulse back inverted.
Signal throughPipe(const Signal& pressure, float length, float rasp, int seed) {
    const Signal turbulence = (whiteNoise(pressure.length(), seed) * pressure).processedAsLoop([](const Signal& noise) {
        return noise.bandPass(1600, 0.6f);
    });
    return (pressure + turbulence * (2 * rasp)).processedAsLoop([&](const Signal& gas) {
        return gas.highPass(35).echoed(2 * length / exhaustSoundSpeed, -0.55f, 1400);
    });
}

Signal exhaust(const EngineVoice& voice, const Firings& firings, float rpm, float load) {
    // The second bank is further from the ear, through a longer pipe.
    const Signal both = throughPipe(firings.pipes[0], voice.pipeLength, voice.rasp, voice.seed + 1) +
                        throughPipe(firings.pipes[1], voice.pipeLength * 1.22f, voice.rasp, voice.seed + 2) * 0.7f;
    const float opening = lerp(0.55f, 1, load) * lerp(0.7f, 1.25f, rpm / voice.highestRpm);
    return both.processedAsLoop([&](const Signal& sound) {
        return sound.boosted(voice.bodyHertz, 2, 7)
            .boosted(voice.bodyHertz * 2.7f, 3, 6)
            .lowPass(voice.mufflerHertz * opening)
            .saturated(lerp(1, 2.6f, load))
            .highPass(45);
    });
}

Signal valveTrain(const Firings& firings, int seed) {
    const Signal bursts =
        firings.knocks.processedAsLoop([](const Signal& knocks) { return knocks.lowPass(120, 0.5f); });
    return (whiteNoise(bursts.length(), seed) * bursts).processedAsLoop([](const Signal& noise) {
        return noise.bandPass(1900, 3) + noise.bandPass(3700, 4);
    });
}

/// Rises from silence at `from` to 1 at `to`, so that it and its mirror image add up to an even loudness.
void addCrossfade(Curve& curve, float from, float to) {
    curve.addKey({from, 0, to > from ? 0 : pi / 2 / (to - from), to > from ? pi / 2 / (to - from) : 0});
    curve.addKey({to, 1});
}

Curve shareOfSpeed(const std::vector<float>& speeds, std::size_t index) {
    Curve share;
    addCrossfade(share, index == 0 ? speeds[0] / 4 : speeds[index - 1], index == 0 ? speeds[0] * 0.7f : speeds[index]);
    if (index + 1 < speeds.size())
        addCrossfade(share, speeds[index + 1], speeds[index]);
    return share;
}

/// Reversing counts as throttle too.
Curve shareOfLoad(bool isLoaded) {
    Curve share;
    for (const float full : {-1.f, 1.f})
        addCrossfade(share, isLoaded ? full * 0.01f : full, isLoaded ? full : 0);
    return share;
}

std::vector<float> recordedSpeeds(const EngineVoice& voice) {
    const float span = voice.highestRpm / voice.lowestRpm;
    const int steps = std::max(roundToInt(std::log(span) / std::log(rpmStep)), 1);
    std::vector<float> speeds;
    for (int step = 0; step <= steps; ++step)
        speeds.push_back(voice.lowestRpm * std::pow(span, static_cast<float>(step) / steps));
    return speeds;
}

} // namespace

Signal engineLoop(const EngineVoice& voice, float rpm, float load) {
    const Firings firings = fire(voice, rpm, load);
    const Signal sound = exhaust(voice, firings, rpm, load).withLoudness(0.1f) +
                         valveTrain(firings, voice.seed + 3).withLoudness(0.06f * voice.clatter * lerp(1, 0.6f, load));
    return sound.withLoudness(lerp(0.1f, 0.2f, load) * lerp(0.65f, 1.1f, rpm / voice.highestRpm));
}

SoundEvent engineSound(const EngineVoice& voice, const std::string& rpmParameter,
                       const std::string& throttleParameter) {
    using enum SoundControl::Target;
    constexpr float pitchRange = 16;
    const std::vector<float> speeds = recordedSpeeds(voice);
    SoundEvent event{
        .layers = std::vector<SoundLayer>(speeds.size() * 2),
        .parameters = {{.name = rpmParameter, .glide = 0.02f}, {.name = throttleParameter, .glide = 0.07f}}};
    parallelFor(static_cast<int>(event.layers.size()), 1, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const float rpm = speeds[i / 2];
            const bool isLoaded = i % 2 == 1;
            event.layers[i] = {
                .clips = {engineLoop(voice, rpm, isLoaded ? 1 : 0).toClip()},
                .loops = true,
                .controls = {{Pitch, rpmParameter, Curve::linear({{0, 0}, {rpm * pitchRange, pitchRange}})},
                             {Gain, rpmParameter, shareOfSpeed(speeds, i / 2)},
                             {Gain, throttleParameter, shareOfLoad(isLoaded)}}};
        }
    });
    return event;
}

} // namespace content
