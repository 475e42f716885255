#pragma once

#include "engine/platform/screen.hpp"

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Dentworks";
    Vec2i size = Screen::defaultSize;
    bool offscreen = false; ///< Needs no display. `SDL_VIDEODRIVER=offscreen` does the same.
};

/// The window and its OpenGL ES 3 context, which is current on the creating thread for as long as the window lives.
/// Its own surface is plain RGB without samples. There is one at a time; it may be made before the `Runtime` and
/// outlive it, so that systems can free what they hold on the GPU.
class Window {
public:
    /// Throws if there is no display or no OpenGL ES 3.
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Null if there is none.
    static Window* current();

    /// Of the surface, in pixels.
    Vec2i size() const;
    bool isMinimized() const;
    bool isFullScreen() const;
    void setFullScreen(bool fullScreen);

    /// Call before the first scene and before each frame. Brings `Screen` up to date, feeds `Input`, tells the
    /// `Runtime` of focus, minimising and closing, and switches full screen on F11.
    void pollEvents();
    /// Shows what has been drawn.
    void present();

private:
    struct Native;

    std::unique_ptr<Native> native_;
};

} // namespace engine
