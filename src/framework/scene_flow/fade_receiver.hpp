#pragma once

namespace qtx {

/// Is told when `ServiceFade` covers and uncovers the screen, from `AddReceiver` until it is removed or destroyed.
class IFadeCallbackReceiver {
public:
    virtual ~IFadeCallbackReceiver();

    virtual void OnScreenBeganToGetDark() = 0;
    virtual void OnScreenBecameFullyVisible() = 0;
};

} // namespace qtx
