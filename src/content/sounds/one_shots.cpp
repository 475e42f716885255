/*
 * Synthesises sounds that play once and end: bangs, knocks, crashes, speech and chimes. Most
 * functions define a small generator that turns a take number into a Signal and hand it to
 * takesOf, which wraps it in a layer whose clips are made on demand. The take number usually
 * serves as the random seed, so takes differ from one another but can be made again alike.
 * Collisions go through impactSound instead, with quieter to turn some of them down.
 */
#include "content/sounds/one_shots.hpp"

#include "content/sounds/generators.hpp"
#include "content/sounds/impacts.hpp"
#include "content/sounds/speech.hpp"
#include "game/sound/audio_controller.hpp"

namespace content::one_shots {

using namespace engine;
using enum SoundControl::Target;
using Controller = game::fmodAudioController;

namespace {

// The position is the call's number, since coDriver looks a call up by its take number, counted
// from 0: "Caution!" is 0 and "Go!" is 42. Inserting or reordering shifts the calls behind it, so
// new ones belong at the end.
constexpr std::array rallyCalls{"Caution!",
                                "Chicane left",
                                "Chicane right",
                                "Five left",
                                "Five right",
                                "Flat left",
                                "Flat right",
                                "Four left",
                                "Four right",
                                "Hairpin left",
                                "Hairpin right",
                                "Into five left",
                                "Into five right",
                                "Into four left",
                                "Into four right",
                                "Into one left",
                                "Into one right",
                                "Into six left",
                                "Into six right",
                                "Into three left",
                                "Into three right",
                                "Into two left",
                                "Into two right",
                                "Narrows",
                                "One left",
                                "One right",
                                "Big jump!",
                                "Finish!",
                                "Jump!",
                                "Six left",
                                "Six right",
                                "Square left",
                                "Square right",
                                "Three left",
                                "Three right",
                                "Two left",
                                "Two right",
                                "Five",
                                "Four",
                                "Three",
                                "Two",
                                "One",
                                "Go!",
                                "To water splash"};

// The size of this array sets the number of takes in gnome, so a line can be added here alone.
constexpr std::array gnomeLines{"Who goes there?", "Get out of my hole!", "Hee hee hee. I can see you.",
                                "You are parked on my mushrooms."};

/// One of so many takes at each start. A take is made when it is first picked.
SoundLayer takesOf(std::size_t count, float peak, std::function<Signal(int take)> make, float pitchSpread = 0) {
    constexpr float tail = 0.01f; // Seconds.
    SoundLayer layer{.pitchSpread = pitchSpread};
    // Leaves empty clips, which mark takes not made yet. makeClip fills them by index.
    layer.clips.resize(count);
    // Captures by value, because the function is called long after takesOf has returned. The short
    // fades bring both ends to zero against clicks, and the peak is set last so that takes come
    // out equally high whatever the generator's level.
    layer.makeClip = [=](int take) { return make(take).faded(0.0005f, tail).withPeak(peak).toClip(); };
    return layer;
}

Signal snap(float hertz, float ringTime, int seed) {
    // An attack of 0 starts the noise at full level. The peak of 1 lets callers weigh a snap
    // against other parts with a plain factor.
    return whiteNoise(ringTime, seed).bandPass(hertz, 1.2f).struck(0, ringTime).withPeak(1);
}

/// A sharp front and a fireball's roar, which grows duller as it dies.
Signal blast(float seconds, int seed) {
    // For a blast of 2 seconds the cutoff drops from 6000 to 900 Hz within 0.17 seconds, then
    // sinks to 140 Hz by the end.
    const Signal roar = pinkNoise(seconds, seed).lowPass({{0, 6000}, {seconds / 12, 900}, {seconds, 140}});
    // The parts are saturated together, not one by one, which presses front and roar into one
    // sound. The height of the sum's peak stays as it was.
    return (roar.struck(0.001f, seconds).withPeak(1) + thump(1, seed) * 0.7f + snap(2200, 0.06f, seed) * 0.6f)
        .saturated(2.5f);
}

SoundEvent wheelKnock(SoundLayer layer) {
    return {.layers = {std::move(layer)},
            .controls = {{Gain, Controller::ParameterSuspensionVolume, Curve::linear({{0, 0}, {1, 1}})},
                         {Gain, Controller::ParameterSpeedKph, Curve::linear({{0, 0.5f}, {40, 1}})}}};
}

SoundEvent quieter(SoundEvent event, float gain) {
    // Multiplies instead of assigning, so a gain that the event already has is kept in proportion.
    event.gain *= gain;
    return event;
}

} // namespace

SoundEvent backfire() {
    const auto pops = [](int take) {
        Signal all;
        // Takes 0 to 3 have 1, 2, 3 and 1 pops.
        for (int pop = 0; pop <= take % 3; ++pop) {
            // Ten seeds for each take keep the pops apart: take 2 uses 20, 21 and 22.
            const int seed = 10 * take + pop;
            const Signal bang = pinkNoise(0.16f, seed).boosted(170, 1.5f, 10).struck(0.001f, 0.16f).withPeak(1);
            // Pops start 75 ms apart, though each lasts 160 ms, so they overlap. Their strengths
            // are 1, 0.7 and 0.4. A fifth pop would turn the factor negative.
            all.add((bang + snap(1500, 0.035f, seed) * 0.7f).saturated(3) * (1 - 0.3f * pop), 0.075f * pop);
        }
        return all;
    };
    return {.layers = {takesOf(4, 0.45f, pops, 2)}, .fadeOut = 0.2f};
}

SoundEvent turboFlutter() {
    const auto chatter = [](int take) {
        constexpr float seconds = 0.65f;
        const Signal valve = tone(Wave::Sine, {{0, 13}, {seconds, 6}}, seconds);
        const Signal air = whiteNoise(seconds, take).bandPass({{0, 3400}, {seconds, 1500}}, 4);
        // Squaring the sine makes two puffs of each wave, so the flutter slows from 26 to 12 puffs
        // a second. With a ring time of twice the length the sound is only about 30 dB down at its
        // end, hence the fade.
        return (air * valve * valve).struck(0.01f, seconds * 2).faded(0, 0.1f);
    };
    return {.layers = {takesOf(2, 0.3f, chatter, 1)}};
}

SoundEvent suspensionClunk() {
    const auto clunk = [](int take) {
        constexpr Resonance strut[] = {{190, 0.12f, 1}, {430, 0.08f, -0.6f}, {1150, 0.05f, 0.25f}};
        // The snap lasts only 0.03 seconds. The strut's resonances carry the sound on for up to
        // 0.12 seconds more, and the peak is reset because they change the level.
        return snap(500, 0.03f, take).resonated(strut).withPeak(1) + thump(0, take) * 0.6f;
    };
    return wheelKnock(takesOf(3, 0.4f, clunk, 2));
}

SoundEvent tyreThud() {
    return wheelKnock(takesOf(
        3, 0.45f, [](int take) { return thump(0.15f, 50 + take).lowPass(320); }, 2));
}

SoundEvent slowCrash() {
    return quieter(impactSound({.force = 0.2f, .metal = 0.6f, .debris = 0.15f, .seed = 1}), 0.6f);
}

// Fields left out of the settings, here metal and debris, take the defaults of their type. The
// five impacts use seeds 1 to 5, so no two share one.
SoundEvent crash() {
    return quieter(impactSound({.force = 0.6f, .glass = 0.12f, .seed = 2}), 0.8f);
}

SoundEvent fastCrash() {
    return impactSound({.force = 1, .metal = 0.95f, .debris = 0.45f, .glass = 0.4f, .seed = 3});
}

// Debris is set to 0 outright, since leaving it out would bring in the default.
SoundEvent bottomingOut() {
    return quieter(impactSound({.force = 0.35f, .metal = 0.25f, .debris = 0, .seed = 4}), 0.7f);
}

SoundEvent smash() {
    return impactSound({.force = 0.8f, .thump = 0.6f, .metal = 1, .debris = 0.6f, .glass = 0.6f, .seed = 5});
}

SoundEvent breakingGlass() {
    return {.layers = {takesOf(
                3, 0.7f, [](int take) { return glassShatter(0.8f, take); }, 1.5f)}};
}

SoundEvent thunder() {
    const auto peal = [](int take) {
        constexpr float seconds = 5;
        const Signal swell = wander(0.25f, 1, 5, seconds, take);
        const Signal roll = pinkNoise(seconds, take).lowPass({{0, 1600}, {0.7f, 380}, {seconds, 110}}) * swell;
        const Signal tear = crackle({{0, 3000}, {0.7f, 0}}, 0.7f, take).lowPass(2800).struck(0.02f, 1);
        // The roll's ring time is 9 seconds, so it is still only some 33 dB down after 5. The long
        // fade closes it. The tear is over after 0.7 seconds, and the sum keeps the length of the
        // roll.
        return (roll.struck(0.08f, seconds * 1.8f).withPeak(1) + tear.withPeak(0.5f)).saturated(2).faded(0, 1.5f);
    };
    return {.layers = {takesOf(3, 0.75f, peal, 2)}, .fadeOut = 2};
}

SoundEvent explosion() {
    const auto wreck = [](int take) {
        // Seeds from 60 here and from 70 in cannonShot give the two sounds different blasts.
        Signal all = blast(2, 60 + take) + metalCrunch(0.8f, take) * 0.4f;
        all.add(debris(1, take) * 0.25f, 0.35f);
        return all;
    };
    return {.layers = {takesOf(2, 0.85f, wreck, 1.5f)}, .fadeOut = 1};
}

SoundEvent cannonShot() {
    // echoed does not lengthen its signal, so the repeats have to fit into the blast itself: with
    // 0.23 seconds between them, six begin within 1.5 seconds.
    const auto shot = [](int take) { return blast(1.5f, 70 + take).echoed(0.23f, 0.25f, 700); };
    return {.layers = {takesOf(2, 0.9f, shot, 1)}, .fadeOut = 1};
}

SoundEvent coDriver() {
    const auto overIntercom = [](int call) {
        // The last filter comes after the saturation to take off the overtones that it adds above
        // the intercom's band.
        return speak(rallyCalls.at(call), {.pitchHertz = 185, .pace = 1.15f}).highPass(300).saturated(2).lowPass(3800);
    };
    SoundLayer calls = takesOf(rallyCalls.size(), 0.6f, overIntercom);
    // One take for each call, chosen by this parameter's value, where other sounds are free to
    // vary.
    calls.selectBy = Controller::ParameterCoDriverId;
    return {.layers = {std::move(calls)}};
}

SoundEvent gnome() {
    const auto mutter = [](int line) {
        // Raises the whole spectrum, not just the note, which goes from 220 to 330 Hz. It also
        // shortens the speech to two thirds, which the slow pace makes up for: 0.7 * 1.5 = 1.05.
        return speak(gnomeLines.at(line), {.pitchHertz = 220, .pace = 0.7f}).pitched(1.5f);
    };
    return {.layers = {takesOf(gnomeLines.size(), 0.45f, mutter, 1)}};
}

SoundEvent click() {
    const auto tick = [](int) {
        return tone(Wave::Sine, {{0, 1500}, {0.05f, 900}}, 0.05f).struck(0.001f, 0.05f) + snap(4000, 0.01f, 0) * 0.4f;
    };
    return {.layers = {takesOf(1, 0.3f, tick)}};
}

SoundEvent fanfare() {
    const auto chime = [](int) {
        constexpr float noteGap = 0.11f; // Seconds.
        constexpr float ringTime = 1.8f;
        Signal all;
        float time = 0;
        for (const float hertz : {523.25f, 659.25f, 783.99f, 1046.5f}) {
            // A C major chord, note by note. Each note rings for 1.8 seconds while the next starts
            // after 0.11, so they pile up. The overtone two octaves higher dies in a quarter of
            // the time and leaves a bright start.
            all.add(tone(Wave::Triangle, hertz, ringTime).struck(0.004f, ringTime) +
                        tone(Wave::Sine, hertz * 4, ringTime / 4).struck(0.002f, ringTime / 4) * 0.25f,
                    time);
            time += noteGap;
        }
        return all;
    };
    return {.layers = {takesOf(1, 0.55f, chime)}};
}

SoundEvent shutter() {
    const auto blades = [](int) {
        Signal all = snap(3200, 0.04f, 1) + snap(700, 0.05f, 2) * 0.6f;
        // The second pair of snaps follows 85 ms after the first, with seeds of its own so that it
        // is no mere repeat.
        all.add(snap(2400, 0.06f, 3) * 0.8f + snap(500, 0.07f, 4) * 0.6f, 0.085f);
        return all;
    };
    return {.layers = {takesOf(1, 0.6f, blades)}};
}

} // namespace content::one_shots
