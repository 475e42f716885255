#pragma once

#include "content/sounds/signal.hpp"

namespace content {

struct Speaker {
    float pitchHertz = 170; ///< The voice's middle pitch.
    float pace = 1;         ///< Above 1 it hurries.
};

/// English words, with a peak of 1 and no pause at either end. Empty if there is nothing to say. Main thread only.
Signal speak(const std::string& text, const Speaker& speaker = {});

} // namespace content
