#include "framework/online/in_app_review.hpp"

#include "engine/platform/device.hpp"
#include "framework/services/const_settings.hpp"
#include "framework/services/qtx_debug.hpp"

namespace qtx {

void InAppReview::OpenBrowser() {
    const std::string url = ConstSettings::GetApplicationMarketURL();
    if (engine::Device::info().isEditor()) {
        QTXDebugExtensions::Warning(QTXDebug::SceneLoader, "Open URL: " + url);
        return;
    }
    if (url.size() > 1)
        engine::Device::openUrl(url);
}

void InAppReview::Launch(engine::Delegate<> callback) {
    OpenBrowser();
    if (callback)
        callback();
}

} // namespace qtx
