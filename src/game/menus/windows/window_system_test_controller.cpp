/*
 * Builds a small set of windows in code and opens its hub. onStart finds the window manager, wraps
 * the three prefab windows, then builds the hub and the overlay whose buttons refer to them. Every
 * button goes through the manager, so its rules for fullscreen windows and popups decide what else
 * closes.
 */
#include "game/menus/windows/window_system_test_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/state/game_context.hpp"

namespace game {
namespace {

using namespace engine;

constexpr Color hubColor{0.12f, 0.14f, 0.18f, 0.95f};
constexpr Color buttonColor{0.25f, 0.45f, 0.75f};

Object& addWindow(Object& parent, const Prefab& prefab, const std::string& name) {
    if (!prefab)
        Log::error("[WindowSystemTestController] Prefab '{}' is not assigned.", name);
    // Without a prefab an empty child takes its place, named for example "Menu_MissingPrefab", so
    // the window can still be opened and closed.
    Object& window = prefab ? prefab.instantiate(&parent.transform()) : parent.addChild();
    window.name = prefab ? name : name + "_MissingPrefab";
    // Switched off to match the wrapper made from it, which starts closed.
    window.setActive(false);
    return window;
}

Object& addCanvas(Object& parent, std::string name, int sortOrder) {
    Object& canvas = parent.addChild(std::move(name));
    canvas.add<Canvas>().setSortOrder(sortOrder);
    canvas.add<CanvasScaler>();
    return canvas;
}

RectTransform& addLabel(Object& parent, std::string name, std::string text, float fontSize) {
    RectTransform& rect = RectTransform::create(parent, std::move(name));
    rect.object().add<Text>(std::move(text), TextStyle{.size = fontSize, .alignment = Anchor::Center});
    return rect;
}

RectTransform& addButton(Object& parent, std::string name, std::string label, Delegate<> onClick) {
    RectTransform& rect = RectTransform::create(parent, std::move(name));
    rect.object().add<SpriteImage>(nullptr, buttonColor);
    rect.object().add<Button>().clicked.add(std::move(onClick));
    addLabel(rect.object(), "Label", std::move(label), 24).stretch();
    return rect;
}

} // namespace

void WindowSystemTestController::onStart() {
    _windowManager = GameContext::Instance ? GameContext::Instance->WindowManagerService : nullptr;
    if (!_windowManager) {
        Log::error("[WindowSystemTestController] WindowManagerService is missing.");
        return;
    }
    Object& root = object().addChild("WindowsRoot");
    // These windows must exist before buildHub and buildOverlay run, because opener copies the
    // pointer it is given: a button made earlier would keep a null window.
    _menuWindow = std::make_shared<WindowWrapper>(WindowKind::Fullscreen, addWindow(root, _menuPrefab, "Menu"));
    _garageWindow = std::make_shared<WindowWrapper>(WindowKind::Fullscreen, addWindow(root, _garagePrefab, "Garage"));
    _offerWindow = std::make_shared<WindowWrapper>(WindowKind::Popup, addWindow(root, _offerPrefab, "Offer"));
    // The hub's canvas is not switched off like the others. Its wrapper still starts closed, and
    // the Open call below brings the two into line.
    _hubWindow = std::make_shared<WindowWrapper>(WindowKind::Fullscreen, buildHub());
    buildOverlay();
    _windowManager->Open(_hubWindow);
}

Object& WindowSystemTestController::buildHub() {
    Object& canvas = addCanvas(object(), "HubCanvas", 0);
    Object& panel = RectTransform::create(canvas, "HubPanel").stretch().object();
    panel.add<SpriteImage>(nullptr, hubColor);
    addLabel(panel, "Title", "WindowSystem Test Hub", 36).place(Anchor::Center, {0, 180}, {800, 80});
    addButton(panel, "MenuButton", "Menu", opener(_menuWindow)).place(Anchor::Center, {-160, 0}, {260, 80});
    addButton(panel, "GarageButton", "Garage", opener(_garageWindow)).place(Anchor::Center, {160, 0}, {260, 80});
    return canvas;
}

void WindowSystemTestController::buildOverlay() {
    // Sorted at 1000 against the hub's 0, which keeps these buttons above the hub.
    Object& canvas = addCanvas(object(), "OverlayCanvas", OverlaySortingOrder);
    // Reads _offerWindow at the click, unlike opener. Clicking while the offer is closed does
    // nothing, since the manager ignores a window that is not open.
    const Delegate<> closeOffer(this, [this] { _windowManager->Close(_offerWindow); });
    addButton(canvas, "OverlayHomeButton", "Home", opener(_hubWindow)).place(Anchor::Top, {-220, -40}, {160, 56});
    addButton(canvas, "OverlayOfferButton", "Offer", opener(_offerWindow)).place(Anchor::Top, {0, -40}, {160, 56});
    addButton(canvas, "OverlayCloseOfferButton", "Close Offer", closeOffer).place(Anchor::Top, {240, -40}, {200, 56});
}

Delegate<> WindowSystemTestController::opener(const Window& window) {
    // The window is captured by value, so the button shares ownership of it.
    return {this, [this, window] { _windowManager->Open(window); }};
}

} // namespace game
