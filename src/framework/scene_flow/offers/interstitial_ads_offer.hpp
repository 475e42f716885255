#pragma once

#include "framework/scene_flow/offers/scene_offer.hpp"

namespace qtx {

/// Shows a loaded interstitial between two scenes, except on leaving the boot scene or one of its list. Only the ad
/// service's own interval spaces these ads.
class InterstitialAdsBaseOffer : public ISceneOffer {
public:
    bool IsEmpty() const override { return false; }
    bool IsValid() const override { return true; }
    int priority() const override { return -300; }
    int type() const override { return adType; }
    std::string OfferScene() const override { return {}; }

    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    virtual bool CanBeShown(const std::string& current_scene) const;
    bool CanBeShown(const std::string& current_scene, const std::string&) const override {
        return CanBeShown(current_scene);
    }
    /// Not supported any more: nothing asks it.
    virtual bool IsForceShow(const std::string& /*current_scene*/) const { return false; }

protected:
    /// The ad has been handed to the service.
    virtual void OnShow(const std::string& /*current_scene*/) {}
};

class InterstitialAdsOffer : public InterstitialAdsBaseOffer {
public:
    InterstitialAdsOffer();

    const SceneSet* ScenesList() const override { return &not_allowed_interstitial; }

private:
    SceneSet not_allowed_interstitial;
};

} // namespace qtx
