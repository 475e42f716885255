/*
 * Feeds SDL events, a virtual joystick and a signal to an offscreen window and checks what reaches
 * the game's input, screen, focus, pause and quit state. Each test queues its input first and then
 * lets the fixture run a frame, so the expectations read the state which that frame left behind.
 */
#include "engine/platform/window.hpp"

#include "engine/input/action_map.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/preferences.hpp"
#include "support/world.hpp"

#include <SDL.h>

#include <csignal>

namespace engine {
namespace {

using support::IsNear;

/// Plays the devices' side, through SDL.
class Windows : public testing::Test {
protected:
    // Polling comes first, so the world's frame already sees the events.
    void frame() {
        window.pollEvents();
        world.runFrames();
    }

    void send(SDL_Event event) {
        SDL_PushEvent(&event);
        frame();
    }

    void sendWindowEvent(Uint8 what) { send({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }

    // Declared before the world, so it is built first and destroyed last.
    Window window{{.size = {800, 400}, .offscreen = true}};
    support::World world;
};

TEST_F(Windows, AVirtualGamepadWorksActionsUntilItIsUnplugged) {
    // By default SDL withholds joystick events while the application is in the background; this
    // lets the pad work without window focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ActionMap map("Gameplay");
    const InputAction& move = map.add("Move", "<Gamepad>/leftStick");
    const InputAction& gas = map.add("Gas", "<Gamepad>/rightTrigger");
    const InputAction& handbrake = map.add("Handbrake", "<Gamepad>/buttonEast");
    map.enable();

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    frame();
    ASSERT_TRUE(Gamepad::isConnected());
    // SDL finds only joysticks that are already open by their instance id, so the frame above has
    // to come first.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    frame();

    // SDL's stick y grows downwards: the minimum is fully up, which the action reads as (0, 1).
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    frame();
    EXPECT_THAT(move.vector(), IsNear(Vec2(0, 1)));
    EXPECT_EQ(gas.value(), 1);
    EXPECT_EQ(handbrake.value(), 1);

    SDL_JoystickDetachVirtual(index);
    frame();
    EXPECT_FALSE(Gamepad::isConnected());
    EXPECT_EQ(move.vector(), Vec2());
    EXPECT_EQ(gas.value() + handbrake.value(), 0);
}

TEST_F(Windows, KeysArriveByTheirPlace) {
    // Scancodes name a key's place, not the letter that the layout puts there. SDL numbers 0 after
    // 9, so both are tried.
    const std::pair<SDL_Scancode, Key> cases[] = {
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_9, Key::Digit9},
        {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_KP_9, Key::Keypad9},
        {SDL_SCANCODE_BACKSLASH, Key::Backslash},
        {SDL_SCANCODE_GRAVE, Key::BackQuote},
        {SDL_SCANCODE_SLASH, Key::Slash},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
    };
    for (const auto& [code, key] : cases) {
        send({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = code}}});
        EXPECT_TRUE(Input::wasPressed(key)) << nameOf(key);
    }
    send({.text = {.type = SDL_TEXTINPUT, .text = "Жa"}});
    EXPECT_EQ(Input::typedText(), "Жa");
}

TEST_F(Windows, PositionsAndTiltAreTurnedToTheScreensAxes) {
    send({.motion = {.type = SDL_MOUSEMOTION, .x = 30, .y = 0}});
    EXPECT_EQ(Screen::size(), Vec2i(800, 400));
    // SDL counts y down from the top and the game counts up from the bottom, so row 0 of 400
    // becomes 399.
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 399));

    send({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 1LL << 40, .x = 0.5f, .y = 0.25f}});
    ASSERT_EQ(Input::touches().size(), 1u);
    // Fingers come as fractions from the top left: 0.5 * 800 is 400, and (1 - 0.25) * 400 is 300.
    // The id above does not fit in 32 bits.
    EXPECT_EQ(Input::touches()[0].position, Vec2(400, 300));

    // With its right edge straight down, the device is held up towards its left.
    send({.sensor = {.type = SDL_SENSORUPDATE, .data = {-SDL_STANDARD_GRAVITY, 0, 0}}});
    // The reading is divided by standard gravity and its sign is turned, so -g on x becomes 1.
    EXPECT_THAT(Input::acceleration(), IsNear(Vec3(1, 0, 0)));
}

// Leaves the last pause state in Preferences, where the test can see both the value and whether it
// was saved.
struct NotesPauses : Component {
    void onPause(bool paused) override { Preferences::setInt("paused", paused); }
};

TEST_F(Windows, FocusMinimisingAndSignalsReachTheGame) {
    support::spawn<NotesPauses>();
    send({.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_W}}});
    sendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(world.runtime().hasFocus());
    // No key-up was sent: losing the focus alone lets go of the key.
    EXPECT_FALSE(Input::isHeld(Key::W));

    sendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(Preferences::getInt("paused"), 1);
    // Holds only if the preferences are saved after onPause has written its value.
    EXPECT_FALSE(Preferences::hasUnsavedChanges());
    sendWindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(Preferences::getInt("paused"), 0);

    // SIGTERM's default action would end the process here, so a handler must be in place by now.
    std::raise(SIGTERM);
    frame();
    EXPECT_TRUE(world.runtime().isQuitRequested());
}

} // namespace
} // namespace engine
