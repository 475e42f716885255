/*
 * Sets hiSound for a pulse and, if a gamepad is connected, starts a routine that zeroes it after
 * the duration.
 */
#include "game/hud/rumble_manager.hpp"

#include "engine/input/gamepad.hpp"

namespace game {

using namespace engine;

void rumbleManager::pulse(float /*low*/, float high, float duration) {
    hiSound = high;
    if (Gamepad::isConnected())
        stoper = startRoutine(stopAfter(duration));
}

Routine rumbleManager::stopAfter(float duration) {
    co_await seconds(duration);
    hiSound = 0;
}

} // namespace game
