/*
 * Opens an SDL window with an OpenGL ES 3 context and passes what SDL reports on to the engine.
 * The constructor builds everything in `Native`, whose members depend on the ones declared before
 * them. Once per frame `pollEvents` applies requested settings, collects events, updates the
 * screen size and hands the events to the runtime and the input devices; `present` then shows the
 * frame. A file-level pointer holds the one open window.
 */
#include "engine/platform/window.hpp"

#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/platform/preferences.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <optional>

namespace engine {
namespace {

// Set once construction has succeeded, so a constructor that throws leaves it null and another
// window can be tried.
constinit Window* openWindow = nullptr;

constexpr Vec2i smallestSize{320, 180};

// Call it straight after the SDL call that failed, as a later one may replace the error text.
[[noreturn]] void fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

/// For when the environment names no driver: left to itself, SDL would fall back on running where nobody can see it.
/// Wayland complains aloud if it is tried without its folder.
const char* visibleDrivers() {
    return std::getenv("XDG_RUNTIME_DIR") ? "x11,wayland,KMSDRM" : "x11,KMSDRM";
}

/// While this lives, SDL turns SIGTERM and SIGINT into the same event as closing the window.
struct Video {
    // The offscreen option overrides even the environment variable. The driver list is set at
    // normal priority, so SDL_VIDEODRIVER from the environment still wins over it.
    explicit Video(bool offscreen) {
        if (offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        else
            SDL_SetHint(SDL_HINT_VIDEODRIVER, visibleDrivers());
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            fail("Cannot reach a display (SDL_VIDEODRIVER=offscreen runs without one)");
    }
    ~Video() { SDL_Quit(); }
};

void describeDisplay(SDL_Window* window) {
    constexpr float usualDpi = 96;
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_DisplayMode mode;
    float dpi = 0;
    // Some displays report no density or zero; 96 then stands in, so the screen is not given a dpi
    // of zero.
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0)
        dpi = usualDpi;
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0)
        Screen::setDisplay({mode.w, mode.h}, dpi);
}

/// The desktop has its own time-out; all that the game can do is hold it off.
void applySleepSetting() {
    // Compared with SDL's present state first, so that SDL is called on a change and not in each
    // frame.
    const bool maySleep = Screen::settings().sleepTimeout != ScreenSettings::neverSleep;
    if (maySleep != static_cast<bool>(SDL_IsScreenSaverEnabled()))
        maySleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

void goToBackground() {
    Runtime::current().setPaused(true);
    // A phone may end the game there without another word.
    Preferences::flush();
}

} // namespace

// The order of the members matters: they are destroyed from the last to the first, so the devices
// go before the context, the context before the window, and SDL shuts down after them all.
struct Window::Native {
    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, &SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, &SDL_GL_DeleteContext};
    // Optional because it needs the window, which does not exist until the constructor's body has
    // run.
    std::optional<InputDevices> devices;
    bool displayDescribed = false;

    explicit Native(const WindowOptions& options) : video(options.offscreen) {
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before both.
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
        // Also catches a window that could not be made, since the context is then still null.
        if (!context)
            fail("Cannot start OpenGL ES 3");
        // Keeps the minimum from enlarging a window that was asked for smaller: 200 x 100 gives a
        // minimum of 200 x 100, and 1280 x 720 gives 320 x 180.
        const Vec2i minimum = min(smallestSize, options.size);
        SDL_SetWindowMinimumSize(window.get(), minimum.x, minimum.y);
        SDL_GL_SetSwapInterval(1);
        devices.emplace(*window);
    }

    void handle(const SDL_WindowEvent& event) {
        switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Runtime::current().setFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Key releases go to another window once focus is lost, so held keys would otherwise
            // seem stuck.
            InputFeed::releaseAll();
            return Runtime::current().setFocus(false);
        case SDL_WINDOWEVENT_MINIMIZED:
            return goToBackground();
        // A minimised window may come back in either state, so both end the pause.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return Runtime::current().setPaused(false);
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return describeDisplay(window.get());
        }
    }
};

Window::Window(const WindowOptions& options) {
    if (openWindow)
        throw std::logic_error("A window is open already");
    native_ = std::make_unique<Native>(options);
    openWindow = this;
}

Window::~Window() {
    // Cleared before `native_` is destroyed, so `current` gives null while the context is being
    // torn down.
    openWindow = nullptr;
}

Window* Window::current() {
    return openWindow;
}

Vec2i Window::size() const {
    Vec2i size;
    // The drawable size can exceed the window's size: on a display scaled by two, a window of 1280
    // x 720 has 2560 x 1440 pixels.
    SDL_GL_GetDrawableSize(native_->window.get(), &size.x, &size.y);
    return size;
}

bool Window::isMinimized() const {
    return SDL_GetWindowFlags(native_->window.get()) & SDL_WINDOW_MINIMIZED;
}

bool Window::isFullScreen() const {
    // The desktop full screen mode that `setFullScreen` uses contains this bit too, so the test
    // covers it.
    return SDL_GetWindowFlags(native_->window.get()) & SDL_WINDOW_FULLSCREEN;
}

void Window::setFullScreen(bool fullScreen) {
    SDL_SetWindowFullscreen(native_->window.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::pollEvents() {
    // Done at the first poll and not in the constructor, which may run before there is a
    // `Runtime`.
    if (!std::exchange(native_->displayDescribed, true))
        describeDisplay(native_->window.get());
    applySleepSetting();
    native_->devices->applyRequests();

    SDL_PumpEvents();
    // Set after the pump and before the events are handled, so that they meet the size the pump
    // left behind.
    Screen::setSize(size());
    // Only what that one pump brought in, so that the size cannot change under the mouse's positions.
    for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;) {
        if (event.type == SDL_QUIT)
            Runtime::current().requestQuit();
        else if (event.type == SDL_WINDOWEVENT)
            native_->handle(event.window);
        else if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat)
            setFullScreen(!isFullScreen());
        // The devices get the events already handled above as well, F11 included.
        native_->devices->handle(event);
    }
}

void Window::present() {
    SDL_GL_SwapWindow(native_->window.get());
}

} // namespace engine
