/*
 * Deals with a missing network in two ways, both by polling the device's reachability.
 * WaitAllowInternet holds up a routine: step() runs once a frame, shows or hides a panel, and ends
 * the wait when a network may be used or the caller gives up. NoInternetPlug holds up nothing and
 * only switches an object on and off by a repeated call. The WiFi-only choice is static, so all
 * waits share it.
 */
#include "framework/online/network_reachability.hpp"

#include "engine/core/object.hpp"
#include "engine/platform/device.hpp"
#include "engine/ui/pointers.hpp"
#include "framework/dialogs/warning_panel.hpp"
#include "framework/localization/languages.hpp"
#include "framework/services/coroutine_handler.hpp"
#include "framework/services/qtx_settings.hpp"

namespace qtx {

using namespace engine;

namespace {

bool isRussian() {
    return Languages::GetLanguage() == Languages::Language::Russian;
}

} // namespace

WaitAllowInternet::WaitAllowInternet(std::function<bool()> isStillWaitReachable, std::function<bool()> displayDialog)
    : IsStillWaitReachable(std::move(isStillWaitReachable)), isDisplayDialog(std::move(displayDialog)) {}

WaitAllowInternet::~WaitAllowInternet() {
    HideMessage();
}

std::string WaitAllowInternet::waitingText() {
    return isRussian() ? "Ожидание сетевого подключения" : "Waiting for network connection";
}

// The order of the tests matters: a usable network ends the wait before the caller's conditions
// are asked, and a panel is shown only when no test above it has returned.
bool WaitAllowInternet::step() {
    const Reachability reachability = Device::info().reachability;
    if (reachability == Reachability::LocalNetwork ||
        (reachability == Reachability::CarrierNetwork && !isUseWiFiOnly)) {
        HideMessage();
        return true;
    }
    // True here means only that the caller gave up, so the end of a wait does not prove that there
    // is a network.
    if (IsStillWaitReachable && !IsStillWaitReachable()) {
        HideMessage();
        return true;
    }
    // A change of state takes down the old panel, whose text may no longer fit, and the new one
    // waits for a later step. As currentReachability starts at 255, the first step without a
    // usable network also ends here.
    if (static_cast<int>(reachability) != currentReachability) {
        currentReachability = static_cast<int>(reachability);
        HideMessage();
        return false;
    }
    if (isDisplayDialog && !isDisplayDialog()) {
        HideMessage();
        return false;
    }
    if (dialogVisible)
        return false;

    // A carrier network gets this far only while isUseWiFiOnly is on; otherwise the first test has
    // ended the wait.
    if (reachability == Reachability::CarrierNetwork) {
        WarningPanel& shown = WarningPanel::Show(
            isRussian() ? "Рекомендуется использовать только сеть WiFi" : "Recommended to use WiFi only", true, true);
        shown.SetToggle(isRussian() ? "Использовать WiFi сеть" : "Using WiFi only", {}, true);
        const Ref<WarningPanel> asked = shown;
        // Captures the panel and not this, so it does not depend on the wait still existing.
        // Switching the toggle off lets the next step() accept the carrier network; without a
        // panel or a value, WiFi only stays on.
        shown.OnAccept([asked] { isUseWiFiOnly = asked ? asked->TryGetToggleValue().value_or(true) : true; }, true);
        shown.OnCancel(&WaitAllowInternet::WarningMessageCancel, true);
        panel = shown;
    } else {
        panel = WarningPanel::Show(waitingText(), true, true).SetEndlessProgress(true);
    }
    dialogVisible = true;
    return false;
}

Routine WaitAllowInternet::routine() {
    while (!step())
        co_await nextFrame();
}

void WaitAllowInternet::HideMessage() {
    // Makes repeated calls harmless: step() and the destructor call this without knowing whether a
    // panel is up.
    if (!dialogVisible)
        return;
    if (panel)
        panel->HideMessage();
    panel = nullptr;
    dialogVisible = false;
}

std::shared_ptr<WaitAllowInternet>
NetworkReachabilityHandler::WaitAllowLoading(std::function<bool()> isStillWaitReachable,
                                             std::function<bool()> isDisplayDialog) {
    return std::make_shared<WaitAllowInternet>(std::move(isStillWaitReachable), std::move(isDisplayDialog));
}

void NoInternetPlug::onEnable() {
    // Returning here leaves action empty, so onPointerDown() ignores presses too.
    if (forAssetBundlesOnly && !QTXSettings::AllowedAssetBundles())
        return;
    Refresh();
    action = DelayedCallHandler::InvokeRepeating(this, {this, &NoInternetPlug::Refresh}, 1);
}

void NoInternetPlug::onDisable() {
    DelayedCallHandler::StopDelayedCall(action);
    action = {};
}

// The press comes from the pointers, so they run already.
void NoInternetPlug::onPointerDown(const PointerEvent&) {
    if (action.isRunning() && Device::info().reachability == Reachability::NotReachable)
        Pointers::setSelected(&object());
}

void NoInternetPlug::Refresh() {
    if (plug)
        plug->setActive(Device::info().reachability == Reachability::NotReachable);
}

} // namespace qtx
