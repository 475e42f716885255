#include "content/screens/menus/community_panel.hpp"

#include "engine/core/resources.hpp"
#include "engine/ui/layout/layout.hpp"
#include "framework/online/network_reachability.hpp"
#include "framework/services/const_settings.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/ui_components.hpp"
#include "game/services/rate_us_view.hpp"

namespace content {

using namespace engine;
using namespace game;

namespace {

constexpr float panelWidth = 520;
constexpr float plateRadius = Theme::controlRadius + Theme::small;

/// A plate behind the links that keeps as tall as they are, in either language and however many there are.
void addLinksPlate(const Box& links) {
    links.padding(Theme::small);
    // Measured from its top edge.
    links.rect().setPivot({0.5f, 1});
    const auto plate = links.image(roundedSprite(plateRadius), Theme::card).named("Links plate");
    plate.fill({0, 1}, {1, 1});
    plate.rect().setPivot({0.5f, 1});
    plate.object().transform().setAsFirstSibling();
    plate.add<LayoutElement>().ignored = true;
    // The plate lies among what it measures.
    plate.add<UIHeightExclude>();
    auto& height = plate.add<UIBackgroundHeightAdjuster>();
    height.contentRectTransform = links.rect();
    height.additionalPadding = 2 * Theme::small;
    height.updateContinuously = true;
}

/// Over the links while the device is offline, since every one of them leads to a web site; the rest of the panel
/// stays in reach.
void addOfflinePlug(const Box& links) {
    const Box cover = links.box("Offline").fill();
    cover.add<LayoutElement>().ignored = true;
    const auto plate = cover.image(roundedSprite(plateRadius), Theme::popup).named("Offline plate").fill();
    plate->takesPointers = true;
    const Box message = cover.column(Theme::small).named("Offline message").at(Anchor::Center).align(Anchor::Center);
    message.icon("wifi_off", 2 * Theme::iconSize, Theme::mutedText);
    message.label({"Menu/Offline", "No connection"}).align(Anchor::Center);
    message.note({"Menu/OfflineNote", "The links open once you are online."}).align(Anchor::Center);
    cover.hidden();
    links.add<qtx::NoInternetPlug>().plug = cover.object();
}

} // namespace

void addCommunityPanel(const Box& safe, menuController& menu) {
    const auto links = Resources::load<CommunityLinks>(CommunityLinks::resourcePath);
    menu.telegramURL = links->telegram;
    menu.discordURL = links->discord;
    menu.youtubeURL = links->youtube;
    menu.instaURL = links->instagram;

    const Box page = safe.panel("Community").at(Anchor::Center).width(panelWidth).hidden();
    menu._menuPanelsContainers.push_back({page.object(), MenuPanelType::Media});
    const Box header = page.row().named("Header");
    const auto back = header.iconButton("arrow_back").named("Back to the settings");
    back.add<CommunityBackButton>()._menuPanelsBase = back.add<MenuPanelsBase>();
    header.title({"Menu/Community", "Community"}).grow();
    header.iconButton("close").named("Close community").add<MenuPanelsBase>().Setup(MenuPanelType::Menu);
    page.note({"Menu/CommunityNote", "News of the game, videos of crashes, and other drivers to talk to."});

    const Box list = page.column(Theme::small).named("Links");
    addLinksPlate(list);
    const std::pair<const char*, void (menuController::*)()> sites[] = {
        {"Telegram", &menuController::openTelegram},
        {"Discord", &menuController::openDiscord},
        {"YouTube", &menuController::openYoutube},
        {"Instagram", &menuController::openINST},
    };
    const std::string_view icons[] = {"send", "forum", "smart_display", "photo_camera"};
    for (int n = 0; const auto& [site, open] : sites)
        list.button(site, icons[n++])->clicked.add(&menu, open);
    addOfflinePlug(list);

    // A device without a store has no page of the game to rate.
    if (!qtx::ConstSettings::GetApplicationMarketURL().empty()) {
        const auto rate = page.primaryButton({"Menu/RateUs", "Rate us"}, "star").named("Rate us");
        rate.add<OpenGooglePlayLinkButton>()._button = rate;
    }
}

} // namespace content
