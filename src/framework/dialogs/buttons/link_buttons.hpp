#pragma once

#include "framework/dialogs/buttons/pointer_click_base.hpp"

namespace qtx {

/// Opens the privacy policy or the terms of use, and hides its object if the project has no such page.
class OpenPolicyURL : public PointerClickBase {
public:
    bool openTermsOfUse = false;

    const std::string& GetURL() const;

private:
    void onStart() override;
    void Click(const engine::PointerEvent&) override;
};

/// Opens a web page.
class OpenURL : public PointerClickBase {
public:
    std::string URL;
    std::string overrideForIOS; ///< If not empty, it is opened there in place of `URL`.

private:
    void Click(const engine::PointerEvent&) override;
};

} // namespace qtx
