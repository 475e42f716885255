#pragma once

#include "engine/core/component.hpp"
#include "engine/platform/device.hpp"

#include <filesystem>
#include <optional>

namespace qtx {

/// The application's constants and its links into the store.
class ConstSettings {
public:
    static constexpr std::string_view version = "7.11.0"; ///< Of the framework.
    static constexpr std::string_view cacheIconsFolder = "QTXPromo";
    static constexpr std::string_view appleStoreUrl = "https://apps.apple.com/us/app/id";

    /// This game's store page; empty where there is no store.
    static std::string GetApplicationMarketURL();
    /// What the store knows the game by; empty if that is not known.
    static std::string GetApplicationAlias(engine::Platform platform = engine::Device::info().platform);
    /// Empty on a desktop. An alias of under two characters is an error, and gives an empty link too.
    static std::string GetMarketURL(std::string_view app_alias);
    /// The same with a referrer, where the store takes one.
    static std::string GetUTMLink(std::string_view app_alias, std::string_view utm_source,
                                  std::string_view utm_medium = {}, std::string_view utm_campaign = {});

    /// The digits of the version, joined: "2.10" gives 210. It is 1 if they make no 32-bit number.
    static std::uint32_t GetVersionNumber(std::string_view version_str = engine::Device::info().applicationVersion);

    /// Where an application's icon is cached. None for an empty alias, or if the folder cannot be made.
    static std::optional<std::filesystem::path> GetStorageIconPath(std::string_view alias);
};

/// The game does not look for newer versions of itself.
class CheckVersionModule {
public:
    static inline engine::StaticEvent<const std::string&> OnVersionChecked;

    static bool IsAvailableUpdateApp() { return false; }
};

/// Hides its object, since there is never an update to offer.
class UpdateAppButton : public engine::Component {
    void onCreate() override;
};

} // namespace qtx
