#pragma once

#include "engine/input/gamepad.hpp"
#include "engine/input/input.hpp"
#include "support/world.hpp"

namespace support {

// Whole gestures, each of which runs the frames that it takes. To hold something while the test looks on, use
// `engine::InputFeed` and `engine::GamepadFeed`.

/// Down for one frame and up in the next, or down for so long.
void press(World& world, engine::Key key, Seconds held = {});
void press(World& world, engine::GamepadControl control, Seconds held = {});
/// With the mouse at `position`, in screen pixels.
void press(World& world, engine::MouseButton button, engine::Vec2 position, Seconds held = {});

/// With one finger.
void tap(World& world, engine::Vec2 position, Seconds held = {});
/// Moves one finger in even steps, one to a frame.
void swipe(World& world, engine::Vec2 from, engine::Vec2 to, Seconds duration = 200ms);

} // namespace support
