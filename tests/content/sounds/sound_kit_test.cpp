/*
 * Measures the sounds that the generators compute against figures known from acoustics. Signals
 * are wrapped by measured() so that the recorder's analysis can be used on them directly; only the
 * engine test plays its sound in a world, because its pitch and loudness follow parameters while
 * it runs. Noise and impacts take fixed seeds, which keeps the results the same from run to run.
 */
#include "content/sounds/engine_voice.hpp"
#include "content/sounds/generators.hpp"
#include "content/sounds/impacts.hpp"
#include "content/sounds/speech.hpp"
#include "engine/audio/sound_instance.hpp"
#include "support/recorder.hpp"

namespace content {
namespace {

using support::IsBetween;
using support::Recording;

Recording measured(const Signal& signal) {
    return {signal.samples};
}

/// The kink where the loop closes, as a multiple of the sharpest one inside it.
float seamOf(const Signal& loop) {
    // A kink is the second difference of three neighbouring samples, taken around the end of the
    // loop. A result of 1 or less means that the seam is no sharper than the sound itself. The
    // loop needs a bend somewhere inside, or the division would be by zero.
    const std::vector<float>& s = loop.samples;
    const std::size_t count = s.size();
    const auto kinkAt = [&](std::size_t i) {
        return std::abs(s[(i + count - 1) % count] - 2 * s[i] + s[(i + 1) % count]);
    };
    float sharpest = 0;
    for (std::size_t i = 1; i + 1 < count; ++i)
        sharpest = std::max(sharpest, kinkAt(i));
    return std::max(kinkAt(0), kinkAt(count - 1)) / sharpest;
}

TEST(SoundKit, WavesHaveTheirOvertones) {
    // The figures are the Fourier series of each shape at full height. A saw has 2/(πn) at
    // overtone n, a square 4/(πn) and a triangle 8/(π²n²), the last two at odd n only: the
    // square's third is 1.273 / 3 = 0.424.
    const std::tuple<Wave, float, float, float> cases[] = {{Wave::Sine, 1, 0, 0},
                                                           {Wave::Triangle, 0.811f, 0, 0.09f},
                                                           {Wave::Saw, 0.637f, 0.318f, 0.212f},
                                                           {Wave::Square, 1.273f, 0, 0.424f}};
    for (const auto& [wave, first, second, third] : cases) {
        const Recording sound = measured(tone(wave, 200, 0.1f));
        EXPECT_NEAR(sound.amplitudeAt(200), first, 0.01f);
        EXPECT_NEAR(sound.amplitudeAt(400), second, 0.01f);
        EXPECT_NEAR(sound.amplitudeAt(600), third, 0.01f);
    }
}

TEST(SoundKit, FiltersKeepTheirBand) {
    // The outer tones lie two octaves from the filters' 400 Hz. A second-order filter passes 0.707
    // at its corner and about 1/16 = 0.062 two octaves beyond. The band-pass of quality 4 leaves
    // 1/√(1 + (4 · 3.75)²) = 0.067 on either side, and a boost of 6 dB doubles the middle.
    const Signal chord = tone(Wave::Sine, 100, 0.5f) + tone(Wave::Sine, 400, 0.5f) + tone(Wave::Sine, 1600, 0.5f);
    const std::tuple<Signal, float, float, float> cases[] = {{chord.lowPass(400), 1, 0.707f, 0.062f},
                                                             {chord.highPass(400), 0.062f, 0.707f, 1},
                                                             {chord.bandPass(400, 4), 0.067f, 1, 0.067f},
                                                             {chord.boosted(400, 4, 6), 1, 2, 1}};
    for (const auto& [signal, low, middle, high] : cases) {
        EXPECT_NEAR(measured(signal).amplitudeAt(100), low, 0.02f);
        EXPECT_NEAR(measured(signal).amplitudeAt(400), middle, 0.02f);
        EXPECT_NEAR(measured(signal).amplitudeAt(1600), high, 0.02f);
    }
}

TEST(SoundKit, AResonanceRingsAtItsPitchForItsTime) {
    // A single sample of 1 is an impulse, so what comes out is the resonance alone, with its gain
    // as the peak.
    const Signal ring = Signal{{1}}.resonated(std::array{Resonance{.hertz = 1000, .ringTime = 0.2f, .gain = 0.5f}});
    EXPECT_NEAR(measured(ring).strongestFrequency(800, 1200), 1000, 10);
    EXPECT_NEAR(ring.peak(), 0.5f, 0.01f);
    const Signal secondHalf{{ring.samples.begin() + Signal::toSamples(0.1f), ring.samples.end()}};
    // Within its ring time the sound falls by 60 dB, so half of that time takes off 30 dB, a
    // factor of 0.0316. The ring is loudest at the start of this half, which makes its peak the
    // level at 0.1 s.
    EXPECT_NEAR(secondHalf.peak(), 0.5f * 0.0316f, 0.001f);
}

TEST(SoundKit, LoopsHaveNoSeam) {
    const Signal rumble = pinkNoise(0.5f, 1).lowPass(200);
    // The raw noise has to fail clearly here, which shows that seamOf notices a bad seam before
    // the looped version is judged by it.
    EXPECT_GT(seamOf(rumble), 10);
    EXPECT_LE(seamOf(rumble.looped(0.1f)), 1);
    for (const float rpm : {850.f, 6100.f})
        EXPECT_LE(seamOf(engineLoop({.rasp = 0, .clatter = 0}, rpm, 1)), 1);
}

TEST(SoundKit, AnEngineSingsItsFiringNoteAtEverySpeedAndIsLouderUnderThrottle) {
    support::World world;
    support::Recorder recorder(world);
    engine::SoundInstance sixCylinders(
        std::make_shared<engine::SoundEvent>(engineSound({.firingOrder = {0, 0, 0, 0, 0, 0}}, "RPM", "Throttle")));
    sixCylinders.start();
    // With neither parameter set yet, the engine must be silent.
    EXPECT_LT(recorder.listen().peak(), 1e-4f);
    for (const float rpm : {1500.f, 3600.f, 8000.f}) {
        sixCylinders.setParameter("RPM", rpm);
        sixCylinders.setParameter("Throttle", 0);
        // The first 0.2 s after each change are dropped, so that the measurement that follows
        // hears the settled sound.
        recorder.record(0.2s);
        const float coasting = recorder.listen().loudness();
        sixCylinders.setParameter("Throttle", 1);
        recorder.record(0.2s);
        const Recording pulling = recorder.listen();
        // A four-stroke engine with six cylinders fires three times per turn, so the note is rpm /
        // 60 · 3: 180 Hz at 3600 rpm. The search from 0.6 to 1.4 of it leaves out the tones an
        // octave below and above.
        const float firings = rpm / 20;
        EXPECT_NEAR(pulling.strongestFrequency(firings * 0.6f, firings * 1.4f), firings, firings * 0.02f);
        EXPECT_THAT(pulling.loudness() / coasting, IsBetween(1.4f, 3));
    }
}

TEST(SoundKit, ImpactsGrowWithForceEndInSilenceAndDependOnTheirSeedOnly) {
    for (const auto part : {thump, metalCrunch, debris, glassShatter}) {
        // The arguments are force and seed. The same pair must give identical samples, and another
        // seed different ones. A last sample close to zero lets the sound end without a click.
        const Signal hard = part(1, 7);
        EXPECT_GT(hard.length(), 1.3f * part(0, 7).length());
        EXPECT_NEAR(hard.samples.back(), 0, 1e-4f);
        EXPECT_TRUE(hard.samples == part(1, 7).samples);
        EXPECT_FALSE(hard.samples == part(1, 8).samples);
    }
}

TEST(SoundKit, SpeechFollowsItsSpeaker) {
    const Signal calm = speak("Long left", {.pitchHertz = 130});
    const Signal excited = speak("Long left", {.pitchHertz = 240, .pace = 1.5f});
    EXPECT_THAT(calm.length(), IsBetween(0.5f, 1.5f));
    // A pace of 1.5 would shorten evenly scaled speech to about 0.67, so 0.85 leaves room for
    // parts that shrink less.
    EXPECT_LT(excited.length(), calm.length() * 0.85f);
    // The band around 120 Hz takes in the calm voice's pitch of 130 Hz, while the excited voice
    // has its lowest tone at 240 Hz and leaves little there.
    EXPECT_GT(calm.bandPass(120, 4).loudness(), 2 * excited.bandPass(120, 4).loudness());
    EXPECT_TRUE(speak("").samples.empty());
}

} // namespace
} // namespace content
