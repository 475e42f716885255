/*
 * Keeps the scene offers in order of priority and asks them, highest first, whether one wants to
 * step into a transition. CheckAllOffers calls TryShow until one accepts, then notes the suspended
 * and the previous scene, and CompleteOffer resumes the journey afterwards. GetOfferToShow takes
 * the same walk but only looks for an ad. For a child, GetFadeType has to run before
 * CheckAllOffers, since it stores the priority by which mayAsk lets an ad through.
 */
#include "engine/core/system.hpp"
#include "framework/ads/ads_interop.hpp"
#include "framework/scene_flow/flow_log.hpp"
#include "framework/scene_flow/offers/interstitial_ads_offer.hpp"
#include "framework/scene_flow/offers/sleepless_scene_offer.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"

#include <optional>

namespace qtx {
namespace {

using OfferPtr = std::shared_ptr<ISceneOffer>;
using OfferList = SceneLoaderBase::OfferList;

template <std::derived_from<ISceneOffer> T>
OfferPtr makeOffer() {
    return std::make_shared<T>();
}

/// The game's standing offers: one of each is made when the list is first needed.
constexpr OfferPtr (*standingOffers[])() = {
    &makeOffer<SleeplessSceneOffer>,
    &makeOffer<InterstitialAdsOffer>,
};

struct Offers : engine::System {
    // Without a value until first needed, which differs from an empty list. The helpers below
    // dereference it, so it must have been made before they are called.
    std::optional<OfferList> offers_list; ///< By ascending priority.
    int priority = 0;                     ///< Of the ad offer that the running transition's fade was chosen for.
    std::string suspended_scene;
    std::string previous_scene{SceneLoaderBase::none_scene};
};

Offers& state() {
    return engine::engineSystem<Offers>();
}

// Equal priorities stay in the order they were added; as the walk starts from the back, the latest
// of them is asked first.
void sortOffers() {
    std::ranges::stable_sort(*state().offers_list, {}, &ISceneOffer::priority);
}

std::string describe(const ISceneOffer& offer) {
    return shortTypeName(typeid(offer)) + ":" + offer.OfferScene();
}

bool isListed(const OfferPtr& offer) {
    const OfferList& offers = *state().offers_list;
    return std::ranges::find(offers, offer) != offers.end();
}

/// The first offer that `matches`, from the highest priority down; invalid ones leave the list on the way.
OfferPtr walkOffers(engine::FunctionRef<bool(ISceneOffer&)> matches) {
    // A copy, since an offer may change the list while it is asked.
    const OfferList offers = *state().offers_list;
    if (offers.empty())
        flowLog::info("Check Scene Offers skipped, offers not found");
    for (auto offer = offers.rbegin(); offer != offers.rend(); ++offer) {
        // An offer that was removed earlier in this walk is passed over, and one added during it
        // has to wait for the next.
        if (!isListed(*offer))
            continue;
        if (!(*offer)->IsValid()) {
            flowLog::info("Check Scene Offers removed invalid: " + describe(**offer));
            std::erase(*state().offers_list, *offer);
        } else if (matches(**offer)) {
            return *offer;
        }
    }
    return nullptr;
}

/// A child is shown only the ad that the fade was chosen for.
bool mayAsk(const ISceneOffer& offer, const std::string& current, const std::string& target) {
    if (offer.type() == ISceneOffer::plainType)
        return true;
    // For a child with the interstitial chosen, the stored priority is -300 and matches that
    // offer. With no ad chosen it is 0, and the interstitial is not asked.
    return (!AdsInterop::isChildrenAudience() && offer.CanBeShown(current, target)) ||
           offer.priority() == state().priority;
}

} // namespace

void SceneLoaderBase::InitializeSceneOffers() {
    // A repeated call starts a new list and drops the offers added since.
    OfferList& offers = state().offers_list.emplace();
    // Each offer is made under its own guard, so one that throws is left out and the rest are
    // still made.
    for (const auto make : standingOffers)
        tryLogged("create offer", [&] {
            if (OfferPtr offer = make(); !offer->IsEmpty())
                offers.push_back(std::move(offer));
        });
    sortOffers();
    flowLog::info("Initialize Scene Offers count: " + std::to_string(offers.size()));
}

OfferList& SceneLoaderBase::neededOffers() {
    if (!state().offers_list)
        InitializeSceneOffers();
    return *state().offers_list;
}

const OfferList* SceneLoaderBase::OffersList() {
    if (!state().offers_list)
        return nullptr;
    sortOffers();
    return &*state().offers_list;
}

void SceneLoaderBase::AddOffer(OfferPtr offer) {
    if (!offer || offer->IsEmpty())
        return;
    OfferList& offers = neededOffers();
    if (isListed(offer))
        return;
    offers.push_back(offer);
    sortOffers();
    flowLog::info("Add Scene Offer: " + describe(*offer));
}

// Takes its own pointer, so the offer stays alive through the erase even if the list was its last
// other owner.
void SceneLoaderBase::RemoveOffer(OfferPtr offer) {
    if (!offer || !state().offers_list)
        return;
    flowLog::info("Remove Scene Offer: " + describe(*offer));
    std::erase(*state().offers_list, offer);
}

// The names are copies because TryShow may change the loader's target scene, while target_scene
// must still name the interrupted destination below.
OfferReply SceneLoaderBase::CheckAllOffers(std::string current_scene, std::string target_scene) {
    if (const std::size_t count = neededOffers().size(); count > 0)
        flowLog::info("Check Scene Offers found: " + std::to_string(count));

    // An offer that throws leaves this at Skipped, so the walk goes on to the next one.
    OfferReply reply = OfferReply::Skipped;
    // Not null exactly when the reply is other than Skipped, which the log lines below rely on.
    const OfferPtr shown = walkOffers([&](ISceneOffer& offer) {
        tryLogged("offer", [&] {
            if (mayAsk(offer, current_scene, target_scene))
                reply = offer.TryShow(current_scene, target_scene);
        });
        return reply != OfferReply::Skipped;
    });

    // Any other reply clears the name, so that no earlier journey is resumed by mistake.
    state().suspended_scene = reply == OfferReply::ShownNoAds ? target_scene : "";
    TrySetPreviousSceneName(current_scene);
    if (reply == OfferReply::ShownNoAds)
        flowLog::info("Scene Offer redirect to " + GetTargetSceneName() + ": " + describe(*shown));
    else if (reply == OfferReply::ShowWithAds)
        flowLog::info("Scene Offer Shown with Ads: " + describe(*shown));
    else
        flowLog::info("All Offers are checked and skipped");
    return reply;
}

int SceneLoaderBase::GetOfferToShow(const std::string& current_scene, const std::string& target_scene) {
    neededOffers();
    const OfferPtr ad = walkOffers([&](ISceneOffer& offer) {
        return offer.type() != ISceneOffer::plainType && offer.CanBeShown(current_scene, target_scene);
    });
    if (!ad)
        flowLog::info("All Offers are checked and skipped");
    return ad ? ad->priority() : 0;
}

FadeType SceneLoaderBase::GetFadeType() {
    if (!AdsInterop::isChildrenAudience())
        return FadeType::Standard;
    // The target is passed as empty here, so an ad offer's CanBeShown has to manage without it.
    state().priority = GetOfferToShow(GetCurrentSceneName(), {});
    return state().priority < 0 ? FadeType::FillAmount : FadeType::Standard;
}

// Refuses a scene that a listed offer leads to. Going from A through offer scene S to B, leaving A
// records A and leaving S records nothing, so in B the previous scene is still A.
bool SceneLoaderBase::TrySetPreviousSceneName(const std::string& scene) {
    // Offers that never redirect have an empty scene, so an empty name would match them without
    // the first test.
    const auto leadsThere = [&](const OfferPtr& offer) { return !scene.empty() && offer->OfferScene() == scene; };
    if (state().offers_list && std::ranges::any_of(*state().offers_list, leadsThere))
        return false;
    state().previous_scene = scene;
    return true;
}

std::string SceneLoaderBase::GetSuspendedSceneName() {
    return state().suspended_scene;
}

std::string SceneLoaderBase::GetPreviousSceneName() {
    return state().previous_scene;
}

void SceneOfferExtension::CompleteOffer(ISceneOffer& offer) {
    // A transition that is still under way finishes the offer itself; a new one is started only
    // when there is none.
    if (const auto transition = SceneLoaderBase::GetTransitionHandler()) {
        transition->CompleteOffer(offer);
        return;
    }
    flowLog::info("Complete Offer and continue load: " + state().suspended_scene);
    SceneLoaderBase::SwitchToScene(state().suspended_scene);
}

} // namespace qtx
