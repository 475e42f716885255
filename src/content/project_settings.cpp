/*
 * Hands two settings records to the resource registry as functions that build them, each under the
 * path its own type names, and then writes the interval between ads straight into the current ad
 * service.
 */
#include "content/project_settings.hpp"

#include "engine/core/resources.hpp"
#include "engine/platform/services/ad_service.hpp"
#include "framework/services/qtx_settings.hpp"
#include "game/menus/menu_controller.hpp"

namespace content {

using namespace engine;

void registerProjectSettings() {
    Resources::add<qtx::QTXSettingsData>(std::string(qtx::QTXSettings::resourcePath), [] {
        // Fields that are not named here keep the defaults of their struct.
        return qtx::QTXSettingsData{.first_scene_name = "MainMenu",
                                    .locale_text_format = qtx::TextFormat::JsonSingleRoot};
    });
    Resources::add<game::CommunityLinks>(game::CommunityLinks::resourcePath, [] {
        // Two of the fields below share this link, so a change here reaches both.
        constexpr const char* discord = "https://discord.gg/dentworks";
        return game::CommunityLinks{.telegram = "https://t.me/dentworks",
                                    .discord = discord,
                                    .youtube = "https://www.youtube.com/@dentworks",
                                    .instagram = "https://www.instagram.com/dentworks",
                                    .crew = discord}; // The people who made it talk with the players there.
    });
    // Nothing else spaces the ads between scene transitions.
    AdService::current().settings.interstitialInterval = 30;
}

} // namespace content
