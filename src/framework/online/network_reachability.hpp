#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/runtime_scoped.hpp"
#include "engine/ui/pointer_event.hpp"

#include <functional>
#include <memory>
#include <string>

namespace qtx {

class WarningPanel;

/// Waits, a frame at a time, until the device has a network that may be used, with a panel that says so meanwhile.
class WaitAllowInternet {
public:
    static constexpr int noReport = 255;

    static inline engine::PerRun<bool> isUseWiFiOnly{false}; ///< For the rest of the run; not saved.

    std::function<bool()> IsStillWaitReachable; ///< False ends the wait; empty waits for ever.
    std::function<bool()> isDisplayDialog;      ///< False keeps the panel away for now; empty always shows it.
    bool dialogVisible = false;
    int currentReachability = noReport;
    engine::Ref<WarningPanel> panel;

    WaitAllowInternet(std::function<bool()> isStillWaitReachable, std::function<bool()> displayDialog);
    ~WaitAllowInternet();

    /// One frame's step; true once the wait is over.
    bool step();
    /// Steps once a frame until the wait is over.
    engine::Routine routine();

    void HideMessage();
    static void WarningMessageCancel() { isUseWiFiOnly = false; }
    static std::string waitingText();
};

class NetworkReachabilityHandler {
public:
    static bool isUseWiFiOnly() { return WaitAllowInternet::isUseWiFiOnly; }
    static void setUseWiFiOnly(bool on) { WaitAllowInternet::isUseWiFiOnly = on; }

    /// To be awaited through its `routine`.
    static std::shared_ptr<WaitAllowInternet> WaitAllowLoading(std::function<bool()> isStillWaitReachable = {},
                                                               std::function<bool()> isDisplayDialog = {});
    static std::string waitingText() { return WaitAllowInternet::waitingText(); }
};

/// Shows `plug` while the device is offline. A press on it then makes its own object the interface's selected one.
class NoInternetPlug : public engine::Component, public engine::PressHandler {
public:
    engine::Ref<engine::Object> plug;
    bool forAssetBundlesOnly = false; ///< Only where content is downloaded.
    engine::RoutineHandle action;

    void Refresh();

private:
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const engine::PointerEvent&) override;
};

} // namespace qtx
