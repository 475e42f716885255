/*
 * Holds the common rules of offers that redirect to a scene of their own. TryShow checks the
 * scenes and the delay, lets OnShow decide, and turns the transition towards the offer's scene;
 * OnComplete later restarts the delay and resumes the journey.
 */
#include "framework/scene_flow/offers/scene_offer_base.hpp"

#include "engine/core/time.hpp"
#include "engine/platform/device.hpp"
#include "framework/scene_flow/flow_log.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"

namespace qtx {

using namespace engine;

bool SceneOfferBase::IsEmpty() const {
    const SceneSet* scenes = ScenesList();
    const std::string scene = OfferScene();
    // A scene without an index counts as empty too, so such an offer is never listed.
    return !scenes || scenes->empty() || scene.empty() || scene == SceneLoaderBase::none_scene ||
           Scene::indexOf(scene) < 0;
}

bool SceneOfferBase::CanBeShown(const std::string& current_scene) const {
    return Device::info().reachability != Reachability::NotReachable && ScenesList() &&
           ScenesList()->contains(current_scene);
}

bool SceneOfferBase::IsDelayShowPassed(const std::string& current_scene) const {
    // Counted from the last completion, not from the showing. With an interval of 60 and a
    // completion at 100, it is refused at 160 and passes after that.
    return Time::now() > last_show_time + Interval(current_scene);
}

OfferReply SceneOfferBase::TryShow(const std::string& current_scene, const std::string& target_scene) {
    const std::string offerScene = OfferScene();
    if (target_scene == offerScene) {
        flowLog::error("You can't call transition to " + offerScene +
                       "! You must configure offer handler in CustomSettings scripts.");
        return OfferReply::Skipped;
    }
    if (current_scene == offerScene || (!allowOnSameScene && current_scene == target_scene) ||
        !IsDelayShowPassed(current_scene))
        return OfferReply::Skipped;

    const OfferReply reply = OnShow(current_scene);
    if (reply != OfferReply::Skipped)
        SceneLoaderBase::SetTargetScene(offerScene);
    return reply;
}

void SceneOfferBase::OnComplete() {
    // Set before the journey resumes, since the transition may ask this offer again and must find
    // the delay running.
    last_show_time = Time::now();
    SceneOfferExtension::CompleteOffer(*this);
    OnClose();
}

std::string SceneOfferBase::target_scene() {
    return SceneLoaderBase::GetTargetSceneName();
}

} // namespace qtx
