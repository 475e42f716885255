/*
 * Opens a web page on a click, choosing the address by platform at that moment, and hides a policy
 * link that has no address.
 */
#include "framework/dialogs/buttons/link_buttons.hpp"

#include "engine/platform/device.hpp"
#include "framework/services/qtx_settings.hpp"

namespace qtx {

using namespace engine;

// Any platform other than the iPhone gets the Android address. onStart and Click both ask here, so
// the address that is checked is chosen as the opened one is.
const std::string& OpenPolicyURL::GetURL() const {
    const QTXSettingsData& settings = QTXSettings::settings();
    if (Device::info().platform == Platform::IPhone)
        return openTermsOfUse ? settings.ios_terms_url : settings.ios_policy_url;
    return openTermsOfUse ? settings.android_terms_url : settings.android_policy_url;
}

void OpenPolicyURL::onStart() {
    if (GetURL().empty())
        object().setActive(false);
}

void OpenPolicyURL::Click(const PointerEvent&) {
    Device::openUrl(GetURL());
}

void OpenURL::Click(const PointerEvent&) {
    Device::openUrl(Device::info().platform == Platform::IPhone && !overrideForIOS.empty() ? overrideForIOS : URL);
}

} // namespace qtx
