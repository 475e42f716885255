/*
 * Builds the two sound events of a car's engine: one that follows the revs and throttle, and one
 * for the rev limiter. An engine set becomes an EngineVoice, from which engineSound renders the
 * running loops, while the limiter takes only its seed, body and muffler values. The electric
 * motor has no firings, so its running sound bypasses the voice and is a single loop of tones.
 */
#include "content/sounds/engine_sets.hpp"

#include "content/sounds/engine_voice.hpp"
#include "content/sounds/generators.hpp"
#include "game/sound/audio_controller.hpp"

namespace content {

using namespace engine;
using enum SoundControl::Target;

namespace {

constexpr const char* rpm = game::fmodAudioController::ParameterRpm;
constexpr const char* throttle = game::fmodAudioController::ParameterThrottle;

/// Leaves a crash room to stand out from an engine at full throttle.
constexpr float engineGain = 0.7f;

// Fields that a case leaves out keep the defaults of EngineVoice, so a changed default changes
// these engines too. The seeds lie ten apart because engineLoop adds up to 3 to them: the V8, at
// index 3, gets 30 and uses 30 to 33.
EngineVoice voiceOf(EngineSet set) {
    const int seed = 10 * static_cast<int>(set);
    switch (set) {
    case EngineSet::FlatFour:
        return {.firingOrder = {0, 0, 1, 1},
                .pipeLength = 2.5f,
                .mufflerHertz = 1700,
                .bodyHertz = 260,
                .roughness = 0.3f,
                .seed = seed};
    case EngineSet::Six:
        return {.firingOrder = {0, 0, 0, 0, 0, 0},
                .pipeLength = 2.6f,
                .mufflerHertz = 1900,
                .bodyHertz = 380,
                .roughness = 0.16f,
                .seed = seed};
    case EngineSet::V8:
        // Pipe 0 gets firings 0, 2, 3 and 5 of the eight, so its gaps are 2, 1, 2 and 3: each pipe
        // beats unevenly although the cylinders are evenly spaced.
        return {.firingOrder = {0, 1, 0, 0, 1, 0, 1, 1},
                .lowestRpm = 700,
                .highestRpm = 6500,
                .pipeLength = 3,
                .bodyHertz = 210,
                .roughness = 0.28f,
                .rasp = 0.25f,
                .seed = seed};
    case EngineSet::V12:
        return {.firingOrder = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
                .lowestRpm = 1000,
                .highestRpm = 8500,
                .pipeLength = 1.5f,
                .mufflerHertz = 3200,
                .bodyHertz = 620,
                .roughness = 0.1f,
                .rasp = 0.4f,
                .seed = seed};
    case EngineSet::Diesel:
        return {.firingOrder = {0, 0, 0, 0, 0, 0},
                .lowestRpm = 650,
                .highestRpm = 4000,
                .pipeLength = 3.8f,
                .mufflerHertz = 900,
                .bodyHertz = 170,
                .clatter = 0.7f,
                .seed = seed};
    case EngineSet::Tank:
        return {.firingOrder = {0, 1, 0, 0, 1, 1, 0, 1, 1, 0},
                .lowestRpm = 600,
                .highestRpm = 3500,
                .pipeLength = 4.5f,
                .mufflerHertz = 1100,
                .bodyHertz = 130,
                .roughness = 0.4f,
                .rasp = 0.5f,
                .clatter = 1,
                .seed = seed};
    case EngineSet::Four:
    case EngineSet::Electric:
        // The defaults are the inline four. The electric motor gets here only for its limiter,
        // since runningSound branches off before asking for a voice.
        break;
    }
    return {};
}

SoundEvent electricMotor() {
    constexpr float recordedRpm = 6000;
    // Pitch works out as rpm / 6000: at 3000 rpm the loop plays at half speed, and the last key
    // lies at 24000 rpm with pitch 4.
    constexpr float pitchRange = 4;
    // Whole numbers of hertz close a loop of one second.
    const Signal whine = tone(Wave::Sine, 800, 1) + tone(Wave::Sine, 1203, 1) * 0.45f +
                         tone(Wave::Sine, 2400, 1) * 0.2f + tone(Wave::Triangle, 200, 1) * 0.6f;
    return {.layers = {{.clips = {whine.withLoudness(0.07f).toClip("Electric motor")}, .loops = true}},
            .parameters = {{.name = rpm, .glide = 0.03f}, {.name = throttle, .glide = 0.1f}},
            .controls = {{Pitch, rpm, Curve::linear({{0, 0}, {recordedRpm * pitchRange, pitchRange}})},
                         {Gain, rpm, Curve::linear({{300, 0}, {1000, 0.2f}, {3000, 1}})},
                         {Gain, throttle, Curve::linear({{-1, 1}, {0, 0.45f}, {1, 1}})}}};
}

} // namespace

SoundEvent runningSound(EngineSet set) {
    SoundEvent sound = set == EngineSet::Electric ? electricMotor() : engineSound(voiceOf(set), rpm, throttle);
    sound.gain = engineGain;
    return sound;
}

SoundEvent limiterSound(EngineSet set) {
    constexpr int cuts = 13; // In a second.
    constexpr float cutLength = 1.f / cuts;
    // It is not told the revs, so it has no note of its own that could clash with the engine's.
    const EngineVoice voice = voiceOf(set);
    Signal stutter = Signal::silence(1);
    for (int cut = 0; cut < cuts; ++cut) {
        // A burst fills 0.9 of its slot, about 69 of 77 ms. The last one starts at 12/13 s and
        // ends near 0.99 s, within the one-second loop. Adding the cut to the seed gives each
        // burst its own noise.
        const Signal burst = pinkNoise(cutLength * 0.9f, voice.seed + cut).boosted(voice.bodyHertz, 2, 12);
        stutter.add(burst.lowPass(voice.mufflerHertz * 1.5f).struck(0.002f, cutLength * 1.5f).faded(0, 0.01f),
                    cut * cutLength);
    }
    return {.layers = {{.clips = {stutter.saturated(2).withLoudness(0.08f).toClip("Limiter")}, .loops = true}}};
}

} // namespace content
