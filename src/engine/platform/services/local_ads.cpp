/*
 * Plays ads without a network: a fullscreen ad is a routine on a host object that waits out
 * `duration`, and the banner is a separate strip with its own routine. `show` and `onAppReturn`
 * both lead through `obstacleTo` to `play`, and `showing_` stays set until `playing` has finished,
 * so one fullscreen ad runs at a time. `initialise` has to come first, since `setEnabled` does
 * nothing before it and no kind is ready. Events are posted or raised from a routine, not from
 * inside the call that caused them.
 */
#include "engine/platform/services/local_ads.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/screen.hpp"

namespace engine {
namespace {

constexpr AdKind servedKinds[] = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen};

constexpr float bannerHeightShare = 0.04f; // Of the screen's shorter side.
constexpr float standardBannerAspect = 9;
constexpr float wideBannerAspect = 16;

/// A listener's failure must not leave an ad on screen for ever.
void raiseGuarded(const auto& event, const auto&... arguments) {
    guarded("an ad callback", [&] { event.raise(arguments...); });
}

/// The point that a banner shares with the screen, as a share of either.
Vec2 anchorOf(BannerPosition position) {
    constexpr float columns[] = {0.5f, 0, 1};
    constexpr float rows[] = {1, 0, 0.5f};
    // Positions are numbered three to a row, so the order of the enumerators matters: index 5 is
    // column 2, row 1, which gives {1, 0}.
    const int index = static_cast<int>(position == BannerPosition::Undefined ? BannerPosition::BottomCenter : position);
    return {columns[index % 3], rows[index / 3]};
}

} // namespace

class LocalAds::Host final : public Component {
public:
    explicit Host(LocalAds& ads) : ads_(ads) {}

private:
    void onPause(bool paused) override {
        if (!paused)
            ads_.onAppReturn();
    }

    LocalAds& ads_;
};

Component& LocalAds::host() {
    if (!host_) {
        Object& object = Object::create("Local ads");
        object.keepAcrossScenes();
        host_ = object.add<Host>(*this);
    }
    return *host_;
}

// Null if there is no such prefab, so callers test the result. The view hangs below the host and
// so survives a change of scene.
Ref<Object> LocalAds::makeView(std::string_view prefabPath) {
    const Prefab prefab = Resources::prefab(prefabPath);
    return prefab ? &prefab.instantiate(&host().transform()) : nullptr;
}

AdImpression LocalAds::impressionOf(AdKind kind) const {
    return {kind, std::string(networkName), creativeId, revenue};
}

void LocalAds::initialise(AdTypeFlags enabledFormats, const Extras&) {
    if (!isSupported)
        throw AdsNotSupported("Ads are not supported on this device");
    host();
    // Set before the loops: `whenInitialised` would otherwise put the listeners back on the list,
    // and `setEnabled` would return at once. Emptying the list means a second call does not tell
    // them again.
    initialised_ = true;
    for (const Delegate<AdService&>& listener : std::exchange(initialisationListeners_, {}))
        whenInitialised(listener);
    for (const AdKind kind : servedKinds)
        setEnabled(kind, (enabledFormats & flagOf(kind)) != AdTypeFlags::None);
}

void LocalAds::whenInitialised(Delegate<AdService&> listener) {
    if (initialised_)
        Runtime::post([this, listener] { listener(*this); });
    else
        initialisationListeners_.push_back(std::move(listener));
}

void LocalAds::setEnabled(AdKind kind, bool enabled) {
    if (!initialised_ || enabled == isEnabled(kind))
        return;
    enabled_ = enabled ? enabled_ | flagOf(kind) : enabled_ & ~flagOf(kind);
    announceLoad(kind);
    banner_.refresh();
}

void LocalAds::setLoadFailure(std::string reason) {
    loadFailure_ = std::move(reason);
    for (const AdKind kind : servedKinds)
        announceLoad(kind);
    banner_.refresh();
}

void LocalAds::announceLoad(AdKind kind) {
    // Readiness is judged when the posted call runs, not now. A kind that is disabled by then
    // raises neither event.
    Runtime::post([this, kind] {
        if (isReady(kind))
            events(kind).loaded.raise();
        else if (isEnabled(kind))
            events(kind).failedToLoad.raise(loadFailure_);
    });
}

void LocalAds::restartInterstitialInterval() {
    intervalStart_ = Time::real();
}

void LocalAds::show(AdKind kind) {
    play(kind, events(kind));
}

void LocalAds::onAppReturn() {
    // Taken back first, so that this return uses up the skip even if no ad was due. The obstacle
    // is tested here as well as in `play`, so an ad that cannot show is passed over without a
    // `failedToShow`.
    const bool skipped = std::exchange(skipsAppReturn_, false);
    if (appReturnAds_ && !skipped && obstacleTo(AdKind::Interstitial).empty())
        play(AdKind::Interstitial, appReturnEvents);
}

std::string LocalAds::obstacleTo(AdKind kind) const {
    if (kind == AdKind::Banner || !isReady(kind))
        return "No ad is loaded";
    if (showing_ != AdKind::None)
        return "Another ad is showing";
    // No interval applies until one has been started. With a start at 100 and an interval of 30,
    // interstitials are held back until 130, and allowed at exactly 130.
    if (kind == AdKind::Interstitial && intervalStart_ &&
        Time::real() < *intervalStart_ + settings.interstitialInterval)
        return "The interval between interstitials has not passed";
    return showFailure;
}

void LocalAds::play(AdKind kind, AdEvents& listeners) {
    if (const std::string obstacle = obstacleTo(kind); !obstacle.empty()) {
        // The text is copied but the listeners are held by reference, so they must outlive the
        // posted call.
        Runtime::post([&listeners, obstacle] { listeners.failedToShow.raise(obstacle); });
        return;
    }
    // Set before the routine starts, so that a second `show` in the same frame is refused.
    showing_ = kind;
    shownAt_ = Time::real();
    host().startRoutine(playing(kind, &listeners));
}

Routine LocalAds::playing(AdKind kind, AdEvents* listeners) {
    const Ref<Object> view = makeView(fullscreenPrefab);
    co_await nextFrame();
    raiseGuarded(listeners->impression, impressionOf(kind));
    co_await until([this] { return progress() >= 1; });

    if (kind == AdKind::Rewarded && grantsReward)
        raiseGuarded(listeners->completed);
    // The interval restarts and `showing_` is cleared before `closed` is raised, so a listener may
    // show another ad from there, with the interval already counting for interstitials.
    if (kind == AdKind::Interstitial)
        restartInterstitialInterval();
    if (view)
        view->destroy();
    showing_ = AdKind::None;
    announceLoad(kind);
    raiseGuarded(listeners->closed);
}

float LocalAds::progress() const {
    // With a duration of 2, half a second gives 0.25. A duration of zero or less counts as fully
    // played, which also avoids the division.
    return duration > 0 ? clamp01(static_cast<float>(Time::real() - shownAt_) / duration) : 1;
}

void LocalAds::reportClick() {
    // The kind is captured now, as the ad may have closed by the time the event is raised.
    if (showing_ != AdKind::None)
        Runtime::post([this, kind = showing_] { events(kind).clicked.raise(); });
}

BannerView& LocalAds::banner(BannerSize size) {
    banner_.chosenSize = size;
    return banner_;
}

void LocalAds::logDiagnostics() const {
    Log::info("Local ads: {}", initialised_ ? "initialised" : "not initialised");
    for (const AdKind kind : servedKinds)
        Log::info("  {}: {}", nameOf(kind), isReady(kind) ? "ready" : isEnabled(kind) ? loadFailure_ : "disabled");
}

Rect LocalAds::Banner::rect() const {
    // On a 1080 by 1920 screen, 43.2 rounds to 43, so the strip is 387 wide, or 688 if wide. The
    // anchor then shares out the space left over: 0 puts the strip at the area's minimum, 1 at its
    // maximum.
    const float height = std::round(bannerHeightShare * std::min(Screen::width(), Screen::height()));
    const Vec2 extent{height * (chosenSize == BannerSize::Wide ? wideBannerAspect : standardBannerAspect), height};
    const Rect area = Screen::safeArea();
    return Rect::fromSize(area.min + (area.size() - extent) * anchorOf(position), extent);
}

void LocalAds::Banner::setActive(bool active) {
    active_ = active;
    refresh();
}

void LocalAds::Banner::refresh() {
    const bool visible = active_ && isReady();
    // The running routine is the record of whether the strip is shown, so a call that changes
    // nothing stops here and reports no extra impression. Nothing is created while the game quits.
    if (visible == impressions_.isRunning() || Runtime::current().isQuitting())
        return;
    if (visible && !view_)
        view_ = ads_.makeView(bannerPrefab);
    // The view is made once, then hidden and shown again. Without a prefab it stays null and
    // impressions are still reported.
    if (view_)
        view_->setActive(visible);
    if (visible)
        impressions_ = ads_.host().startRoutine(reportImpressions());
    else
        impressions_.stop();
}

Routine LocalAds::Banner::reportImpressions() {
    co_await nextFrame();
    while (true) {
        raiseGuarded(ads_.events(AdKind::Banner).impression, ads_.impressionOf(AdKind::Banner));
        // Read anew each round, so a change counts from the next wait. Zero or less waits for
        // ever: one impression for each time the strip is shown.
        const int interval = ads_.settings.bannerRefreshInterval;
        co_await realSeconds(interval > 0 ? static_cast<float>(interval) : infinity);
    }
}

} // namespace engine
