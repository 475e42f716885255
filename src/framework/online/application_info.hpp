#pragma once

#include "engine/core/runtime_scoped.hpp"
#include "engine/platform/device.hpp"
#include "framework/localization/language.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
struct HttpRequest;
struct HttpResponse;
} // namespace engine

namespace qtx {

class ApplicationInfoLoader;

/// The running application as its store shows it. The names of the fields are those of the JSON that the iPhone's
/// store answers with, and of the cache file.
struct ApplicationInfo {
    using Handler = std::function<void(std::shared_ptr<ApplicationInfo>)>;

    static constexpr std::string_view cacheFileName = "AppStoreInfo.json"; ///< In the cache folder.
    static constexpr std::string_view updateTimeKey = "AppStoreInfoUpdateTime";
    static constexpr std::string_view developerPathPrefix = "store/apps/dev";
    static constexpr int cacheDays = 2;

    // Each for one run of the game.
    /// The information in use, or none.
    static inline engine::PerRun<std::shared_ptr<ApplicationInfo>> current;
    /// The update under way, or none.
    static inline engine::PerRun<std::shared_ptr<ApplicationInfoLoader>> loader;

    std::string artworkUrl100;
    std::vector<std::string> ipadScreenshotUrls;
    std::string trackName;
    std::string description;
    std::string trackId;  ///< The iPhone store's number for it.
    std::string artistId; ///< The developer's number, or the path of the developer's page.
    std::string version;
    std::string bundleId;
    bool updateDisabled = false; ///< Not consulted by the game.

    const std::string& iconURL() const { return artworkUrl100; }
    /// The first screenshot; "" when there is none.
    std::string imageURL() const { return ipadScreenshotUrls.empty() ? std::string() : ipadScreenshotUrls.front(); }
    void setImageURL(std::string url) { ipadScreenshotUrls = {std::move(url)}; }
    const std::string& name() const { return trackName; }
    const std::string& accountId() const { return artistId; }

    /// Throws on text that is no such record. Numbers stand for their decimal text, as the store writes its ids.
    static ApplicationInfo fromJson(std::string_view text);
    std::string toJson() const;

    /// The cached information, else the copy packaged for the running platform; none if neither is there.
    static std::shared_ptr<ApplicationInfo> GetCurrent();
    static std::shared_ptr<ApplicationInfo> GetCurrentFromResources(engine::Platform platform);
    /// Fetches the store's page, unless `force` is false and the cache is under two days old: then `result` gets the
    /// current information at once and no request is returned. Callers during an update wait for the same answer.
    static std::shared_ptr<engine::HttpRequest> UpdateCurrent(Handler result, bool force);

private:
    static void OnCurrentInfoUpdated(std::shared_ptr<ApplicationInfo> info);
};

/// Reads the store's page of an application, on Android its web page and on the iPhone the store's lookup service.
class ApplicationInfoLoader : public std::enable_shared_from_this<ApplicationInfoLoader> {
public:
    /// Pages are asked for as an old desktop browser, which the Android store answers with the whole page.
    static constexpr std::string_view userAgent =
        "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6";

    /// The iPhone store's answer: the applications found.
    struct AppiOSLookup {
        std::vector<ApplicationInfo> results;
    };

    std::vector<ApplicationInfo::Handler> onLoaded; ///< Each is called once, with the record or with none.
    std::shared_ptr<engine::HttpRequest> operation;
    engine::Platform platform;
    ApplicationInfo info; ///< What the page fills in.

    ApplicationInfoLoader(engine::Platform platform, ApplicationInfo::Handler handler);

    std::shared_ptr<engine::HttpRequest> LoadAppInfo(std::string url);

    static std::string GetAndroidAppInfoURL(std::string_view appId, Languages::Language language);
    static std::string GetiOSAppInfoURL(std::string_view appId, Languages::Language language);
    static std::string GetiOSAppInfoURLByiTunesId(std::string_view iTunesId, Languages::Language language);
    static std::string GetLanguageISO2(Languages::Language language, engine::Platform platform);

    /// Picks the fields out of the Android store's web page of an application, starting from `info`; none if the
    /// page has no icon of the size looked for.
    static std::optional<ApplicationInfo> ParseAndroidPage(std::string_view page, ApplicationInfo info);

private:
    void OnAppPageLoaded(const engine::HttpResponse& response);
    std::optional<ApplicationInfo> parse(const std::string& body) const;
};

/// Finds the first application on a developer's store page.
class AccountInfo : public std::enable_shared_from_this<AccountInfo> {
public:
    using Handler = std::function<void(std::optional<std::string>)>;

    Handler result;
    engine::Platform platform;

    AccountInfo(engine::Platform platform, Handler result) : result(std::move(result)), platform(platform) {}

    /// `accountID` is a developer's path on Android and a number on the iPhone.
    std::shared_ptr<engine::HttpRequest> LoadMostImportantApp(std::string_view accountID);

    /// The identifier of the first application on the page; none if it has none, or is too short to hold one.
    static std::optional<std::string> FindFirstApp(std::string_view page, engine::Platform platform);
};

} // namespace qtx
