#pragma once

#include "content/sounds/signal.hpp"

namespace content {

enum class Wave { Sine, Triangle, Saw, Square };

// All of these lie within -1..1, and the same seed gives the same sound.

/// Saw and square are band-limited.
Signal tone(Wave wave, const Contour& hertz, float seconds);
/// A tone whose frequency follows a signal, in Hz: vibrato, a wavering squeal.
Signal tone(Wave wave, const Signal& hertz);

/// A hiss.
Signal whiteNoise(float seconds, int seed);
/// A rush, like rain or surf: every octave is as loud as the next.
Signal pinkNoise(float seconds, int seed);
/// Single clicks at random moments, most of them faint: filtered, they are gravel, drops or tearing.
Signal crackle(const Contour& clicksPerSecond, float seconds, int seed);

/// Not a sound but something to multiply one by, or to steer a tone with: it drifts smoothly between the two values.
Signal wander(float low, float high, float turnsPerSecond, float seconds, int seed);

} // namespace content
