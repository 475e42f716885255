/*
 * Links the game to the ad service: it starts the service, turns its callbacks into events and
 * settles who gets a reward. A fullscreen request raises the shared visible flag before it reaches
 * the service, and the closed and failed callbacks lower it. Reward callbacks wait in two one-time
 * lists, of which one is called and the other dropped. Requests that cannot be met still get their
 * closing or failure callback, through a deferred call. Banner requests go through a lifecycle
 * object that can be replaced.
 */
#include "framework/ads/ads_manager.hpp"

#include "engine/core/system.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/text/format.hpp"
#include "framework/ads/banner_lifecycle.hpp"
#include "framework/services/awake_static.hpp"
#include "framework/services/next_frame_call.hpp"
#include "framework/services/qtx_debug.hpp"
#include "framework/services/qtx_settings.hpp"

namespace qtx {

using namespace engine;

namespace {

struct Manager : System {
    // This and the banner view stay null until the service has started, and are set together.
    // Neither is owned here.
    AdService* current = nullptr;
    BannerView* bannerView = nullptr;
    std::shared_ptr<BaseBannerLifecycle> bannerLifecycle;
    // Holds listeners that subscribed before the service started.
    std::vector<Delegate<AdService&>> initialisationListeners;
    SafeEvent<> rewardedSuccessfulOnceEvent;
    SafeEvent<> rewardedFailOnceEvent;
};

Manager& manager() {
    return engineSystem<Manager>();
}

void note(std::string_view message) {
    QTXDebugExtensions::Log(QTXDebug::ADS, message);
}

void warn(std::string_view message) {
    QTXDebugExtensions::Warning(QTXDebug::ADS, message);
}

std::string lastNetworkKey(AdKind kind) {
    return std::string(AdsManager::lastNetworkPrefs) + nameOf(kind);
}

void CallbackSaveImpression(const AdImpression& impression) {
    // The stored text is the network followed by the creative in brackets, or the network alone
    // when there is no creative id.
    const std::string creative = impression.creativeId.empty() ? "" : "(" + impression.creativeId + ")";
    Preferences::setString(lastNetworkKey(impression.kind), impression.network + creative);
}

void CallbackBannerImpression(const AdImpression& impression) {
    note("Callback Banner Ad Shown");
    CallbackSaveImpression(impression);
}

void CallbackBannerFail(const std::string& error) {
    note("Callback Banner Ad Failed to Show with error: " + error);
}

// Also runs without an ad: ShowInterstitial queues it when nothing could be shown, so listeners
// hear of a close either way.
void CallbackInterstitialClosed() {
    note("Callback Interstitial Ad Closed");
    AdsManager::OnInterstitialClosed.Invoke();
    AdsInterop::setFullscreenAdVisible(false);
}

void CallbackInterstitialFail(const std::string& error) {
    warn("Interstitial Ad Failed to Show: " + error);
    // The flag is lowered first, so a listener may ask for another fullscreen ad at once.
    AdsInterop::setFullscreenAdVisible(false);
    AdsManager::OnInterstitialClosed.Invoke();
}

/// Calls one list and drops the other. That one goes first, so that a request made by a callback keeps both of its own.
void settleReward(bool earned) {
    Manager& self = manager();
    (earned ? self.rewardedFailOnceEvent : self.rewardedSuccessfulOnceEvent).Clear();
    (earned ? self.rewardedSuccessfulOnceEvent : self.rewardedFailOnceEvent).InvokeAndClear();
}

void CallbackRewardCompleted() {
    note("Callback Rewarded Ad Completed");
    // Settling the success here empties the fail list, so the close that follows does not report
    // this request as failed. The visible flag stays up until that close.
    settleReward(true);
    AdsManager::OnRewardedComplete.Invoke();
}

void CallbackRewardFail(const std::string& error) {
    warn("Rewarded Ad Failed to Show: " + error);
    // Lowered before the callbacks run, so that a fail callback can request a new ad without being
    // taken for one that joins the current ad.
    AdsInterop::setFullscreenAdVisible(false);
    settleReward(false);
    AdsManager::OnRewardedClosed.Invoke();
}

void CallbackRewardClosed() {
    note("Callback Rewarded Ad Closed");
    // Starts the wait for the next interstitial anew, so that it counts from the end of this ad.
    AdsManager::ResetLastInterstitialTime();
    // A close without a completion means that no reward was earned. After a completion the fail
    // list was already cleared.
    settleReward(false);
    AdsManager::OnRewardedClosed.Invoke();
    AdsInterop::setFullscreenAdVisible(false);
}

void CallEnabledAdsChanged(AdTypeFlags flags) {
    note("Call Enabled Ads Changed to " + nameOf(flags));
    if (AdService* service = manager().current)
        for (const AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded})
            service->setEnabled(kind, (flags & flagOf(kind)) != AdTypeFlags::None);
    // Carries more than the flags: the value is false on a device that is not mobile, whatever is
    // enabled.
    AdsManager::OnAdsEnabled.Invoke(AdsInterop::AllowAdditionalAd());
}

void CallMuteSoundsChanged(bool mute) {
    note("Call Mute Sounds Changed to " + toText(mute));
    AdService::current().settings.muted = mute;
}

// Turns exceptions from the start into a log entry and false, so that a failed start of the ads
// does not stop the caller.
bool initialise(AdService& service) {
    const AdTypeFlags allowed = service.settings.allowedFormats;
    const AdService::Extras extras{
        {AdService::dataProcessingExtra, "LDU"},
        {AdService::advertiserTrackingExtra, service.settings.consent == AdConsent::Denied ? "0" : "1"}};
    try {
        // The handler for enabled kinds is not subscribed yet, so this change does not reach the
        // service through it; the kinds go in as an argument instead.
        service.initialise(AdsInterop::InitAndGetAd(allowed) & allowed, extras);
        return true;
    } catch (const AdsNotSupported& refusal) {
        QTXDebugExtensions::Error(QTXDebug::ADS, refusal.what());
    } catch (const std::exception& e) {
        QTXDebugExtensions::Exception(QTXDebug::ADS, "Initialization", e);
    }
    return false;
}

// Runs only after a successful start. From then on AwakeManager no longer calls CreateManager,
// which keeps the handlers from being added again.
void listenTo(AdService& service) {
    AdEvents& banner = service.events(AdKind::Banner);
    banner.impression.add(&CallbackBannerImpression);
    banner.failedToLoad.add(&CallbackBannerFail);

    AdEvents& interstitial = service.events(AdKind::Interstitial);
    interstitial.impression.add(&CallbackSaveImpression);
    interstitial.failedToShow.add(&CallbackInterstitialFail);
    interstitial.closed.add(&CallbackInterstitialClosed);

    AdEvents& rewarded = service.events(AdKind::Rewarded);
    rewarded.impression.add(&CallbackSaveImpression);
    rewarded.failedToShow.add(&CallbackRewardFail);
    rewarded.completed.add(&CallbackRewardCompleted);
    rewarded.closed.add(&CallbackRewardClosed);
}

void CreateManager(AdService& service) {
    if (QTXSettings::settings().interstitial_ad_startup_delay)
        service.restartInterstitialInterval();
    service.settings.interstitialMayStandInForRewarded = true;
    // The banner is ours to place, so the service must not make one by itself.
    const BannerSize bannerSize = std::exchange(service.settings.bannerSize, BannerSize::NotChosen);
    // A failed start leaves the current service null, so fullscreen requests are refused and a
    // later AwakeManager tries again.
    if (!initialise(service))
        return;

    Manager& self = manager();
    self.current = &service;
    self.bannerView = &service.banner(bannerSize == BannerSize::NotChosen ? BannerSize::Standard : bannerSize);
    // The list is moved out before the walk, so a listener that subscribes another cannot disturb
    // it; with the service already set, the new one goes straight there.
    for (const Delegate<AdService&>& listener : std::exchange(self.initialisationListeners, {}))
        service.whenInitialised(listener);
    AdsInterop::OnEnabledAdsChanged.add(&CallEnabledAdsChanged);
    AdsInterop::OnMuteSoundsChanged.add(&CallMuteSoundsChanged);
    listenTo(service);

    if (service.settings.audience == AdAudience::Children)
        AdsInterop::setChildrenAudience(true);
    else
        service.setAppReturnAds(true);
    // The lifecycle may be older than the service, as it is made on demand. It is told only now,
    // when the banner view exists.
    AdsManager::smallBannerLifecycle().RestoreImpression();
}

// True means that an ad was started or that one is already up. False means that no callback will
// come from the service, so the caller has to arrange one.
bool ShowInternal(AdKind type) {
    if (type != AdKind::Interstitial && type != AdKind::Rewarded)
        return false;
    const std::string kind = nameOf(type);
    if (AdsInterop::isFullscreenAdVisible()) {
        QTXDebugExtensions::Error(QTXDebug::ADS, "Show " + kind + " failed: Fullscreen Ad already visible");
        // Although logged as an error, this counts as under way, so callers do not queue a failure
        // on top of the current ad's own callbacks.
        return true;
    }
    AdService* service = manager().current;
    if (!service) {
        QTXDebugExtensions::Error(QTXDebug::ADS, "Show " + kind + " failed: Ads Manager bridge not created");
        return false;
    }
    if (!service->isReady(type)) {
        note("Show " + kind + " failed. Ad not ready.");
        return false;
    }
    // The flag must be up before the service is called: if show reported a failure at once,
    // raising the flag afterwards would leave it up with no ad to lower it.
    AdsInterop::setFullscreenAdVisible(true);
    (type == AdKind::Interstitial ? AdsManager::OnInterstitialShown : AdsManager::OnRewardedShown).Invoke();
    note("Call Show " + kind);
    service->show(type);
    return true;
}

void addInitialisationListener(const Delegate<AdService&>& listener) {
    // Once the service exists it keeps the listener itself; until then the manager holds it for
    // CreateManager to pass on.
    if (AdService* service = manager().current)
        service->whenInitialised(listener);
    else
        manager().initialisationListeners.push_back(listener);
}

void removeInitialisationListener(const Delegate<AdService&>& listener) {
    std::erase(manager().initialisationListeners, listener);
}

} // namespace

// Constant initialisation makes the accessor usable by other static objects' constructors,
// whatever order they run in.
constinit const EventAccessor<AdService&> AdsManager::onManagerInitialized{&addInitialisationListener,
                                                                           &removeInitialisationListener};

void AdsManager::AwakeManager() {
    AwakeStatic::Done(typeid(AdsManager));
    AdService& service = AdService::current();
    QTXDebugExtensions::SetEnabled(QTXDebug::ADS, service.settings.debugMode);
    // Repeated calls refresh the log switch but do not start a running service again.
    if (!current())
        CreateManager(service);
}

AdService* AdsManager::current() {
    return manager().current;
}

bool AdsManager::IsAdReady(AdKind type) {
    // The null test on the service covers the banner view too, as both are set together.
    return current() && (type == AdKind::Banner ? bannerView()->isReady() : current()->isReady(type));
}

bool AdsManager::IsAdsProcessing(AdKind type) {
    // Tells whether the kind is enabled in the service, not whether an ad is loading or on screen.
    return current() && current()->isEnabled(type);
}

std::string AdsManager::GetInfoLastActiveAd(AdKind type) {
    return Preferences::getString(lastNetworkKey(type));
}

bool AdsManager::Show(AdKind type) {
    if (type != AdKind::Banner)
        return ShowInternal(type);
    // For a banner, true means just that the request was passed on, not that a banner is visible.
    ShowSmallBanner();
    return true;
}

bool AdsManager::ShowInterstitial(bool) {
    if (ShowInternal(AdKind::Interstitial))
        return true;
    // Deferred, so that the caller gets its false before the listeners hear of the close.
    NextFrameCall::Add(&CallbackInterstitialClosed);
    return false;
}

bool AdsManager::ShowRewardedAd(Delegate<> success, Delegate<> fail) {
    // Read before the request, because a successful request raises the same flag.
    const bool joinsAnother = AdsInterop::isFullscreenAdVisible();
    if (joinsAnother)
        warn("Rewarded video ad already displayed, subscribed to current shown.");
    const bool isUnderWay = joinsAnother || ShowRewardedVideoAd();
    if (isUnderWay)
        manager().rewardedSuccessfulOnceEvent.add(std::move(success));
    // Added in either case: when nothing could be shown, the queued failure calls it. The success
    // callback is left out then, as no reward can follow.
    manager().rewardedFailOnceEvent.add(std::move(fail));
    return isUnderWay;
}

bool AdsManager::ShowRewardedVideoAd(bool) {
    if (ShowInternal(AdKind::Rewarded))
        return true;
    // The delay matters to ShowRewardedAd, which adds the fail callback only after this returns;
    // an immediate failure would miss it.
    NextFrameCall::Add([] { CallbackRewardFail("Not ready"); });
    return false;
}

void AdsManager::ResetLastInterstitialTime() {
    AdService::current().restartInterstitialInterval();
}

void AdsManager::ShowSmallBanner() {
    smallBannerLifecycle().Show();
}

void AdsManager::ShowSmallBanner(BannerPosition ad_pos) {
    // The position goes first, so the banner does not appear in its old place and then jump.
    SetBannerPosition(ad_pos);
    ShowSmallBanner();
}

void AdsManager::HideSmallBanner() {
    smallBannerLifecycle().Hide();
}

void AdsManager::SetBannerPosition(BannerPosition position) {
    smallBannerLifecycle().SetPositionInternal(position);
}

void AdsManager::RefreshSmallBannerForCurrentScene() {
    smallBannerLifecycle().RefreshForCurrentScene();
}

bool AdsManager::GetBannerVisible() {
    return smallBannerLifecycle().IsVisible();
}

BannerPosition AdsManager::GetAdPos() {
    // Before the service starts there is no view, so this and the two size getters fall back to
    // fixed values: bottom centre, the standard size and an empty extent.
    return bannerView() ? bannerView()->position : BannerPosition::BottomCenter;
}

BannerSize AdsManager::GetAdSize() {
    return bannerView() ? bannerView()->size() : BannerSize::Standard;
}

Vec2 AdsManager::GetBannerSizeInPX() {
    return bannerView() ? bannerView()->rect().size() : Vec2();
}

BaseBannerLifecycle& AdsManager::smallBannerLifecycle() {
    // Created at first use, so callers always get a valid reference, even before the service has
    // started.
    if (!manager().bannerLifecycle)
        replaceBannerLifecycle(std::make_shared<SmallBannerAdLifecycle>());
    return *manager().bannerLifecycle;
}

void AdsManager::replaceBannerLifecycle(std::shared_ptr<BaseBannerLifecycle> lifecycle) {
    // The new lifecycle is in place before it takes over, so calls that come back through the
    // manager reach it. The old one is kept alive until the takeover ends and is null the first
    // time; the new one must not be null.
    const auto previous = std::exchange(manager().bannerLifecycle, lifecycle);
    lifecycle->takeOver(previous.get());
}

BannerView* AdsManager::bannerView() {
    return manager().bannerView;
}

// Without a view a request to show is announced as hidden, since nothing can appear. The event
// comes before the view is switched.
void AdsManager::setBannerActive(bool active) {
    (active && bannerView() ? OnBannerShown : OnBannerHidden).Invoke();
    if (bannerView())
        bannerView()->setActive(active);
}

} // namespace qtx
