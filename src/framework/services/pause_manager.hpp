#pragma once

#include "framework/services/safe_event.hpp"

namespace qtx {

/// The framework's pause: time scale 0 and sound held. A pause by hand locks out the one that follows the application
/// into the background, until it is lifted by hand.
class PauseManager {
public:
    static inline StaticSafeEvent<bool> OnPause; ///< True on pausing; only when the state changes.

    /// An entry point, after the first scene.
    static void StaticAwake();

    static void SetPause(bool pause);
    static void TogglePause() { SetPause(!IsPaused()); }
    static bool IsPaused();
    /// Ignored under a fullscreen ad, which sends the application to the background too.
    static void OnApplicationPause(bool appPause);
};

} // namespace qtx
