#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace qtx {

using SceneSet = std::set<std::string, std::less<>>;

enum class OfferReply : std::uint8_t {
    Skipped = 0,     ///< The next offer is asked.
    ShownNoAds = 1,  ///< The transition now leads to the offer's scene.
    ShowWithAds = 2, ///< The transition waits for a fullscreen ad to close.
};

/// Something that a scene transition asks, once the screen is covered, whether it wants to step in.
class ISceneOffer {
public:
    static constexpr int plainType = 0;
    static constexpr int adType = 1;

    virtual ~ISceneOffer() = default;

    /// An empty offer is never listed.
    virtual bool IsEmpty() const = 0;
    /// An offer that has turned invalid leaves the list at the next transition.
    virtual bool IsValid() const = 0;
    /// Higher is asked first.
    virtual int priority() const = 0;
    virtual OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) = 0;
    /// Asked only of ad offers.
    virtual bool CanBeShown(const std::string& current_scene, const std::string& target_scene) const = 0;
    /// The scenes that it concerns, in a sense of its own; may be null.
    virtual const SceneSet* ScenesList() const = 0;
    /// Where it redirects to; empty if it never does.
    virtual std::string OfferScene() const = 0;
    /// Anything but `plainType` is an ad offer.
    virtual int type() const = 0;
};

namespace SceneOfferExtension {
/// For an offer that has finished: resumes the journey that it interrupted.
void CompleteOffer(ISceneOffer& offer);
} // namespace SceneOfferExtension

} // namespace qtx
