/*
 * Synthesises looping sounds from noise, tones and crackles, and returns each as a SoundEvent. A
 * generator's take is closed into a seamless loop by looped, brought to a set loudness and wrapped
 * as a clip, by loopOf for one channel or by wideLoopOf for two. The whines and the siren skip
 * that blending, because their tones fit whole waves into the clip. Curves over speed, revs,
 * throttle or rain then steer pitch and gain.
 */
#include "content/sounds/loops.hpp"

#include "content/sounds/generators.hpp"
#include "engine/math/random.hpp"
#include "game/sound/audio_controller.hpp"

namespace content::loops {

using namespace engine;
using enum SoundControl::Target;
using Controller = game::fmodAudioController;

namespace {

constexpr float takeLength = 2.6f; // Seconds, of which the overlap is lost in closing the loop.
constexpr float overlap = 0.4f;

constexpr const char* speed = Controller::ParameterSpeedKph;

SoundLayer loopOf(const Signal& take, float loudness, std::vector<SoundControl> controls = {}) {
    return {.clips = {take.looped(overlap).withLoudness(loudness).toClip()},
            .loops = true,
            .controls = std::move(controls)};
}

/// All round the listener: each ear gets a take of its own.
SoundLayer wideLoopOf(Signal (*make)(int seed), float loudness, std::vector<SoundControl> controls = {}) {
    // The generators used here add at most 2 to their seed, so seeds 100 apart keep the two ears
    // from sharing a noise.
    const auto ear = [&](int seed) { return make(seed).looped(overlap).withLoudness(loudness); };
    return {.clips = {stereoClip(ear(100), ear(200))}, .loops = true, .controls = std::move(controls)};
}

/// One second of a note and its octave. The note must be a whole number of hertz.
SoundLayer whine(float hertz, float loudness) {
    // Whole waves in exactly one second let the end run into the start without blending: 900 Hz
    // gives 900 waves, its octave 1800.
    const Signal note = tone(Wave::Sine, hertz, 1) + tone(Wave::Sine, 2 * hertz, 1) * 0.3f;
    return {.clips = {note.withLoudness(loudness).toClip()}, .loops = true};
}

/// Short notes that slide upwards, as bubbles do when they rise.
Signal bubbles(int count, float lowestHertz, float highestHertz, int seed) {
    constexpr float longest = 0.09f; // Seconds.
    Random random(seed);
    Signal all = Signal::silence(takeLength);
    for (int i = 0; i < count; ++i) {
        const float hertz = random.range(lowestHertz, highestHertz);
        const float seconds = random.range(longest / 3, longest);
        const Signal bubble = tone(Wave::Sine, {{0, hertz}, {seconds, hertz * 1.7f}}, seconds).struck(0.004f, seconds);
        // Drawn in a statement of its own, because C++ does not fix the order in which arguments
        // are evaluated, and the order of draws decides what a seed sounds like.
        const float strength = random.range(0.2f, 1.f);
        // The latest start is 2.6 - 0.09 = 2.51 seconds, so even the longest bubble ends within
        // the take and add does not lengthen it.
        all.add(bubble * strength, random.range(0.f, takeLength - longest));
    }
    return all;
}

Signal wind(int seed) {
    return pinkNoise(takeLength, seed).bandPass(650, 0.6f) * wander(0.65f, 1, 3, takeLength, seed + 1);
}

Signal drizzle(int seed) {
    // These loudnesses only set the balance of hiss to drops. wideLoopOf scales the sum again.
    return pinkNoise(takeLength, seed).highPass(1400).lowPass(8000).withLoudness(0.1f) +
           crackle(350, takeLength, seed + 1).bandPass(3200, 1.5f).withLoudness(0.05f);
}

Signal rainOnRoof(int seed) {
    constexpr Resonance roof[] = {{310, 0.05f, 1}, {540, 0.04f, -0.8f}, {930, 0.03f, 0.7f}, {1700, 0.02f, -0.5f}};
    // The ringing ends up to 0.05 seconds after the last drop, and where that drop falls depends
    // on the seed, so the length differs between ears until it is cut.
    Signal drumming = crackle(220, takeLength, seed + 2).resonated(roof);
    drumming.samples.resize(Signal::toSamples(takeLength)); // Both ears' loops must be equally long.
    return drumming;
}

} // namespace

// The pitch curve is proportional to speed, 0.01 for each km/h, and so reaches 1 at 100 km/h.
SoundEvent gearWhine() {
    return {.layers = {whine(900, 0.02f)},
            .controls = {{Pitch, speed, Curve::linear({{0, 0}, {400, 4}})},
                         {Gain, speed, Curve::linear({{3, 0}, {40, 1}})},
                         {Gain, Controller::ParameterThrottle, Curve::linear({{0, 0.3f}, {1, 1}})}}};
}

SoundEvent turboWhistle() {
    return {.layers = {whine(3000, 0.015f)},
            .controls = {{Pitch, Controller::ParameterRpm, Curve::linear({{0, 0.2f}, {9000, 1.6f}})},
                         {Gain, Controller::ParameterRpm, Curve::linear({{1800, 0}, {5500, 1}})}}};
}

SoundEvent skid() {
    // Each tyre sticks and slips at a note of its own.
    const auto squeal = [](float hertz, int seed) {
        // A slow drift of 6% either way plus a fast flutter of 4%. Each squeal uses up three seeds
        // in a row, which is why the calls below pass 1, 4 and 7 and the scrub takes 10.
        const Signal pitch = wander(hertz * 0.94f, hertz * 1.06f, 7, takeLength, seed) +
                             wander(-0.04f * hertz, 0.04f * hertz, 130, takeLength, seed + 1);
        return tone(Wave::Saw, pitch).lowPass(2 * hertz) * wander(0.3f, 1, 11, takeLength, seed + 2);
    };
    const Signal squeals = squeal(780, 1) + squeal(1010, 4) * 0.7f + squeal(1330, 7) * 0.35f;
    const Signal scrub = pinkNoise(takeLength, 10).bandPass(900, 0.8f);
    return {.layers = {loopOf(squeals.withLoudness(0.1f) + scrub.withLoudness(0.07f), 0.1f)}};
}

SoundEvent gravel() {
    const Signal stones = crackle(1600, takeLength, 20).bandPass(2100, 0.8f) * wander(0.4f, 1, 14, takeLength, 21);
    const Signal earth = pinkNoise(takeLength, 22).lowPass(520).highPass(70);
    return {.layers = {loopOf(stones.withLoudness(0.06f) + earth.withLoudness(0.08f), 0.1f)}};
}

SoundEvent wading() {
    const Signal spray = pinkNoise(takeLength, 30).bandPass(1300, 0.5f) * wander(0.3f, 1, 6, takeLength, 31);
    const Signal water = spray.withLoudness(0.1f) + bubbles(70, 350, 1400, 32).withLoudness(0.05f);
    // Dividing by the multiplier cancels a later gain of that size, leaving 0.11. withLoudness
    // caps the peak, so a very small multiplier would not be made up for in full.
    return {.layers = {loopOf(water, 0.11f / Controller::WaterVolumeMultiplier)}};
}

// The curves are laid out for the tenfold value: the gain point at 150 stands for 15 km/h and the
// pitch point at 500 for 50 km/h.
SoundEvent mud() {
    const Signal suck = wander(0.1f, 1, 9, takeLength, 41);
    // Multiplying by the same signal twice squares the gain: 0.1 becomes 0.01 while 1 stays 1,
    // which deepens the gaps between the sucks.
    const Signal slop = pinkNoise(takeLength, 40).lowPass(800, 2).highPass(90) * suck * suck;
    const Signal mire = slop.withLoudness(0.1f) + bubbles(35, 130, 420, 42).withLoudness(0.07f);
    // It is told ten times the speed.
    return {.layers = {loopOf(mire, 0.1f / Controller::MudVolumeMultiplier)},
            .parameters = {{.name = speed, .glide = 0.1f}},
            .controls = {{Pitch, speed, Curve::linear({{0, 0.75f}, {500, 1.35f}})},
                         {Gain, speed, Curve::linear({{0, 0.3f}, {150, 1}})}}};
}

SoundEvent roadAndWind() {
    // The two layers have curves of their own. At 50 km/h the roar's gain curve is already at 0.5,
    // while the wind's is still at 0.
    const Signal roar = pinkNoise(takeLength, 50).boosted(140, 1.2f, 7).lowPass(1000).highPass(50);
    return {.layers = {loopOf(roar, 0.055f,
                              {{Gain, speed, Curve::linear({{2, 0}, {50, 0.5f}, {160, 1}})},
                               {Pitch, speed, Curve::linear({{0, 0.6f}, {250, 1.5f}})}}),
                       wideLoopOf(wind, 0.06f,
                                  {{Gain, speed, Curve::linear({{50, 0}, {130, 0.35f}, {260, 1}})},
                                   {Pitch, speed, Curve::linear({{50, 0.7f}, {300, 1.7f}})}})},
            .parameters = {{.name = speed, .glide = 0.08f}}};
}

SoundEvent rain() {
    // Given to the roof layer alone, so the drizzle does not depend on this parameter here.
    const SoundControl downpour{Gain, Controller::ParameterRainSpeed, Curve::linear({{0.3f, 0}, {1, 1}})};
    return {.layers = {wideLoopOf(drizzle, 0.045f), wideLoopOf(rainOnRoof, 0.035f, {downpour})}, .fadeIn = 0.5f};
}

SoundEvent siren() {
    // The mean of 1000 Hz puts a whole number of waves into the sweep.
    constexpr float sweep = 4; // Seconds.
    // Both slopes average 1000 Hz, so the sweep holds 1.6 * 1000 + 2.4 * 1000 = 4000 waves.
    // Whoever changes a pitch or a time must keep that product whole, or the loop clicks.
    const Signal wail = tone(Wave::Square, {{0, 650}, {1.6f, 1350}, {sweep, 650}}, sweep);
    // Filters starting from rest would make the first samples differ from what follows the last
    // ones. Running them in on the loop itself avoids that and keeps the length of exactly one
    // sweep.
    const Signal horn =
        wail.processedAsLoop([](const Signal& sound) { return sound.bandPass(1300, 0.9f).lowPass(4000); });
    return {.layers = {{.clips = {horn.withLoudness(0.09f).toClip("Siren")}, .loops = true}}};
}

} // namespace content::loops
