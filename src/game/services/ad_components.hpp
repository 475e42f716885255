#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "game/services/interstitial_source.hpp"

namespace game {

/// Silences the game under an interstitial, and while it is in the background.
class FmodAutoMuterComponent : public engine::Component {
public:
    static constexpr float unmuteDelay = 0.5f; ///< Game seconds after the ad has closed.

private:
    void onEnable() override;
    void onDisable() override;
    void onPause(bool paused) override;

    void muteAllSounds();
    void unmuteSoon();
    void PlayAllSounds();
};

/// Asks for an interstitial when its object is clicked.
class ShowInterOnClick : public engine::Component, public engine::ClickHandler {
public:
    InterstitialSource _interstitialSource = InterstitialSource::finish_mission;

private:
    void onPointerClick(const engine::PointerEvent&) override;
};

} // namespace game
