#include "content/screens/menus/community_panel.hpp"

#include "engine/core/resources.hpp"
#include "engine/ui/layout/layout.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/ui_components.hpp"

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
}

} // namespace content
