#pragma once

#include "framework/scene_flow/offers/scene_offer.hpp"

#include <limits>

namespace qtx {

/// An offer that leads the player to a scene of its own on the way to another, at most once in an interval.
class SceneOfferBase : public ISceneOffer {
public:
    static constexpr float default_interval = 65; ///< Game seconds.

    bool allowOnSameScene = false; ///< Whether it also steps into a reload.

    bool IsValid() const override { return true; }
    bool IsEmpty() const override;
    virtual bool CanBeShown(const std::string& current_scene) const;
    bool CanBeShown(const std::string& current_scene, const std::string&) const override {
        return CanBeShown(current_scene);
    }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) final;

    /// Game seconds from the end of one show to the next.
    virtual float Interval(const std::string& /*current_scene*/) const { return default_interval; }
    bool IsDelayShowPassed(const std::string& current_scene) const;
    /// For the offer's scene to call when the player leaves it.
    virtual void OnComplete();

protected:
    virtual OfferReply OnShow(const std::string& /*current_scene*/) { return OfferReply::ShownNoAds; }
    virtual bool OnClose() { return false; }
    static std::string target_scene();

private:
    double last_show_time = std::numeric_limits<float>::lowest();
};

} // namespace qtx
