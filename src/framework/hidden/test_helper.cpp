#include "framework/hidden/test_helper.hpp"

#include "framework/ads/ads_interop.hpp"

namespace qtx {

void HiddenInformation::TestHelper::onEnable() {
    AdsInterop::OnFullscreenAdVisibilityChanged.add(this, &TestHelper::onAdVisibility);
}

void HiddenInformation::TestHelper::onDisable() {
    AdsInterop::OnFullscreenAdVisibilityChanged.remove(this, &TestHelper::onAdVisibility);
}

void HiddenInformation::TestHelper::onAdVisibility(bool visible) {
    if (visible)
        ++interShownCount;
}

} // namespace qtx
