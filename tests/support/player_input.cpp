/*
 * Feeds keys, buttons and touches to the engine and runs the frames in which the game sees them.
 * Presses and taps share holdAndRelease, while a swipe feeds a new position before each frame.
 * Each gesture ends with a frame after the release, so the game has seen it by the time the call
 * returns.
 */
#include "support/player_input.hpp"

namespace support {
namespace {

using namespace engine;

constexpr int finger = 1000; // Out of the way of those that a test holds down itself.

int framesIn(const World& world, Seconds duration) {
    // At least one frame, so the default hold of zero is still seen, and a swipe never divides by
    // zero steps.
    return std::max(1, static_cast<int>(std::lround(duration.count() / world.frameTime)));
}

void holdAndRelease(World& world, Seconds held, FunctionRef<void(bool down)> feed) {
    feed(true);
    world.runFrames(framesIn(world, held));
    feed(false);
    world.runFrames();
}

} // namespace

void press(World& world, Key key, Seconds held) {
    holdAndRelease(world, held, [key](bool down) { InputFeed::key(key, down); });
}

void press(World& world, GamepadControl control, Seconds held) {
    holdAndRelease(world, held, [control](bool down) { GamepadFeed::press(control, down ? 1 : 0); });
}

void press(World& world, MouseButton button, Vec2 position, Seconds held) {
    // Before the button goes down, so that the press begins at the position.
    InputFeed::mouseMove(position);
    holdAndRelease(world, held, [button](bool down) { InputFeed::mouseButton(button, down); });
}

void tap(World& world, Vec2 position, Seconds held) {
    holdAndRelease(world, held,
                   [position](bool down) { down ? InputFeed::touch(finger, position) : InputFeed::liftTouch(finger); });
}

void swipe(World& world, Vec2 from, Vec2 to, Seconds duration) {
    const int steps = framesIn(world, duration);
    // Both ends are included: 200 ms at 60 frames a second is 12 steps, hence 13 touches, the last
    // exactly at the end point.
    for (int step = 0; step <= steps; ++step) {
        InputFeed::touch(finger, lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
        world.runFrames();
    }
    InputFeed::liftTouch(finger);
    world.runFrames();
}

} // namespace support
