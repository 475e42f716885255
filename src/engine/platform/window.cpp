#include "engine/platform/window.hpp"

#include <SDL.h>
#include <fmt/format.h>

namespace engine {
namespace {

constinit Window* openWindow = nullptr;

constexpr Vec2i smallestSize{320, 180};

[[noreturn]] void fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

struct Video {
    explicit Video(bool offscreen) {
        if (offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            fail("Cannot open a window");
    }
    ~Video() { SDL_Quit(); }
};

} // namespace

struct Window::Native {
    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, &SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, &SDL_GL_DeleteContext};

    explicit Native(const WindowOptions& options) : video(options.offscreen) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
            SDL_GL_SetAttribute(bits, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.size.x, options.size.y,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (window)
            context.reset(SDL_GL_CreateContext(window.get()));
        if (!context)
            fail("Cannot start OpenGL ES 3");
        const Vec2i minimum = min(smallestSize, options.size);
        SDL_SetWindowMinimumSize(window.get(), minimum.x, minimum.y);
        SDL_GL_SetSwapInterval(1);
    }
};

Window::Window(const WindowOptions& options) {
    if (openWindow)
        throw std::logic_error("A window is open already");
    native_ = std::make_unique<Native>(options);
    openWindow = this;
}

Window::~Window() {
    openWindow = nullptr;
}

Window* Window::current() {
    return openWindow;
}

Vec2i Window::size() const {
    Vec2i size;
    SDL_GL_GetDrawableSize(native_->window.get(), &size.x, &size.y);
    return size;
}

bool Window::isMinimized() const {
    return SDL_GetWindowFlags(native_->window.get()) & SDL_WINDOW_MINIMIZED;
}

bool Window::isFullScreen() const {
    return SDL_GetWindowFlags(native_->window.get()) & SDL_WINDOW_FULLSCREEN;
}

void Window::setFullScreen(bool fullScreen) {
    SDL_SetWindowFullscreen(native_->window.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::pollEvents() {
    SDL_PumpEvents();
    Screen::setSize(size());
}

void Window::present() {
    SDL_GL_SwapWindow(native_->window.get());
}

} // namespace engine
