/*
 * Puts an interstitial ad between two scenes if the scene being left allows it and an ad is ready.
 */
#include "framework/scene_flow/offers/interstitial_ads_offer.hpp"

#include "framework/ads/ads_manager.hpp"
#include "framework/scene_flow/scene_loader.hpp"

namespace qtx {

bool InterstitialAdsBaseOffer::CanBeShown(const std::string& current_scene) const {
    if (current_scene == SceneLoaderBase::zero_scene || (ScenesList() && ScenesList()->contains(current_scene)))
        return false;
    return AdsManager::IsAdReady(AdKind::Interstitial);
}

// Does not test CanBeShown itself: the walk through the offers has asked it, or GetFadeType did so
// earlier for a child.
OfferReply InterstitialAdsBaseOffer::TryShow(const std::string& current_scene, const std::string&) {
    if (!AdsManager::Show(AdKind::Interstitial))
        return OfferReply::Skipped;
    OnShow(current_scene);
    return OfferReply::ShowWithAds;
}

InterstitialAdsOffer::InterstitialAdsOffer() : not_allowed_interstitial{engine::nameOf(Scenes::RateMeScene)} {}

} // namespace qtx
