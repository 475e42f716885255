#include "framework/online/application_info.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/http.hpp"
#include "engine/text/strings.hpp"
#include "framework/services/catched_exception.hpp"
#include "framework/services/qtx_settings.hpp"
#include "framework/utils/utils.hpp"

#include <nlohmann/json.hpp>

namespace qtx {

using engine::Platform;
using nlohmann::json;

namespace {

constexpr std::size_t largePage = 400'000; // Bytes: of a larger page, only the end is read.
constexpr std::size_t largePageSkip = 350'000;
constexpr std::size_t descriptionLimit = 100; // Characters.
constexpr std::size_t descriptionKept = 95;
constexpr std::string_view dq = "\"";

/// The store's ids come as numbers or as text.
std::string textOf(const json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    if (value.is_null())
        return {};
    return value.dump();
}

ApplicationInfo recordFrom(const json& object) {
    if (!object.is_object())
        throw std::runtime_error("The application's information is no JSON object");
    ApplicationInfo info;
    const auto text = [&](const char* key, std::string& field) {
        if (const auto found = object.find(key); found != object.end())
            field = textOf(*found);
    };
    text("artworkUrl100", info.artworkUrl100);
    text("trackName", info.trackName);
    text("description", info.description);
    text("trackId", info.trackId);
    text("artistId", info.artistId);
    text("version", info.version);
    text("bundleId", info.bundleId);
    if (const auto found = object.find("ipadScreenshotUrls"); found != object.end() && found->is_array())
        for (const json& url : *found)
            info.ipadScreenshotUrls.push_back(textOf(url));
    if (const auto found = object.find("updateDisabled"); found != object.end() && found->is_boolean())
        info.updateDisabled = found->get<bool>();
    return info;
}

engine::Files::Path cacheFile() {
    return engine::Files::cacheFolder() / ApplicationInfo::cacheFileName;
}

/// Reads a text resource or file into a record; logs and gives none if it is no such record.
std::shared_ptr<ApplicationInfo> parseLogged(std::string_view text, std::string_view prefix) {
    try {
        return std::make_shared<ApplicationInfo>(ApplicationInfo::fromJson(text));
    } catch (const std::exception& e) {
        Utils::LogException(e, prefix);
        return nullptr;
    }
}

bool isIPhone(Platform platform) {
    return platform == Platform::IPhone;
}

/// A walk through a page: each search starts where the last one that succeeded left off.
class PageReader {
public:
    explicit PageReader(std::string_view page) : page_(page) {}

    /// Moves past the marker; false, without moving, if it is not there.
    bool skipPast(std::string_view marker) {
        const std::size_t found = page_.find(marker, at_);
        if (found == std::string_view::npos)
            return false;
        at_ = found + marker.size();
        return true;
    }
    /// The text from here up to the first of `ends`; none if none follows.
    std::optional<std::string_view> textUpTo(std::string_view ends) const {
        const std::size_t end = page_.find_first_of(ends, at_);
        if (end == std::string_view::npos)
            return std::nullopt;
        return page_.substr(at_, end - at_);
    }
    std::optional<std::string_view> textUpToMarker(std::string_view marker) const {
        const std::size_t end = page_.find(marker, at_);
        if (end == std::string_view::npos)
            return std::nullopt;
        return page_.substr(at_, end - at_);
    }
    std::size_t at() const { return at_; }
    void moveTo(std::size_t at) { at_ = at; }
    std::string_view page() const { return page_; }

private:
    std::string_view page_;
    std::size_t at_ = 0;
};

/// Finds `first`, then `second` after it, and moves past both; a search that fails leaves the place where it was.
bool skipPastBoth(PageReader& reader, std::string_view first, std::string_view second) {
    const std::size_t before = reader.at();
    if (reader.skipPast(first) && reader.skipPast(second))
        return true;
    reader.moveTo(before);
    return false;
}

std::optional<std::string> findIcon(PageReader& reader) {
    const std::string marker = std::string("<img src=").append(dq);
    while (reader.skipPast(marker)) {
        const auto url = reader.textUpTo(dq);
        if (!url)
            return std::nullopt;
        if (url->find("=w240") != std::string_view::npos)
            return std::string(*url);
    }
    return std::nullopt;
}

void readName(PageReader& reader, ApplicationInfo& info) {
    const std::size_t before = reader.at();
    if (reader.skipPast("itemprop=\"name\">") && reader.skipPast(">"))
        if (const auto name = reader.textUpTo("<")) {
            info.trackName = Utils::UnencodeHtml(*name);
            return;
        }
    reader.moveTo(before);
}

void readDeveloper(PageReader& reader, ApplicationInfo& info) {
    const std::size_t before = reader.at();
    if (reader.skipPast(std::string("href=\"/").append(ApplicationInfo::developerPathPrefix)))
        if (const auto path = reader.textUpTo(dq)) {
            info.artistId = std::string(ApplicationInfo::developerPathPrefix).append(*path);
            return;
        }
    reader.moveTo(before);
}

void readScreenshot(PageReader& reader, ApplicationInfo& info) {
    const std::size_t before = reader.at();
    if (skipPastBoth(reader, "data-screenshot-item-index=", "srcset=\""))
        if (const auto url = reader.textUpTo(" \"")) {
            info.setImageURL(std::string(*url));
            return;
        }
    reader.moveTo(before);
}

void readDescription(PageReader& reader, ApplicationInfo& info) {
    const std::size_t before = reader.at();
    if (skipPastBoth(reader, "<meta itemprop=\"description\" ", "content=\""))
        if (const auto text = reader.textUpToMarker("\">")) {
            info.description = engine::characterCount(*text) > descriptionLimit
                                   ? engine::firstCharacters(*text, descriptionKept) + "..."
                                   : std::string(*text);
            return;
        }
    reader.moveTo(before);
}

void readVersion(PageReader& reader, ApplicationInfo& info) {
    const std::size_t before = reader.at();
    if (reader.skipPast(">Current Version<")) {
        const std::size_t dot = reader.page().find('.', reader.at());
        if (dot != std::string_view::npos && dot > 0) {
            reader.moveTo(dot - 1);
            if (const auto version = reader.textUpTo("<")) {
                info.version = std::string(*version);
                return;
            }
        }
    }
    reader.moveTo(before);
}

} // namespace

ApplicationInfo ApplicationInfo::fromJson(std::string_view text) {
    return recordFrom(json::parse(text));
}

std::string ApplicationInfo::toJson() const {
    return json{
        {"artworkUrl100", artworkUrl100},
        {"ipadScreenshotUrls", ipadScreenshotUrls},
        {"trackName", trackName},
        {"description", description},
        {"trackId", trackId},
        {"artistId", artistId},
        {"version", version},
        {"bundleId", bundleId},
        {"updateDisabled", updateDisabled},
    }
        .dump();
}

std::shared_ptr<ApplicationInfo> ApplicationInfo::GetCurrent() {
    std::shared_ptr<ApplicationInfo>& info = *current;
    if (info)
        return info;
    if (engine::Files::exists(cacheFile())) {
        if (const auto text = engine::Files::read(cacheFile()))
            info = parseLogged(*text, "Read AppStore Info from Cache");
        if (info)
            return info;
    }
    info = GetCurrentFromResources(engine::Device::info().platform);
    return info;
}

std::shared_ptr<ApplicationInfo> ApplicationInfo::GetCurrentFromResources(Platform platform) {
    const char* name = platform == Platform::Android ? "AndroidAppStoreInfo"
                       : isIPhone(platform)          ? "iOSAppStoreInfo"
                                                     : nullptr;
    if (!name)
        return nullptr;
    const auto text = engine::Resources::load<std::string>(name);
    if (!text || text->empty())
        return nullptr;
    return parseLogged(*text, "Read AppStore Info from Resources");
}

std::shared_ptr<engine::HttpRequest> ApplicationInfo::UpdateCurrent(Handler result, bool force) {
    std::shared_ptr<ApplicationInfoLoader>& loading = *loader;
    if (!force && !loading && !Utils::HasTimePassed(updateTimeKey, cacheDays, true)) {
        if (result)
            result(GetCurrent());
        return nullptr;
    }
    if (loading) {
        loading->onLoaded.push_back(std::move(result));
        return loading->operation;
    }
    const engine::DeviceInfo& device = engine::Device::info();
    loading = std::make_shared<ApplicationInfoLoader>(device.platform, std::move(result));
    loading->info.bundleId = device.applicationId;
    loading->onLoaded.emplace_back(&OnCurrentInfoUpdated);
    const std::string url =
        isIPhone(device.platform)
            ? ApplicationInfoLoader::GetiOSAppInfoURL(device.applicationId, Languages::Language::English)
            : ApplicationInfoLoader::GetAndroidAppInfoURL(device.applicationId, Languages::Language::English);
    return loading->LoadAppInfo(url);
}

void ApplicationInfo::OnCurrentInfoUpdated(std::shared_ptr<ApplicationInfo> info) {
    if (info) {
        current = info;
        Utils::SetCurrentTimeToPref(updateTimeKey);
        if (!engine::Device::info().isEditor())
            if (const auto written = engine::Files::write(cacheFile(), info->toJson()); !written)
                Utils::LogException(std::runtime_error(written.error()), "Save Curren Application info to cache");
    }
    loader = nullptr;
}

ApplicationInfoLoader::ApplicationInfoLoader(Platform platform, ApplicationInfo::Handler handler) : platform(platform) {
    if (handler)
        onLoaded.push_back(std::move(handler));
}

std::shared_ptr<engine::HttpRequest> ApplicationInfoLoader::LoadAppInfo(std::string url) {
    operation = engine::Http::get(std::move(url), {}, userAgent);
    operation->completed.add(
        [self = shared_from_this()](const engine::HttpResponse& response) { self->OnAppPageLoaded(response); });
    return operation;
}

void ApplicationInfoLoader::OnAppPageLoaded(const engine::HttpResponse& response) {
    std::optional<ApplicationInfo> found;
    if (!response.succeeded())
        engine::Log::warning("Load Application Page error:{}", response.error);
    else if (response.body.empty())
        engine::Log::error("Application info loaded empty data");
    else
        found = parse(response.body);
    if (found)
        info = *found;
    const std::shared_ptr<ApplicationInfo> answer = found ? std::make_shared<ApplicationInfo>(info) : nullptr;
    // A waiter may start the next update, which must find this one's list already handed over.
    std::vector<ApplicationInfo::Handler> waiters = std::move(onLoaded);
    onLoaded.clear();
    operation = nullptr;
    for (const ApplicationInfo::Handler& waiter : waiters)
        if (waiter)
            waiter(answer);
}

std::optional<ApplicationInfo> ApplicationInfoLoader::parse(const std::string& body) const {
    if (!isIPhone(platform))
        return ParseAndroidPage(body, info);
    try {
        const json answer = json::parse(body);
        const auto results = answer.find("results");
        if (results == answer.end() || !results->is_array() || results->empty()) {
            engine::Log::error("AppiOSLookup is empty");
            return std::nullopt;
        }
        return recordFrom(results->front());
    } catch (const std::exception& e) {
        Utils::LogException(e, "AppiOSLookup");
        return std::nullopt;
    }
}

std::optional<ApplicationInfo> ApplicationInfoLoader::ParseAndroidPage(std::string_view page, ApplicationInfo info) {
    if (page.size() > largePage)
        page.remove_prefix(largePageSkip);
    PageReader reader(page);
    const std::optional<std::string> icon = findIcon(reader);
    if (!icon) {
        engine::Log::warning("Parse wrong Applciation page");
        // The page is kept for a developer to see what the store sent in its place.
        if (const auto written = engine::Files::write(engine::Files::cacheFolder() / "LastPageAdContent.data", page);
            !written)
            engine::Log::warning("The page could not be kept: {}", written.error());
        return std::nullopt;
    }
    info.artworkUrl100 = *icon;
    readName(reader, info);
    readDeveloper(reader, info);
    readScreenshot(reader, info);
    readDescription(reader, info);
    readVersion(reader, info);
    return info;
}

std::string ApplicationInfoLoader::GetAndroidAppInfoURL(std::string_view appId, Languages::Language language) {
    return QTXSettings::settings().android_store_site + "/store/apps/details?id=" + std::string(appId) +
           "&hl=" + GetLanguageISO2(language, Platform::Android);
}

std::string ApplicationInfoLoader::GetiOSAppInfoURL(std::string_view appId, Languages::Language language) {
    return QTXSettings::settings().ios_store_lookup_site + "/" + GetLanguageISO2(language, Platform::IPhone) +
           "/lookup?bundleId=" + std::string(appId);
}

std::string ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId(std::string_view iTunesId, Languages::Language language) {
    return QTXSettings::settings().ios_store_lookup_site + "/" + GetLanguageISO2(language, Platform::IPhone) +
           "/lookup?id=" + std::string(iTunesId);
}

std::string ApplicationInfoLoader::GetLanguageISO2(Languages::Language language, Platform platform) {
    using enum Languages::Language;
    struct Codes {
        Languages::Language language;
        const char* android;
        const char* iPhone;
    };
    static constexpr Codes table[] = {
        {Arabic, "ar", "bh"},   {Chinese, "zh", "hk"},   {Czech, "cs", "cz"},   {Danish, "da", "dk"},
        {Greek, "el", "gr"},    {Japanese, "ja", "jp"},  {Korean, "ko", "kr"},  {Swedish, "sv", "se"},
        {Dutch, "nl", "nl"},    {Finnish, "fi", "fi"},   {French, "fr", "fr"},  {German, "de", "de"},
        {Italian, "it", "it"},  {Norwegian, "no", "no"}, {Polish, "pl", "pl"},  {Portuguese, "pt", "pt"},
        {Romanian, "ro", "ro"}, {Russian, "ru", "ru"},   {Spanish, "es", "es"}, {Thai, "th", "th"},
        {Turkish, "tr", "tr"},
    };
    for (const Codes& codes : table)
        if (codes.language == language)
            return isIPhone(platform) ? codes.iPhone : codes.android;
    return isIPhone(platform) ? "us" : "en";
}

std::shared_ptr<engine::HttpRequest> AccountInfo::LoadMostImportantApp(std::string_view accountID) {
    const QTXSettingsData& settings = QTXSettings::settings();
    const std::string url = isIPhone(platform) ? settings.ios_store_site + "/us/developer/id" + std::string(accountID)
                                               : settings.android_store_site + "/" + std::string(accountID) + "&hl=en";
    auto request = engine::Http::get(url, {}, ApplicationInfoLoader::userAgent);
    request->completed.add([self = shared_from_this()](const engine::HttpResponse& response) {
        std::optional<std::string> first;
        if (!response.succeeded())
            engine::Log::warning("Load Account page error:{}", response.error);
        else
            first = FindFirstApp(response.body, self->platform);
        if (self->result)
            self->result(first);
    });
    return request;
}

std::optional<std::string> AccountInfo::FindFirstApp(std::string_view page, Platform platform) {
    // Where on the page the list of applications lies.
    const std::size_t skip = isIPhone(platform) ? 15'000 : 190'000;
    const std::size_t tail = isIPhone(platform) ? 85'000 : 20'000;
    if (page.size() < skip + tail)
        return std::nullopt;
    PageReader reader(page.substr(skip, page.size() - skip - tail));
    if (isIPhone(platform)) {
        if (!skipPastBoth(reader, "/us/app/", "&quot;targetId&quot;:&quot;"))
            return std::nullopt;
        const auto id = reader.textUpToMarker("&quot;");
        return id ? std::optional(std::string(*id)) : std::nullopt;
    }
    if (!reader.skipPast("<a href=\"/store/apps/details?id="))
        return std::nullopt;
    const auto id = reader.textUpTo(dq);
    return id ? std::optional(std::string(*id)) : std::nullopt;
}

} // namespace qtx
