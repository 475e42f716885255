/*
 * Builds windows from a pair of actions or from one object, and wraps a window so that listeners
 * hear of its changes. WindowWrapper keeps its own open flag, while CallbackWindowWrapper asks the
 * window inside it.
 */
#include "game/menus/windows/window.hpp"

namespace game {
namespace {

using namespace engine;

auto required(auto argument, const char* name) {
    if (!argument)
        throw std::invalid_argument(name);
    return argument;
}

Delegate<> switchTo(bool active, Ref<Object> root) {
    return [active, root] {
        if (root)
            root->setActive(active);
    };
}

} // namespace

WindowWrapper::WindowWrapper(WindowKind kind, Delegate<> onOpen, Delegate<> onClose)
    : kind_(kind), _onOpen(required(std::move(onOpen), "onOpen")), _onClose(required(std::move(onClose), "onClose")) {}

WindowWrapper::WindowWrapper(WindowKind kind, Ref<Object> root)
    : WindowWrapper(kind, switchTo(true, root), switchTo(false, root)) {}

void WindowWrapper::Open() {
    // The flag changes before the action runs, so an action that calls Open again finds the window
    // open and does not run twice.
    if (!std::exchange(isOpen_, true))
        _onOpen();
}

void WindowWrapper::Close() {
    if (std::exchange(isOpen_, false))
        _onClose();
}

CallbackWindowWrapper::CallbackWindowWrapper(std::shared_ptr<IWindow> window)
    : _window(required(std::move(window), "window")) {}

void CallbackWindowWrapper::Open() {
    if (IsOpen())
        return;
    _window->Open();
    OnOpen.raise();
}

void CallbackWindowWrapper::Close() {
    if (!IsOpen())
        return;
    _window->Close();
    OnClose.raise();
}

} // namespace game
