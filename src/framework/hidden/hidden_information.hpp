#pragma once

#include "engine/core/component.hpp"
#include "engine/core/runtime_scoped.hpp"
#include "engine/math/color.hpp"
#include "engine/ui/pointer_event.hpp"
#include "framework/dialogs/canvas_constructor.hpp"
#include "framework/hidden/hidden_menu_extension.hpp"

namespace engine {
class InputField;
class ScrollView;
class Toggle;
} // namespace engine

namespace qtx {

/// The tester's way in: a run of taps on the element that carries it opens the access gate, and the right code the
/// hidden menu.
class HiddenInformation : public engine::Component, public engine::ClickHandler {
public:
    static constexpr std::string_view menuSceneName = "HiddenMenu";
    static constexpr float seriesSeconds = 8;
    static constexpr engine::Color cameraColor{140 / 255.f, 57 / 255.f, 57 / 255.f};

    class HiddenWindow;
    class TestHelper;
    class AccessWindow;

    bool active = true; ///< Taps are ignored while false.
    int clicksInRow = 0;

    /// Becomes true with the first menu of the run.
    static bool isOpened() { return *opened; }
    /// Called with the vertical group of the control rows; each listener adds one row. One that throws is logged and
    /// adds nothing.
    static inline std::vector<engine::Delegate<engine::RectTransform&>> onCreateGUI;

    /// The code that opens the gate, from the project settings.
    static const std::string& passValue();

    /// Leaves the scene for the menu's own, behind the gate on a device.
    static void ShowAccessWindow();
    static void ShowWindow(std::string backToSceneName);
    void ClearCountClicks() { clicksInRow = 0; }
    /// One tap of a series.
    void Tap();

private:
    friend class HiddenWindow;

    void onPointerClick(const engine::PointerEvent&) override { Tap(); }

    static inline engine::PerRun<bool> opened{false};
};

/// Asks for a code before it lets the tester on.
class AccessGateWindow : public CanvasConstructor {
public:
    engine::Event<std::string> OnSuccess;
    engine::Ref<engine::InputField> passwordInput;
    std::string targetValue;
    bool destroyWindowOnSuccses = true;
    std::string returnToSceneOnCancel; ///< Empty: Cancel only closes the gate.

    AccessGateWindow(std::string password, engine::Delegate<std::string> onSuccess, std::string sceneOnCancel,
                     bool destroyWindowOnSuccses);

    /// Nothing happens for a wrong code.
    void CheckValidPassword();
    void CancelGate();
    [[deprecated("Use CancelGate")]] void LoadFirstScene() { CancelGate(); }
    void DestroyWindow();

    engine::Ref<engine::Object> canvas() const { return canvas_; }

private:
    engine::Ref<engine::Object> canvas_;
};

/// The gate's former name, for older callers.
class [[deprecated("Use AccessGateWindow")]] HiddenInformation::AccessWindow : public AccessGateWindow {
public:
    using AccessGateWindow::AccessGateWindow;
};

/// The menu itself, built over a few frames: information on the build and the device, a row of tools, and what other
/// modules contribute.
class HiddenInformation::HiddenWindow : public CanvasConstructor {
public:
    static constexpr float rightScrollOffset = 25;
    static constexpr float singleControllLineHeight = 70;

    struct Extension {
        HiddenMenuExtension type;
        int priority;
        HiddenMenuExtensions::Method method;
        std::string target;
    };

    std::string backToSceneName;
    float safeAreaTopOffset = 0;
    engine::Ref<engine::RectTransform> mainContentTran;
    engine::Ref<engine::RectTransform> loadProgressRect;
    engine::Ref<engine::ScrollView> mainScrollRect;
    std::vector<Extension> extensions;

    HiddenWindow(std::string backToSceneName, engine::RectTransform& parent);

    void CloseWindow();
    static void OpenRateAppURL();
    static void ToggleTestHelper(CanvasConstructor::ChangeToggle& toggle, bool enabled);

    /// The window being shown, if any.
    static HiddenWindow* current() { return current_->get(); }
    bool isBuilt() const { return built_; }
    float contentHeight() const { return contentHeight_; }

private:
    friend class HiddenInformation;

    engine::Routine build();
    void buildContainer();
    void findExtensions();
    float buildInfo();
    float buildControls();
    float buildBlocks();
    void setProgress(float right);
    void updateContentSize();
    /// Calls one extension inside a guard; false, with the error logged, if it threw.
    bool attach(const Extension& extension, auto&& call);

    float contentHeight_ = 0;
    bool built_ = false;
    engine::Ref<engine::Object> loading_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    static inline engine::PerRun<std::shared_ptr<HiddenWindow>> current_;
};

namespace QTXDebugExtensions {
/// The toggle "Debug QTX".
void AddDebugToggleToHiddenMenu(engine::RectTransform& parent);
} // namespace QTXDebugExtensions

/// The toggle "Unlock progress", and what it sets.
namespace HiddenMenuSettings {
void AddUnlockProgressToHiddenMenu(engine::RectTransform& parent);
void ToggleUnlockProgressInHiddenMenu(CanvasConstructor::ChangeToggle& toggle, bool enabled);
} // namespace HiddenMenuSettings

} // namespace qtx
