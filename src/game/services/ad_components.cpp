/*
 * Mutes all audio from the moment an interstitial is shown until a short delay after it closes,
 * follows the app's pause state in the same way, and requests an interstitial when an object is
 * clicked.
 */
#include "game/services/ad_components.hpp"

#include "engine/audio/audio.hpp"
#include "framework/ads/ads_manager.hpp"
#include "game/services/game_ad_manager.hpp"
#include "game/state/game_context.hpp"

namespace game {

using namespace engine;
using qtx::AdsManager;

void FmodAutoMuterComponent::onEnable() {
    AdsManager::OnInterstitialShown.add(this, &FmodAutoMuterComponent::muteAllSounds);
    AdsManager::OnInterstitialClosed.add(this, &FmodAutoMuterComponent::unmuteSoon);
}

void FmodAutoMuterComponent::onDisable() {
    AdsManager::OnInterstitialShown.remove(this, &FmodAutoMuterComponent::muteAllSounds);
    AdsManager::OnInterstitialClosed.remove(this, &FmodAutoMuterComponent::unmuteSoon);
}

// Resuming unmutes at once, without the delay that follows an ad.
void FmodAutoMuterComponent::onPause(bool paused) {
    Audio::setMuted(paused);
}

void FmodAutoMuterComponent::muteAllSounds() {
    Audio::setMuted(true);
}

// Closing the ad does not itself change the mute; PlayAllSounds lifts it when the delay runs out.
void FmodAutoMuterComponent::unmuteSoon() {
    callAfter(unmuteDelay, &FmodAutoMuterComponent::PlayAllSounds);
}

void FmodAutoMuterComponent::PlayAllSounds() {
    Audio::setMuted(false);
}

void ShowInterOnClick::onPointerClick(const PointerEvent&) {
    GameContext::Instance->GameAdManager->ShowInterstitial(_interstitialSource);
}

} // namespace game
