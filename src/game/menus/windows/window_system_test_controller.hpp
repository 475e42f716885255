#pragma once

#include "engine/core/prefab.hpp"
#include "game/menus/windows/window_manager_service.hpp"

namespace game {

/// A developer's playground for the window manager: a hub, two fullscreen windows and a popup, with buttons for each.
class WindowSystemTestController : public engine::Component {
public:
    static constexpr int OverlaySortingOrder = 1000;

    engine::Prefab _menuPrefab;
    engine::Prefab _garagePrefab;
    engine::Prefab _offerPrefab;

private:
    using Window = WindowManagerService::Window;

    void onStart() override;

    engine::Object& buildHub();
    void buildOverlay();
    engine::Delegate<> opener(const Window& window);

    engine::Ref<WindowManagerService> _windowManager;
    Window _hubWindow;
    Window _menuWindow;
    Window _garageWindow;
    Window _offerWindow;
};

} // namespace game
