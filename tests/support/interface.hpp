#pragma once

#include "engine/input/input.hpp"
#include "engine/math/geometry.hpp"
#include "engine/ui/rect_transform.hpp"

#include <optional>

namespace support {

// These work the interface as a player does, through the input of the running `World`, and run the frames that takes.
// A control is named by a text on show that belongs to it, or else by its object's name. One that is missing or covered
// is an exception, which fails the test.

/// The topmost text that reads so, or else the active object of that name.
engine::RectTransform& findOnScreen(std::string_view labelOrName);
/// The pixel at a share of the rectangle.
engine::Vec2 screenPoint(const engine::RectTransform& rect, engine::Vec2 share = {0.5f, 0.5f});

void click(std::string_view labelOrName);
void click(const engine::Object& object);
/// Taps whatever is there.
void clickAt(engine::Vec2 pixel);

/// Puts a finger on the control and leaves it there.
void hold(std::string_view labelOrName, int finger = 0);
void release(int finger = 0);

/// Presses, moves in even steps, one to a frame, and lets go.
void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
/// From the middle of the control, by so many pixels.
void drag(std::string_view labelOrName, engine::Vec2 offset, int steps = 10);

void typeText(std::string text);

/// The pixels round what the main camera sees of a box of the world; nothing when it is not wholly in front of it.
std::optional<engine::Rect> seenOnScreen(const engine::Bounds& box);
/// The same for all that is drawn of an object and its children.
std::optional<engine::Rect> seenOnScreen(const engine::Object& object);

/// What can be read now, without tags and icons, in drawing order.
std::vector<std::string> visibleTexts();
bool isTextVisible(std::string_view text);
/// Texts on show that stick out of the screen, or whose words are wider than their box, each with what is wrong.
std::vector<std::string> misplacedTexts();

} // namespace support
