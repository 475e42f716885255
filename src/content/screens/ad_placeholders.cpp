/*
 * Registers two prefab builders under the names that the local ad service gives. Each builds its
 * canvas when the prefab is made, and a small component on it then asks the service for its state
 * every frame: how far the ad has run, or where the banner lies. Apart from a click on the card,
 * nothing is reported back from here.
 */
#include "content/screens/ad_placeholders.hpp"

#include "content/screens/widgets.hpp"
#include "engine/core/resources.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "framework/services/service_container.hpp"

namespace content {

using namespace engine;

namespace {

// An ad between two scenes plays while the fade covers the screen, so it must be above the service canvas.
constexpr int fullscreenOrder = qtx::ServiceContainer::canvasSortingOrder + 2;
// One below the fullscreen ad, so that the card and its backdrop cover the banner.
constexpr int bannerOrder = qtx::ServiceContainer::canvasSortingOrder + 1;

class AdProgress final : public Component {
public:
    // Has to be set before the first late update, which uses it unchecked; the builder does so as
    // soon as it adds the component.
    Ref<SpriteImage> bar;

private:
    void onLateUpdate() override { bar->setFillAmount(LocalAds::current().progress()); }
};

/// Keeps the strip where the service says that the banner is.
class BannerPlacement final : public Component {
    // Places the strip at once instead of waiting for the first update.
    void onEnable() override { onUpdate(); }
    void onUpdate() override {
        const Rect pixels = LocalAds::current().bannerView().rect();
        const Vec2 screenSize(Screen::size());
        // Pixels become shares of the screen, which serve as anchors: on a screen of 1920 by 1080,
        // a banner from (480, 0) to (1440, 108) spans (0.25, 0) to (0.75, 0.1). The strip is
        // stretched again only when these shares change, be it through the banner or the screen.
        const Rect shares{pixels.min / screenSize, pixels.max / screenSize};
        if (std::exchange(shares_, shares) != shares)
            object().require<RectTransform>().stretch(shares.min, shares.max);
    }

    Rect shares_;
};

void buildFullscreen(Object& root) {
    // Read once, while the card is built, so the service must already know which kind it is
    // showing.
    const bool isRewarded = LocalAds::current().showing() == AdKind::Rewarded;
    const Box safe = screen(root, fullscreenOrder);
    safe.backdrop();

    const Box card = safe.panel().at(Anchor::Center).width(520).padding(Theme::large);
    // The button sits on the card itself, so a click anywhere on the panel counts, but not one on
    // the backdrop.
    card.add<Button>().clicked.add([] { LocalAds::current().reportClick(); });
    card.row().align(Anchor::Center).icon(isRewarded ? "redeem" : "ondemand_video", 72, Theme::accent);
    card.heading({"Ads/Title", "Placeholder ad"}).align(Anchor::Center);
    const Words explanation = isRewarded ? Words("Ads/Rewarded", "A rewarded video would play here.")
                                         : Words("Ads/Interstitial", "An advert would play here.");
    card.label(explanation, Theme::mutedText).align(Anchor::Center);
    root.add<AdProgress>().bar = card.progressBar();
}

void buildBanner(Object& root) {
    constexpr float stripRadius = 8;
    constexpr TextStyle smallPrint{Typeface::Medium, 13, Anchor::Center};

    screen(root, bannerOrder);
    // The canvas spans more than the strip, so it lets pointers through to what lies below.
    root.require<Canvas>().takesPointers = false;
    const auto strip = inside(root).image(roundedSprite(stripRadius), Theme::hudPanel).named("Strip").fill();
    strip.add<BannerPlacement>();
    strip.text({"Ads/Banner", "Ad banner placeholder"}, smallPrint, Theme::text.withAlpha(0.7f)).fill();
}

} // namespace

void registerAdPlaceholders() {
    Resources::addPrefab(std::string(LocalAds::fullscreenPrefab), &buildFullscreen);
    Resources::addPrefab(std::string(LocalAds::bannerPrefab), &buildBanner);
}

} // namespace content
