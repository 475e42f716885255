#pragma once

#include "engine/input/key.hpp"
#include "engine/math/vector.hpp"

#include <span>
#include <string>

namespace engine {

enum class MouseButton { Left, Right, Middle };

enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled, ///< Ended without meaning to: the game lost the focus. Never a click.
};

/// A finger on the screen. It is seen for one frame as `Began` and for a later one as `Ended` or `Canceled`.
struct Touch {
    static constexpr int mouseId = -1;

    int id = 0;    ///< The same for as long as the finger is down.
    Vec2 position; ///< Screen pixels, y up.
    Vec2 delta;    ///< Pixels since the last frame.
    TouchPhase phase = TouchPhase::Began;

    bool isOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// What the player is doing in this frame. However short a press is, it is held for one frame and released in a later.
class Input {
public:
    static bool isHeld(Key key);
    static bool wasPressed(Key key);
    static bool wasReleased(Key key);
    /// Also true each time that a held key repeats, as editing keys should.
    static bool wasPressedOrRepeated(Key key);
    /// Any key or mouse button.
    static bool wasAnyPressed();

    /// The characters typed in this frame; editing keys are not among them.
    static const std::string& typedText();
    /// Text is typed, and a phone shows its keyboard, only while this is on. Fed text arrives regardless.
    static void setTextEntry(bool on);
    static bool isTextEntryOn();

    // The first finger on the screen also moves the mouse and holds its left button.
    static bool isHeld(MouseButton button);
    static bool wasPressed(MouseButton button);
    static bool wasReleased(MouseButton button);
    /// Screen pixels, y up.
    static Vec2 mousePosition();
    /// Pixels since the last frame, also while the cursor is locked.
    static Vec2 mouseDelta();
    /// Notches in this frame; y is positive away from the player.
    static Vec2 wheel();
    /// A locked cursor is hidden and stays in the window.
    static void setCursorLocked(bool locked);
    static bool isCursorLocked();

    /// The fingers, oldest first.
    static std::span<const Touch> touches();
    /// The fingers, and the real mouse as one more while its left button is down.
    static std::span<const Touch> pointers();

    /// The pull on the device in g: x to the screen's right, y to its top, z out of it. Zero without a sensor.
    static Vec3 acceleration();

    // Named axes and buttons; input/axes.cpp lists them. A name that is not listed throws.

    /// Keys move it gradually between -1 and 1.
    static float axis(std::string_view name);
    static float axisRaw(std::string_view name);
    static bool isButtonHeld(std::string_view name);
    static bool wasButtonPressed(std::string_view name);
    static bool wasButtonReleased(std::string_view name);
};

/// Where input comes in, from the window or from a test. It takes effect as the next frame begins, in the order given;
/// from a second change of one key, button or finger onwards, it waits for the frame after.
class InputFeed {
public:
    /// Pressing a held key is a repeat.
    static void key(Key key, bool down);
    static void text(std::string text);

    static void mouseMove(Vec2 position);
    /// Movement that leaves the position as it is, as under a locked cursor.
    static void mouseMoveBy(Vec2 delta);
    static void mouseButton(MouseButton button, bool down);
    static void wheel(Vec2 notches);

    /// Puts the finger down, or moves it if it is down. Ids are 0 or more.
    static void touch(int id, Vec2 position);
    static void liftTouch(int id);

    static void acceleration(Vec3 acceleration);

    /// Lets go of every key and button, and cancels every touch.
    static void releaseAll();
};

} // namespace engine
