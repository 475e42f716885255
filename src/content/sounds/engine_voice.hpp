#pragma once

#include "content/sounds/signal.hpp"
#include "engine/audio/sound_event.hpp"

namespace content {

/// What makes one four-stroke engine sound unlike another.
struct EngineVoice {
    /// The exhaust pipe, 0 or 1, that each cylinder fires into, in firing order. An uneven order burbles: an inline
    /// four is {0, 0, 0, 0}, a flat four {0, 0, 1, 1}, a V8 {0, 1, 0, 0, 1, 0, 1, 1}.
    std::vector<int> firingOrder{0, 0, 0, 0};
    float lowestRpm = 850;     ///< Of the recorded loops; it is pitched beyond them.
    float highestRpm = 7000;   ///< Likewise.
    float pipeLength = 2.2f;   ///< Metres; longer booms lower.
    float mufflerHertz = 1500; ///< At full throttle; higher is louder and harsher.
    float bodyHertz = 320;     ///< The exhaust's vowel.
    float roughness = 0.2f;    ///< 0..1: how much cylinders and single firings differ.
    float rasp = 0.3f;         ///< 0..1: the noise of the gas in each pulse.
    float clatter = 0.1f;      ///< 0..1: valves and injectors; a diesel has much.
    int seed = 0;
};

/// A seamless loop of the engine at one speed. `load` runs from 0, coasting, to 1, full throttle.
Signal engineLoop(const EngineVoice& voice, float rpm, float load);

/// Loops at several speeds and two loads, pitched and blended by the two parameters. Silent at 0 rpm.
engine::SoundEvent engineSound(const EngineVoice& voice, const std::string& rpmParameter,
                               const std::string& throttleParameter);

} // namespace content
