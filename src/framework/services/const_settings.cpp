/*
 * Builds store links, version numbers and icon paths from plain strings. A link grows in stages,
 * from the alias through GetMarketURL to GetUTMLink, and an empty result at one stage makes the
 * later ones empty too.
 */
#include "framework/services/const_settings.hpp"

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/files.hpp"
#include "engine/text/strings.hpp"
#include "framework/online/application_info.hpp"
#include "framework/services/catched_exception.hpp"

namespace qtx {

using namespace engine;

std::string ConstSettings::GetApplicationMarketURL() {
    return GetUTMLink(GetApplicationAlias(), "OpenSelf", "qtx_referral");
}

std::string ConstSettings::GetApplicationAlias(Platform platform) {
    const std::string& identifier = Device::info().applicationId;
    if (platform != Platform::IPhone)
        return identifier;
    // The iPhone's store goes by a number of its own, which its page of the game gives.
    const std::shared_ptr<ApplicationInfo> info = ApplicationInfo::GetCurrent();
    // Without matching information the alias is empty, and GetMarketURL then logs an error and
    // returns no link.
    return info && info->bundleId == identifier ? info->trackId : std::string();
}

std::string ConstSettings::GetMarketURL(std::string_view app_alias) {
    // An alias of a single character counts as empty too.
    if (characterCount(app_alias) < 2) {
        Log::error("ConstSettings: GetMarketURL( app_alias ) is empty");
        return {};
    }
    const Platform platform = Device::info().platform;
    if (platform == Platform::Desktop)
        return {};
    return std::string(platform == Platform::IPhone ? appleStoreUrl : "market://details?id=").append(app_alias);
}

std::string ConstSettings::GetUTMLink(std::string_view app_alias, std::string_view utm_source,
                                      std::string_view utm_medium, std::string_view utm_campaign) {
    std::string link = GetMarketURL(app_alias);
    if (link.empty() || utm_source.empty() || Device::info().platform != Platform::Android)
        return link;
    // The whole referrer is one query value, so its own "=" and "&" are written as %3D and %26.
    // Source "a" and medium "b" give "&referrer=utm_source%3Da%26utm_medium%3Db".
    link.append("&referrer=utm_source%3D").append(utm_source);
    if (!utm_medium.empty())
        link.append("%26utm_medium%3D").append(utm_medium);
    if (!utm_campaign.empty())
        link.append("%26utm_campaign%3D").append(utm_campaign);
    return link;
}

std::uint32_t ConstSettings::GetVersionNumber(std::string_view version_str) {
    std::string digits(version_str);
    // Keeps the digits alone, so "2.10.4" becomes 2104. A number that does not parse or does not
    // fit 32 bits, such as 5000000000, yields 1.
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    const auto number = parseInt64(digits);
    return number && std::in_range<std::uint32_t>(*number) ? static_cast<std::uint32_t>(*number) : 1;
}

std::optional<std::filesystem::path> ConstSettings::GetStorageIconPath(std::string_view alias) {
    if (alias.empty())
        return std::nullopt;
    const std::filesystem::path folder = Files::dataFolder() / cacheIconsFolder;
    if (!tryLogged("Create storage icon", [&] { std::filesystem::create_directories(folder); }))
        return std::nullopt;
    // Cutting at the first slash leaves a single file name: "game/extra" gives "game.png". Without
    // a slash, find returns npos and substr takes the whole alias.
    return folder / std::string(alias.substr(0, alias.find('/'))).append(".png");
}

void UpdateAppButton::onCreate() {
    // The button starts out hidden, until something sets its object active.
    object().setActive(false);
}

} // namespace qtx
