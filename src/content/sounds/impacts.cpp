/*
 * Synthesises crashes from four parts: a thump, crunching metal, debris and glass. Each part
 * excites resonances or filters with short noises and tones, and ends in the same trimming, fading
 * and levelling. The helpers share the caller's random generator by reference, so an added or
 * removed draw changes what follows it. For a recipe, impactSound renders several takes of each
 * wanted part and gives each part a layer of its own.
 */
#include "content/sounds/impacts.hpp"

#include "content/sounds/generators.hpp"
#include "engine/core/jobs.hpp"
#include "engine/math/random.hpp"

namespace content {
using namespace engine;

namespace {

/// How the things of one kind ring.
struct Ring {
    int modes;
    float lowestHertz;
    float highestHertz;
    float ringTime; ///< Of the lowest mode; higher ones die sooner.
};

/// Evenly spread over the octaves, and in no harmonic relation.
std::vector<Resonance> randomModes(const Ring& ring, Random& random) {
    std::vector<Resonance> modes;
    for (int i = 0; i < ring.modes; ++i) {
        // Each mode falls at random within its own equal share of the range. For 5 modes from 600
        // to 4500 Hz, mode 2 with a draw of 0.5 gets the exponent 0.5, a ratio of 2.74 and so 1643
        // Hz. Its ring time is then divided by about 1.5.
        const float ratio = std::pow(ring.highestHertz / ring.lowestHertz, (i + random.value()) / ring.modes);
        modes.push_back({ring.lowestHertz * ratio, ring.ringTime * random.range(0.5f, 1.f) / std::pow(ratio, 0.4f),
                         random.range(0.3f, 1.f) * (i % 2 == 0 ? 1 : -1)});
    }
    return modes;
}

// Gives a noise its own seed. The limit of 2^30 leaves room in an int for the take number that
// impactSound adds.
int nextSeed(Random& random) {
    return random.range(0, 1 << 30);
}

/// A small thing that lands, and bounces ever sooner and softer.
Signal bouncingPiece(const Ring& ring, Random& random) {
    const Signal contact = whiteNoise(0.012f, nextSeed(random)).struck(0, 0.012f);
    // Rendered once and reused for every bounce, so that a piece keeps its pitch while it settles.
    const Signal hit = contact.resonated(randomModes(ring, random)).withPeak(1) + contact * 0.5f;
    Signal piece;
    float time = 0;
    float gap = random.range(0.05f, 0.16f);
    // Strength falls to 0.3 to 0.6 of itself each time, which makes two to five landings before it
    // drops to 0.12.
    for (float strength = 1; strength > 0.12f; strength *= random.range(0.3f, 0.6f)) {
        piece.add(hit * strength, time);
        // Moves on by the current gap, then shortens it: a first gap of 0.1 s puts landings at 0,
        // 0.1 and 0.165 s.
        time += std::exchange(gap, gap * 0.65f);
    }
    return piece;
}

/// Most pieces land early, and late ones are faint.
Signal scatter(int pieces, float seconds, const Ring& ring, Random& random) {
    Signal all;
    for (int i = 0; i < pieces; ++i) {
        // Squaring crowds the landings towards the start: a draw of 0.5 gives 0.25, so half of
        // them fall in the first quarter.
        const float lateness = square(random.value());
        const float size = random.range(0.6f, 1.5f);
        // A piece of size 1.5 rings 1.5 times lower and longer. Its bounces may go on after
        // `seconds`, which limits only the first landing.
        const Ring own{ring.modes, ring.lowestHertz / size, ring.highestHertz / size, ring.ringTime * size};
        const float strength = random.range(0.3f, 1.f) * lerp(1, 0.2f, lateness);
        all.add(bouncingPiece(own, random) * strength, lateness * seconds);
    }
    return all.withPeak(1);
}

Signal finished(const Signal& sound) {
    // Trimming comes first so that the fades lie on the ends that remain, and the peak is set last
    // because the fades can lower it.
    return sound.trimmed().faded(0.0005f, 0.02f).withPeak(1);
}

} // namespace

Signal thump(float force, int seed) {
    Random random(seed);
    const float ringTime = lerp(0.25f, 0.7f, force);
    const float hertz = lerp(85, 52, force) * random.range(0.9f, 1.1f);
    // At full force, without the random spread, the pitch drops from 135 to 68 Hz in 0.03 s and
    // reaches 52 Hz at 0.15 s, well before even the shortest ring time of 0.25 s is over.
    const Signal boom = tone(Wave::Sine, {{0, hertz * 2.6f}, {0.03f, hertz * 1.3f}, {0.15f, hertz}}, ringTime);
    const Signal body = pinkNoise(ringTime, seed).lowPass({{0, lerp(900, 2200, force)}, {0.1f, 240}}).withPeak(1);
    // Saturation gives it overtones that a phone's speaker can play.
    return finished(
        (boom.struck(0.002f, ringTime) + body.struck(0.001f, ringTime * 0.7f) * 1.4f).saturated(2.2f).highPass(28));
}

Signal metalCrunch(float force, int seed) {
    Random random(seed);
    const float foldingTime = lerp(0.06f, 0.4f, force);
    const int folds = 2 + roundToInt(force * 6);
    Signal crunch;
    for (int fold = 0; fold < folds; ++fold) {
        const float seconds = random.range(0.08f, 0.2f) * lerp(0.8f, 1.5f, force);
        const Signal tearing = crackle({{0, 4000}, {seconds, 250}}, seconds, nextSeed(random)).struck(0, seconds * 2);
        const Signal slap = whiteNoise(seconds, nextSeed(random)).struck(0, 0.05f);
        const Signal stress = (tearing + slap * 0.25f).faded(0, 0.02f);
        const Ring panel{18, random.range(130.f, 300.f), random.range(2800.f, 5200.f), lerp(0.22f, 0.5f, force)};
        const Signal sound = stress.resonated(randomModes(panel, random)).withPeak(1) +
                             stress.bandPass(random.range(900.f, 2800.f), 0.7f).withPeak(0.9f);
        // The first fold starts at once, so the crash has no delay. The others stray by up to half
        // a step: the last of 8 starts between 0.81 and 0.94 of the folding time.
        const float lateness = fold == 0 ? 0 : (fold + random.range(-0.5f, 0.5f)) / folds;
        crunch.add(sound * lerp(1, 0.25f, lateness), lateness * foldingTime);
    }
    // Saturating before the low-pass lets the filter tame the overtones that saturation adds.
    return finished(crunch.saturated(lerp(1.2f, 3, force)).lowPass(lerp(4500, 9000, force)).highPass(90));
}

Signal debris(float force, int seed) {
    Random random(seed);
    const float seconds = lerp(0.3f, 1.2f, force);
    const Signal grit = crackle({{0, 500}, {seconds / 3, 120}, {seconds, 0}}, seconds, seed).bandPass(3000, 0.8f);
    return finished(scatter(3 + roundToInt(force * 12), seconds, {5, 600, 4500, 0.1f}, random) + grit.withPeak(0.4f));
}

Signal glassShatter(float force, int seed) {
    Random random(seed);
    // With equal seeds the hiss and the clicks would draw on the same random sequence, hence the 1
    // added for the crackle.
    const Signal burst = (whiteNoise(0.4f, seed) * 0.4f + crackle(5000, 0.4f, seed + 1)).highPass(1800);
    const Signal shards = scatter(12 + roundToInt(force * 30), lerp(0.4f, 1, force), {3, 3200, 10000, 0.16f}, random);
    return finished(burst.struck(0, lerp(0.2f, 0.4f, force)).withPeak(1) + shards.highPass(1500) * 0.8f);
}

SoundEvent impactSound(const ImpactRecipe& recipe) {
    struct Part {
        Signal (*make)(float force, int seed);
        float gain;
        float delay;
    };
    /// Leaves room for the parts to add up.
    constexpr float mixGain = 0.85f;
    const Part parts[] = {{thump, recipe.thump, 0},
                          {metalCrunch, recipe.metal, 0},
                          {debris, recipe.debris, 0.12f},
                          {glassShatter, recipe.glass, 0.02f}};

    SoundEvent event{.gain = mixGain, .fadeOut = 0.8f};
    Random random(recipe.seed);
    for (const Part& part : parts) {
        // A skipped part draws no seed either, so switching one off also changes the takes of the
        // parts after it.
        if (part.gain <= 0)
            continue;
        SoundLayer layer{.gain = part.gain, .gainSpread = 0.2f, .pitchSpread = 1.5f, .delay = part.delay};
        // The clips get their full size before the jobs start, so that each job writes only to its
        // own slots.
        layer.clips.resize(recipe.takes);
        // Drawn outside the jobs, which then share no generator: take 2 uses firstSeed + 2
        // whichever thread renders it.
        const int firstSeed = nextSeed(random);
        parallelFor(recipe.takes, 1, [&](int begin, int end) {
            for (int take = begin; take < end; ++take)
                layer.clips[take] = part.make(recipe.force, firstSeed + take).toClip();
        });
        event.layers.push_back(std::move(layer));
    }
    return event;
}

} // namespace content
