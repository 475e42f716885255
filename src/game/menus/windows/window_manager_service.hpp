#pragma once

#include "game/menus/windows/window.hpp"

namespace game {

/// Keeps at most one fullscreen window open, with any number of popups above it. It knows only of the windows that
/// were opened through it.
class WindowManagerService : public engine::Component {
public:
    using Window = std::shared_ptr<IWindow>;

    /// A fullscreen window first closes the popups and the one before it. One that is open already is left alone.
    void Open(Window window);
    /// Any fullscreen window takes the popups with it.
    void Close(Window window);
    /// The newest first.
    void CloseAllPopups();
    void CloseCurrentFullscreen() { Close(_currentFullscreen); }
    /// Null if there is none.
    const Window& CurrentFullscreen() const { return _currentFullscreen; }

private:
    std::vector<Window> _openPopups; ///< The oldest first.
    Window _currentFullscreen;
};

} // namespace game
