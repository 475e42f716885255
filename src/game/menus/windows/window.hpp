#pragma once

#include "engine/core/object.hpp"

namespace game {

enum class WindowKind { Fullscreen, Popup };

/// What the window manager opens and closes.
class IWindow {
public:
    virtual ~IWindow() = default;

    virtual WindowKind Kind() const = 0;
    virtual bool IsOpen() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

/// Makes a window of two actions, or of an object. It starts closed.
class WindowWrapper : public IWindow {
public:
    /// An empty action is an `std::invalid_argument`.
    WindowWrapper(WindowKind kind, engine::Delegate<> onOpen, engine::Delegate<> onClose);
    /// Activates and deactivates `root`, for as long as there is one.
    WindowWrapper(WindowKind kind, engine::Ref<engine::Object> root);

    WindowKind Kind() const override { return kind_; }
    bool IsOpen() const override { return isOpen_; }
    void Open() override;
    void Close() override;

private:
    WindowKind kind_;
    bool isOpen_ = false;
    engine::Delegate<> _onOpen;
    engine::Delegate<> _onClose;
};

/// Announces the opening and closing of another window.
class CallbackWindowWrapper : public IWindow {
public:
    engine::Event<> OnOpen;
    engine::Event<> OnClose;

    /// Null is an `std::invalid_argument`.
    explicit CallbackWindowWrapper(std::shared_ptr<IWindow> window);

    WindowKind Kind() const override { return _window->Kind(); }
    bool IsOpen() const override { return _window->IsOpen(); }
    void Open() override;
    void Close() override;

private:
    std::shared_ptr<IWindow> _window;
};

} // namespace game
