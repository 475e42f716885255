#pragma once

#include "engine/core/event.hpp"
#include "engine/math/color.hpp"
#include "engine/math/geometry.hpp"

#include <string_view>

namespace engine {

/// How a piece of the immediate-mode interface writes.
struct GuiStyle {
    float fontSize = 18; ///< Pixels: the height of a line.
    Color color = Color::white;
};

/// An interface for developers' tools, which is described anew in each frame and drawn over every canvas:
///
///     void onEnable() override { Gui::pass().add(this, &Tool::onGui); }
///     void onGui() { if (Gui::button(Rect::fromSize({10, 10}, {120, 40}), "Reset")) reset(); }
///
/// Unlike everywhere else, rectangles are in pixels from the top left, y down. It costs nothing without subscribers.
class Gui {
public:
    /// Raised once a frame, after the late updates. The functions below work only inside it.
    static Event<>& pass();

    /// Wraps at the rectangle's width.
    static void label(const Rect& area, std::string_view text, const GuiStyle& style = {});
    static void box(const Rect& area, Color color = {0, 0, 0, 0.6f});
    /// True in the frame in which it is clicked.
    static bool button(const Rect& area, std::string_view text, const GuiStyle& style = {});
    static bool invisibleButton(const Rect& area);
    /// A button that stays lit while `on`. Like the slider, it returns the value as the player leaves it.
    static bool toggle(const Rect& area, bool on, std::string_view text, const GuiStyle& style = {});
    static float slider(const Rect& area, float value, float min, float max);

    /// Until `endScrollView`, rectangles count from the content's top left. It scrolls up and down, and returns the new
    /// offset.
    static Vec2 beginScrollView(const Rect& area, Vec2 offset, Vec2 contentSize);
    static void endScrollView();

    static Vec2 measure(std::string_view text, const GuiStyle& style = {});
};

} // namespace engine
