#pragma once

#include "content/sounds/signal.hpp"
#include "engine/audio/sound_event.hpp"

namespace content {

// The parts of an impact, each with a peak of 1. `force` runs from 0, a nudge, to 1, a head-on crash: harder is deeper,
// longer and busier. Every seed gives another take.

/// The blow that is felt.
Signal thump(float force, int seed);
/// Panels that buckle, tear and ring.
Signal metalCrunch(float force, int seed);
/// Small parts that land and bounce afterwards.
Signal debris(float force, int seed);
/// A pane that bursts, and its shards.
Signal glassShatter(float force, int seed);

/// How much of each part there is in one kind of impact.
struct ImpactRecipe {
    float force = 0.5f;
    float thump = 1;
    float metal = 0.8f;
    float debris = 0.35f;
    float glass = 0;
    int takes = 3; ///< Of each part; they are combined freely, so few are needed.
    int seed = 0;
};

/// One layer for each part, with a new take, pitch and level at each start. A restart lets the last one die away.
engine::SoundEvent impactSound(const ImpactRecipe& recipe);

} // namespace content
