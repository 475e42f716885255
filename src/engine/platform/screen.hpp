#pragma once

#include "engine/math/geometry.hpp"

namespace engine {

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// What the game asks of the screen.
struct ScreenSettings {
    static constexpr int neverSleep = -1;
    static constexpr int systemSleep = -2;

    int sleepTimeout = systemSleep; ///< Idle seconds before the screen may go dark, or one of the two values above.
    bool rotatesToLandscape = true;
    bool rotatesToPortrait = false;
};

/// The surface that the game is drawn on, in pixels from its bottom left corner. It follows the window; without one
/// it is 1280x720 until it is set.
class Screen {
public:
    static constexpr Vec2i defaultSize{1280, 720};

    /// At least one pixel each way.
    static Vec2i size();
    static int width() { return size().x; }
    static int height() { return size().y; }
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
    /// The part that no notch or rounded corner hides.
    static Rect safeArea();
    static float dpi();
    /// By the screen's shape.
    static Orientation orientation();
    /// The whole display's own size, which the window may not fill.
    static Vec2i displaySize();

    static ScreenSettings& settings();

    /// Asks for the cameras to draw as coarsely as if the display had this size. `size` and input are not affected.
    static void requestResolution(Vec2i resolution);
    /// What that request comes to: pixels drawn per pixel of `size` each way, at most 1.
    static float resolutionScale();

    // For the window, and for tests in its place.
    static void setSize(Vec2i size);
    static void setDisplay(Vec2i size, float dpi);
    /// Pixels hidden at the left and bottom, and at the right and top.
    static void setUnsafeMargins(Vec2 leftBottom, Vec2 rightTop);
};

} // namespace engine
