/*
 * Builds the ads page of the hidden menu and keeps its status lines in step with the ad service.
 * OnCreateMenu makes the single page object, lays out its rows from top to bottom and subscribes
 * to events; from then on the handlers write into the row record that format() gives for their ad
 * kind. The buttons and toggles act through AdsManager, and their results come back as events or
 * delegates. OnClosedMenu restores the interstitial interval that the page had set to zero, and
 * Forget ends the subscriptions before the page is destroyed.
 */
#include "framework/ads/hidden_menu_ads_extension.hpp"

#include "engine/platform/services/ad_service.hpp"
#include "engine/ui/controls/input_field.hpp"
#include "engine/ui/controls/toggle.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/ads/ads_manager.hpp"
#include "framework/services/coroutine_handler.hpp"
#include "framework/services/qtx_debug.hpp"

namespace qtx {

using namespace engine;

namespace {

constexpr float lastLineGap = 10;
/// The banner stays clear of the menu's list, on whichever edge it is.
constexpr float bannerShare = 0.17f;

/// Above 2 counts as the bottom edge, as the service's positions are numbered.
bool isAtBottom(BannerPosition position) {
    return static_cast<int>(position) > 2;
}

/// The SDK's label, as the information line names it.
constexpr std::string_view sdkLabel = "Local ads";

/// Lets the page go with the menu's objects, however the menu is left.
class AdsPageLife final : public Component {
    void onDestroy() override { HiddenMenuAdsExtension::Forget(); }
};

} // namespace

// The menu's contributions

void HiddenMenuAdsExtension::AddAdsInfo(std::string& infoBuilder) {
    const AdService& service = AdService::current();
    infoBuilder += std::string(sdkLabel) + ": <b>" + service.version() + "</b>|Audience:<b>" +
                   nameOf(service.settings.audience) + "</b>|Inter delay:<b>" +
                   std::to_string(service.settings.interstitialInterval) + "</b>|Banner refresh:<b>" +
                   std::to_string(service.settings.bannerRefreshInterval) + "</b>|Consent:<b>" +
                   nameOf(service.settings.consent) + "</b>\n";
}

// One switch drives both the framework's ADS log channel and the service's debug mode; its first
// state is read from the service alone.
void HiddenMenuAdsExtension::AddDebugModeToggle(RectTransform& parent) {
    AddToggle(parent, "Debug Ads", AdService::current().settings.debugMode, [](ChangeToggle&, bool on) {
        QTXDebugExtensions::SetEnabled(QTXDebug::ADS, on);
        AdService::current().settings.debugMode = on;
    });
}

// contentHeight is the distance from the top at which the next row starts. Each block places its
// row there and adds its own height, and the final sum goes back to the caller, who can continue
// below.
float HiddenMenuAdsExtension::OnCreateMenu(RectTransform& parent, float contentHeight) {
    instance_ = std::make_unique<HiddenMenuAdsExtension>(parent);
    HiddenMenuAdsExtension& page = *instance_;
    // Set before the rows are made, because CreateFormatScope asks it which ads are ready.
    page.adManager = AdsManager::current();
    page.contentRect = parent;
    page.fitScrollView();

    AddText("- - - ADS - - -", *page.baseTran, textLabelHeight, contentHeight).setColor(Color::white);
    contentHeight += textLabelHeight;
    for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner})
        contentHeight = page.CreateFormatScope(kind, *page.baseTran, contentHeight);

    // The local service keeps no separate managers, so there is no mediation debugger to open; its integration
    // check writes the service's state to the log.
    RectTransform& tools = AddHorizontal(*page.baseTran, controlLineHeight, contentHeight);
    AddButton(tools, "ValidateAd", [] { AdService::current().logDiagnostics(); });
    contentHeight += controlLineHeight;

    AdService& service = AdService::current();
    // The interval is kept in the page and then set to zero, so that interstitials can be tried in
    // quick succession. OnClosedMenu needs the kept value to put it back.
    page.interstiitalInterval = service.settings.interstitialInterval;
    service.settings.interstitialInterval = 0;
    // Comes after the rows, because the service's handlers write to their text fields without
    // checking that these exist.
    page.subscribe();
    return contentHeight;
}

void HiddenMenuAdsExtension::OnClosedMenu() {
    if (!instance_)
        return;
    AdService::current().settings.interstitialInterval = instance_->interstiitalInterval;
    AdsManager::ResetLastInterstitialTime();
    // Drops the overrides that the page's banner controls have left behind. The call is to a
    // static function, so it needs nothing of the page, which is gone after the next line.
    DelayedCallHandler::Invoke(nullptr, &AdsManager::RefreshSmallBannerForCurrentScene, 1, false, true);
    Forget();
}

// The page

HiddenMenuAdsExtension::HiddenMenuAdsExtension(RectTransform& parent)
    : CanvasConstructor("Ads Manager", AddObject("ads", parent).stretch()) {
    baseTran->parent()->object().add<AdsPageLife>();
}

// May be called repeatedly: after OnClosedMenu, the destruction of the menu's objects comes here
// again and finds no page.
void HiddenMenuAdsExtension::Forget() {
    if (!instance_)
        return;
    // The handlers are bound to the page, so they have to go while it still exists.
    instance_->unsubscribe();
    instance_.reset();
}

// Adds the block of one ad kind and returns the height below it. A block takes one control line,
// one text label and the gap of 10; the banner's takes a second control line for its position.
float HiddenMenuAdsExtension::CreateFormatScope(AdKind type, RectTransform& parent, float contentHeight) {
    RectTransform& row = AddHorizontal(parent, controlLineHeight, contentHeight);
    switch (type) {
    case AdKind::Banner:
        AddToggle(row, "Banner", AdsManager::GetBannerVisible(),
                  {this, [this](ChangeToggle&, bool on) { toggleBanner(on); }});
        break;
    case AdKind::Rewarded:
        AddButton(row, "Rewarded", {this, &HiddenMenuAdsExtension::showRewarded});
        break;
    default:
        AddButton(row, "Interstitial", {this, &HiddenMenuAdsExtension::showInterstitial});
        break;
    }

    AdFormat& made = format(type);
    // Starts the record afresh: fields not named here return to their defaults before the new
    // texts are stored.
    made = {.type = type};
    made.adReadyInfo = AddText(row, Vec2(0), Vec2(1), textLabelHeight);
    made.adStatus = AddText(row, Vec2(0), Vec2(1), textLabelHeight);
    made.adReadyInfo->setColor(Color::white);
    made.adStatus->setColor(Color::white);
    contentHeight += controlLineHeight;

    if (type == AdKind::Banner) {
        RectTransform& place = AddHorizontal(parent, controlLineHeight, contentHeight);
        bannerDownToggle = AddToggle(place, "Ad Bot|Top", isAtBottom(AdsManager::GetAdPos()),
                                     {this, [this](ChangeToggle&, bool bottom) { toggleSide(bottom); }});
        AddButton(place, "Ad Left", {this, [this] { moveBanner(1); }});
        AddButton(place, "Ad Center", {this, [this] { moveBanner(0); }});
        AddButton(place, "Ad Right", {this, [this] { moveBanner(2); }});
        contentHeight += controlLineHeight;
    }

    RectTransform& line =
        AddObject("Last network", parent, {0, 1, 1, 1}, {0, -contentHeight, 0, textLabelHeight}, 0.5f, 1);
    line.object().add<SpriteImage>(nullptr, lastNetworkColor);
    InputField& field = line.object().add<InputField>();
    field.label = AddText(line, {0, 0, 1, 1}, Vec4(0), 0.5f, 0.5f);
    // Network names and creative ids come from outside the page, so markup in them is shown as
    // plain characters.
    field.label->setRichText(false);
    made.lastAdNetwork = field;
    contentHeight += textLabelHeight + lastLineGap;

    // An ad that loaded before the page subscribed sends no event to it, so readiness is asked for
    // once.
    if (adManager && adManager->isReady(type))
        made.adReadyInfo->setText("Ready");
    UpdateLastInfo(type);
    return contentHeight;
}

void HiddenMenuAdsExtension::UpdateLastInfo(AdKind kind) {
    const std::string last = AdsManager::GetInfoLastActiveAd(kind);
    const std::string name = nameOf(kind);
    setLastLine(kind, last.empty() ? "Last " + name + " information not found" : "Last " + name + ": " + last);
}

void HiddenMenuAdsExtension::setLastLine(AdKind kind, const std::string& text) {
    // The line may not exist yet, in which case the text is dropped.
    if (const Ref<InputField>& line = format(kind).lastAdNetwork)
        line->setTextSilently(text);
}

// Gives the list the height that the banner leaves free and keeps its horizontal anchors. With the
// banner at the bottom the list spans 0.17 to 1 of its parent's height, with the banner at the top
// 0 to 0.83.
void HiddenMenuAdsExtension::fitScrollView() {
    RectTransform* view = contentRect ? contentRect->parent() : nullptr;
    if (!view)
        return;
    const bool bottom = isAtBottom(AdsManager::GetAdPos());
    view->setAnchors({view->anchorMin().x, bottom ? bannerShare : 0},
                     {view->anchorMax().x, bottom ? 1 : 1 - bannerShare});
}

// Listens at two levels: AdsManager tells when ads are shown, completed and closed, the service
// tells of loading, failures, impressions and clicks. Without a service only the first group is
// connected.
void HiddenMenuAdsExtension::subscribe() {
    AdsManager::OnBannerShown.add(this, &HiddenMenuAdsExtension::onBannerShown);
    AdsManager::OnInterstitialShown.add(this, &HiddenMenuAdsExtension::onInterstitialShown);
    AdsManager::OnRewardedShown.add(this, &HiddenMenuAdsExtension::onRewardedShown);
    AdsManager::OnRewardedComplete.add(this, &HiddenMenuAdsExtension::onRewardedComplete);
    AdsManager::OnBannerHidden.add(this, &HiddenMenuAdsExtension::onBannerHidden);
    AdsManager::OnInterstitialClosed.add(this, &HiddenMenuAdsExtension::onInterstitialClosed);
    AdsManager::OnRewardedClosed.add(this, &HiddenMenuAdsExtension::onRewardedClosed);
    if (!adManager)
        return;
    for (const AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        AdEvents& events = adManager->events(kind);
        events.loaded.add(this, [this, kind] { format(kind).adReadyInfo->setText("Ready"); });
        events.failedToLoad.add(
            this, [this, kind](const std::string& error) { format(kind).adReadyInfo->setText("Failed: " + error); });
        // For the banner the impression supplies both the status and the network line, so it skips
        // the two handlers below. Network "net" with creative "42" reads "Last Banner: net(42)".
        if (kind == AdKind::Banner) {
            events.impression.add(this, [this](const AdImpression& seen) {
                format(AdKind::Banner).adStatus->setText("Visible");
                std::string line = "Last Banner: " + seen.network;
                if (!seen.creativeId.empty())
                    line += "(" + seen.creativeId + ")";
                setLastLine(AdKind::Banner, line);
            });
            continue;
        }
        events.failedToShow.add(
            this, [this, kind](const std::string& error) { format(kind).adStatus->setText("Show failed: " + error); });
        events.clicked.add(this, [this, kind] { format(kind).adStatus->setText("Clicked"); });
    }
}

void HiddenMenuAdsExtension::unsubscribe() {
    AdsManager::OnBannerShown.remove(this, &HiddenMenuAdsExtension::onBannerShown);
    AdsManager::OnInterstitialShown.remove(this, &HiddenMenuAdsExtension::onInterstitialShown);
    AdsManager::OnRewardedShown.remove(this, &HiddenMenuAdsExtension::onRewardedShown);
    AdsManager::OnRewardedComplete.remove(this, &HiddenMenuAdsExtension::onRewardedComplete);
    AdsManager::OnBannerHidden.remove(this, &HiddenMenuAdsExtension::onBannerHidden);
    AdsManager::OnInterstitialClosed.remove(this, &HiddenMenuAdsExtension::onInterstitialClosed);
    AdsManager::OnRewardedClosed.remove(this, &HiddenMenuAdsExtension::onRewardedClosed);
    // Still registered if the page goes before the interstitial it asked for has closed.
    AdsManager::OnInterstitialClosed.remove(this, &HiddenMenuAdsExtension::onInterstitialClosedOnce);
    if (!adManager)
        return;
    for (const AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        AdEvents& events = adManager->events(kind);
        // The handlers added here are lambdas, which cannot be named again for removal, so they
        // are removed by their owner. That also covers kinds for which a given event was not
        // subscribed.
        events.loaded.removeAll(this);
        events.failedToLoad.removeAll(this);
        events.impression.removeAll(this);
        events.failedToShow.removeAll(this);
        events.clicked.removeAll(this);
    }
}

void HiddenMenuAdsExtension::shown(AdKind kind) {
    AdFormat& row = format(kind);
    if (row.adStatus)
        row.adStatus->setText("Visible");
    // Each showing starts without a reward, so that an earlier one does not count for this ad.
    row.completeCalled = false;
}

void HiddenMenuAdsExtension::closed(AdKind kind) {
    AdFormat& row = format(kind);
    if (!row.adStatus)
        return;
    // The outcome rests on whether onRewardedComplete ran since the ad was shown: if it did,
    // "Completed" is replaced by "Reward received", else the line reads "Reward failed".
    if (kind == AdKind::Rewarded)
        row.adStatus->setText(row.completeCalled ? "Reward received" : "Reward failed");
    else
        row.adStatus->setText("Completed");
}

void HiddenMenuAdsExtension::onRewardedComplete() {
    AdFormat& row = format(AdKind::Rewarded);
    row.completeCalled = true;
    if (row.adStatus)
        row.adStatus->setText("Completed");
}

// Controls

void HiddenMenuAdsExtension::showInterstitial() {
    // Registered before the request, so that the closing cannot be missed. It also comes when the
    // ad could not be shown, and then the line shows the last network known.
    AdsManager::OnInterstitialClosed.add(this, &HiddenMenuAdsExtension::onInterstitialClosedOnce);
    AdsManager::ShowInterstitial();
}

void HiddenMenuAdsExtension::onInterstitialClosedOnce() {
    // Removes itself, so that it answers only for interstitials started from this page's button.
    AdsManager::OnInterstitialClosed.remove(this, &HiddenMenuAdsExtension::onInterstitialClosedOnce);
    UpdateLastInfo(AdKind::Interstitial);
}

void HiddenMenuAdsExtension::showRewarded() {
    // Copied into both delegates, since it must outlive this call. The network is looked up only
    // when the outcome is known; after a failure it is the one that served the last rewarded
    // impression, if there was one.
    const auto report = [this](std::string_view result) {
        setLastLine(AdKind::Rewarded,
                    "Last Rewarded: " + std::string(result) + " " + AdsManager::GetInfoLastActiveAd(AdKind::Rewarded));
    };
    AdsManager::ShowRewardedAd({this, [report] { report("Success"); }}, {this, [report] { report("Fail"); }});
}

void HiddenMenuAdsExtension::toggleBanner(bool on) {
    // Without a change nothing is called, so no override is set for a state the banner already
    // has.
    if (on == AdsManager::GetBannerVisible())
        return;
    if (on)
        AdsManager::ShowSmallBanner();
    else
        AdsManager::HideSmallBanner();
}

void HiddenMenuAdsExtension::toggleSide(bool bottom) {
    const int position = static_cast<int>(AdsManager::GetAdPos());
    // The shift by 3 is valid only from the other edge: 1 becomes 4 and 5 becomes 2, but 4 moved
    // down again would give 7.
    if (bottom == isAtBottom(AdsManager::GetAdPos()))
        return;
    AdsManager::SetBannerPosition(static_cast<BannerPosition>(bottom ? position + 3 : position - 3));
    // Reads the banner's position itself, so it has to follow the change.
    fitScrollView();
}

void HiddenMenuAdsExtension::moveBanner(int column) {
    // The edge comes from the toggle, and counts as the top while there is none. Column 1 gives
    // position 1 at the top and 4 at the bottom.
    const bool bottom = bannerDownToggle && bannerDownToggle->isOn();
    AdsManager::SetBannerPosition(static_cast<BannerPosition>(column + (bottom ? 3 : 0)));
}

} // namespace qtx
