/*
 * Opens and closes windows so that a new fullscreen window replaces the old one and its popups,
 * while popups pile up. The list and the current window are updated before each Close call, so a
 * close action that calls back into the service finds them already in order.
 */
#include "game/menus/windows/window_manager_service.hpp"

#include "engine/core/log.hpp"

namespace game {

void WindowManagerService::Open(Window window) {
    if (!window) {
        engine::Log::error("[WindowManagerService] Open called with null window.");
        return;
    }
    if (window->IsOpen())
        return;
    if (window->Kind() == WindowKind::Popup) {
        window->Open();
        // A popup that was closed without the service is still listed, so opening it again must
        // not list it twice.
        if (std::ranges::find(_openPopups, window) == _openPopups.end())
            _openPopups.push_back(std::move(window));
        return;
    }
    CloseAllPopups();
    if (_currentFullscreen && _currentFullscreen->IsOpen())
        std::exchange(_currentFullscreen, nullptr)->Close();
    window->Open();
    _currentFullscreen = std::move(window);
}

void WindowManagerService::Close(Window window) {
    if (!window || !window->IsOpen())
        return;
    if (window->Kind() == WindowKind::Popup) {
        std::erase(_openPopups, window);
    } else {
        if (window == _currentFullscreen)
            _currentFullscreen = nullptr;
        CloseAllPopups();
    }
    window->Close();
}

void WindowManagerService::CloseAllPopups() {
    // A popup may close others as it goes.
    for (const Window& popup : std::vector(_openPopups.rbegin(), _openPopups.rend())) {
        std::erase(_openPopups, popup);
        if (popup->IsOpen())
            popup->Close();
    }
}

} // namespace game
