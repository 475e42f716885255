/*
 * Takes the player to the store's page, directly or as the fallback of a review plug-in. A review
 * starts in launch(), which shows a panel and hands the object itself to the current StorePlugins
 * as listener. Success and failure both end in onComplete(), which queues the hiding of the panel
 * and the callback for a later frame.
 */
#include "framework/online/in_app_review.hpp"

#include "engine/platform/device.hpp"
#include "framework/dialogs/warning_panel.hpp"
#include "framework/services/const_settings.hpp"
#include "framework/services/next_frame_call.hpp"
#include "framework/services/qtx_debug.hpp"

#include <mutex>
#include <stdexcept>

namespace qtx {

namespace {

/// This build has neither plug-in.
class NoStorePlugins final : public StorePlugins {
public:
    void launch(const std::string& bridgeClass, std::shared_ptr<AppReviewListener>) override { missing(bridgeClass); }
    void check(const std::string& bridgeClass, std::shared_ptr<AppUpdateListener>) override { missing(bridgeClass); }

private:
    [[noreturn]] static void missing(const std::string& bridgeClass) {
        throw std::runtime_error("The plug-in " + bridgeClass + " is not in this build");
    }
};

// Gives a reference to the pointer itself, so that setCurrent() can replace it through the same
// function that current() reads.
StorePlugins*& currentPlugins() {
    static NoStorePlugins none;
    static StorePlugins* plugins = &none;
    return plugins;
}

} // namespace

void InAppReview::OpenBrowser() {
    const std::string url = ConstSettings::GetApplicationMarketURL();
    if (engine::Device::info().isEditor()) {
        QTXDebugExtensions::Warning(QTXDebug::SceneLoader, "Open URL: " + url);
        return;
    }
    // An address of one character counts as none.
    if (url.size() > 1)
        engine::Device::openUrl(url);
}

// The callback runs at once; it does not wait for the player to come back from the store.
void InAppReview::Launch(engine::Delegate<> callback) {
    OpenBrowser();
    if (callback)
        callback();
}

StorePlugins& StorePlugins::current() {
    return *currentPlugins();
}

// The pointer is kept without ownership, so the object must live for as long as it is the current
// one.
void StorePlugins::setCurrent(StorePlugins* plugins) {
    static NoStorePlugins none;
    currentPlugins() = plugins ? plugins : &none;
}

// The object must be held by a shared_ptr, or shared_from_this() throws.
void InAppReviewAndroid::launch() {
    progressPanel = WarningPanel::ShowPleaseWait(true, true);
    try {
        StorePlugins::current().launch(std::string(nativePackage) + "AppReviewBridge", shared_from_this());
    } catch (const std::exception& e) {
        QTXDebugExtensions::Exception(QTXDebug::SceneLoader, "Launch In-App review failed", e);
        onFailed();
    }
}

void InAppReviewAndroid::onFailed() {
    NextFrameCall::Add(&InAppReview::OpenBrowser);
    onComplete();
}

void InAppReviewAndroid::onComplete() {
    // The plug-in may be on a thread of its own: all that touches the game waits for the main thread.
    NextFrameCall::Add([self = shared_from_this()] {
        if (self->progressPanel)
            self->progressPanel->HideMessage();
    });
    if (callback)
        NextFrameCall::Add(callback);
}

} // namespace qtx
