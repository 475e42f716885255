#include "engine/platform/files.hpp"
#include "engine/platform/http.hpp"
#include "engine/platform/preferences.hpp"
#include "framework/online/application_info.hpp"
#include "framework/services/const_settings.hpp"
#include "framework/services/qtx_settings.hpp"
#include "support/log_watch.hpp"
#include "support/world.hpp"

#include <fmt/format.h>

namespace qtx {
namespace {

using engine::HttpResponse;
using engine::Platform;

constexpr const char* site = "https://store.test";

/// A page of the Android store with every field that is read, in order; `icon` and `tail` change it.
std::string androidPage(std::string_view icon = "https://img.test/icon=w240-h480",
                        std::string_view description = "Crash cars, watch them crumple.") {
    // The page holds decoys: a first image whose address ends in =w48 instead of carrying =w240,
    // and a first Current Version that no version number follows. The parser has to pass over both
    // to reach the icon and 2.10.3.
    return fmt::format(R"(<html><img src="https://img.test/logo=w48"><img src="{}">)"
                       R"(<h1 itemprop="name"><span>Dent&#39;works &#8482;</span></h1>)"
                       R"(<a href="/store/apps/dev?id=77">Dent Studio</a>)"
                       R"(<div data-screenshot-item-index="0"><img srcset="https://img.test/shot1 2x" /></div>)"
                       R"(<meta itemprop="description" content="{}">)"
                       R"(<div>Current Version</div><span>>Current Version</span><span>2.10.3</span></html>)",
                       icon, description);
}

class StorePage : public testing::Test {
protected:
    StorePage() {
        QTXSettings::settings().android_store_site = site;
        QTXSettings::settings().ios_store_lookup_site = "https://lookup.test";
        engine::Http::setStandIn([this](const std::string& url) -> std::optional<HttpResponse> {
            asked.push_back(url);
            return HttpResponse{.status = answer.error.empty() ? 200 : 500, .body = answer.body, .error = answer.error};
        });
        answer.body = androidPage();
    }
    ~StorePage() override {
        engine::Http::setStandIn({});
        ApplicationInfo::current = nullptr;
        ApplicationInfo::loader = nullptr;
    }

    /// Asks for an update and runs until its answer, which is none if it gives none.
    std::shared_ptr<ApplicationInfo> update(bool force) {
        // Two levels of emptiness: the outer one means that no answer has come yet, while a null
        // pointer inside is an answer of none. The wait therefore ends on failures too.
        std::optional<std::shared_ptr<ApplicationInfo>> got;
        ApplicationInfo::UpdateCurrent([&got](std::shared_ptr<ApplicationInfo> info) { got = std::move(info); }, force);
        EXPECT_TRUE(world.runUntil([&] { return got.has_value(); }, 2s));
        return got.value_or(nullptr);
    }

    support::World world;
    std::vector<std::string> asked;
    HttpResponse answer;
};

TEST_F(StorePage, ReadsTheAndroidPageAndCachesItForTwoDays) {
    const auto info = update(false);
    ASSERT_TRUE(info);
    EXPECT_EQ(asked, std::vector<std::string>{"https://store.test/store/apps/details?id=org.dentworks.game&hl=en"});
    EXPECT_EQ(info->bundleId, "org.dentworks.game");
    EXPECT_EQ(info->iconURL(), "https://img.test/icon=w240-h480");
    // Character entities are dropped, not decoded: both the apostrophe and the trademark sign
    // vanish, and the space between name and sign stays.
    EXPECT_EQ(info->name(), "Dentworks ");
    EXPECT_EQ(info->accountId(), "store/apps/dev?id=77");
    EXPECT_EQ(info->imageURL(), "https://img.test/shot1");
    EXPECT_EQ(info->description, "Crash cars, watch them crumple.");
    EXPECT_EQ(info->version, "2.10.3");
    EXPECT_EQ(*ApplicationInfo::current, info);

    // Forgetting the copy in memory forces the next call to read the cache file.
    ApplicationInfo::current = nullptr;
    EXPECT_EQ(ApplicationInfo::GetCurrent()->version, "2.10.3") << "from the cache file";
    EXPECT_EQ(update(false)->version, "2.10.3");
    EXPECT_EQ(asked.size(), 1u) << "a fresh cache answers at once";
    update(true);
    EXPECT_EQ(asked.size(), 2u) << "a forced update always asks";
}

TEST_F(StorePage, AnUnreadableUpdateTimeCountsAsExpired) {
    update(false);
    // The first update left a fresh cache and a valid time. With the time spoiled, even an
    // unforced update sends a second request.
    engine::Preferences::setString(ApplicationInfo::updateTimeKey, "yesterday");
    update(false);
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(StorePage, CallersDuringAnUpdateShareItsRequest) {
    int answers = 0;
    // Each callback counts only when it receives an info, so a total of 2 means that both callers
    // were served. Both updates are forced, yet the second joins the running one instead of asking
    // again.
    const auto first = ApplicationInfo::UpdateCurrent([&](auto info) { answers += info ? 1 : 0; }, true);
    const auto second = ApplicationInfo::UpdateCurrent([&](auto info) { answers += info ? 1 : 0; }, true);
    EXPECT_EQ(first, second);
    ASSERT_TRUE(world.runUntil([&] { return answers == 2; }, 2s));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(*ApplicationInfo::loader) << "the next update starts anew";
}

TEST_F(StorePage, FailuresAnswerNone) {
    answer.error = "no route to host";
    EXPECT_FALSE(update(true));
    EXPECT_TRUE(support::wasLogged("Load Application Page error:no route to host"));

    answer = {};
    support::expectError("Application info loaded empty data");
    EXPECT_FALSE(update(true));
    EXPECT_FALSE(*ApplicationInfo::loader);
}

TEST_F(StorePage, APageWithoutTheIconGivesNoneAndIsKept) {
    // An icon address without =w240 does not count as the icon, and without an icon the whole page
    // is rejected. The rejected page is still written to the cache folder, where it can be looked
    // at.
    answer.body = androidPage("https://img.test/icon=w96");
    EXPECT_FALSE(update(true));
    EXPECT_TRUE(support::wasLogged("Parse wrong Applciation page"));
    const auto kept = engine::Files::read(engine::Files::cacheFolder() / "LastPageAdContent.data");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, answer.body);
}

TEST_F(StorePage, ALongDescriptionIsCut) {
    const std::string description(150, 'd');
    const auto info = ApplicationInfoLoader::ParseAndroidPage(androidPage("x=w240", description), {});
    ASSERT_TRUE(info);
    // 150 characters become 95 plus three dots, 98 in all.
    EXPECT_EQ(info->description, std::string(95, 'd') + "...");
}

TEST_F(StorePage, AMissingClosingMarkerCountsAsNotFound) {
    ApplicationInfo before;
    before.trackName = "old name";
    before.version = "old version";
    struct Case {
        const char* page;
        std::string ApplicationInfo::*field;
        const char* expected;
    };
    // Each page but the first has a complete icon, so parsing goes on to the field under test.
    // Unfinished, the icon gives no info at all, while the name and version keep their values from
    // before. The description and artistId are empty in before, so an empty result shows that the
    // cut-off text was not taken. The doubled bracket before Dent is stripped.
    for (const auto& [page, field, expected] : {
             Case{R"(<img src="a=w240)", &ApplicationInfo::artworkUrl100, nullptr},
             Case{R"(<img src="a=w240"><b itemprop="name">Dent)", &ApplicationInfo::trackName, "old name"},
             Case{R"(<img src="a=w240"><b itemprop="name">>Dent<)", &ApplicationInfo::trackName, "Dent"},
             Case{R"(<img src="a=w240">>Current Version<x>2.1)", &ApplicationInfo::version, "old version"},
             Case{R"(<img src="a=w240"><meta itemprop="description" content="cut)", &ApplicationInfo::description, ""},
             Case{R"(<img src="a=w240"><a href="/store/apps/dev?id=7)", &ApplicationInfo::artistId, ""},
         }) {
        const auto info = ApplicationInfoLoader::ParseAndroidPage(page, before);
        // A null expectation stands for no info at all, so there is no field to compare.
        if (!expected) {
            EXPECT_FALSE(info) << page;
            continue;
        }
        ASSERT_TRUE(info) << page;
        EXPECT_EQ((*info).*field, expected) << page;
    }
}

TEST_F(StorePage, TheIPhoneLookupAnswersJson) {
    engine::Device::info().platform = Platform::IPhone;
    answer.body = R"({"resultCount":1,"results":[{"trackId":1234567,"trackName":"Dentworks","artistId":89,)"
                  R"("version":"2.10","bundleId":"org.dentworks.game","ipadScreenshotUrls":["s1","s2"]}]})";
    const auto info = update(true);
    ASSERT_TRUE(info);
    EXPECT_EQ(asked.back(), "https://lookup.test/us/lookup?bundleId=org.dentworks.game");
    EXPECT_EQ(info->trackId, "1234567");
    EXPECT_EQ(info->accountId(), "89");
    EXPECT_EQ(info->imageURL(), "s1");
    EXPECT_EQ(ConstSettings::GetApplicationAlias(Platform::IPhone), "1234567") << "the store's number for the game";
    (*ApplicationInfo::current)->bundleId = "org.other.game";
    // The store number is given out only while the current info belongs to this game's bundle;
    // with another bundle the alias is empty.
    EXPECT_EQ(ConstSettings::GetApplicationAlias(Platform::IPhone), "");

    answer.body = R"({"resultCount":0,"results":[]})";
    support::expectError("AppiOSLookup is empty");
    EXPECT_FALSE(update(true));
    // The fixture's destructor does not touch the platform, so the test sets it back itself.
    engine::Device::info().platform = Platform::Android;
}

TEST_F(StorePage, ABrokenCacheFallsBackToThePackagedCopy) {
    ASSERT_TRUE(engine::Files::write(engine::Files::cacheFolder() / ApplicationInfo::cacheFileName, "{broken"));
    support::expectError("Read AppStore Info from Cache");
    EXPECT_FALSE(ApplicationInfo::GetCurrent()) << "this game packages none";
}

TEST(StoreLanguages, TakeEachStoresCodes) {
    using enum Languages::Language;
    const support::World world;
    // Android takes a language code and the iPhone store a country code, hence "ja" against "jp".
    // Ukrainian has no entry of its own in either and falls back to English.
    for (const auto& [language, android, iPhone] : {std::tuple{Japanese, "ja", "jp"},
                                                    {Russian, "ru", "ru"},
                                                    {Arabic, "ar", "bh"},
                                                    {English, "en", "us"},
                                                    {Ukrainian, "en", "us"}}) {
        EXPECT_EQ(ApplicationInfoLoader::GetLanguageISO2(language, Platform::Android), android);
        EXPECT_EQ(ApplicationInfoLoader::GetLanguageISO2(language, Platform::IPhone), iPhone);
    }
    QTXSettings::settings().ios_store_lookup_site = "https://lookup.test";
    EXPECT_EQ(ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId("42", Czech), "https://lookup.test/cz/lookup?id=42");
}

TEST(DeveloperPage, FindsTheFirstApplicationInsideItsWindow) {
    const auto page = [](std::size_t before, std::string_view link, std::size_t after) {
        return std::string(before, '.') + std::string(link) + std::string(after, '.');
    };
    const std::string link = R"(<a href="/store/apps/details?id=org.dent.first">)";
    // This page and the next have the same length, 230,000 dots plus the link, so only the link's
    // position differs: it is found after 200,000 characters but not after 100,000. The third
    // page, about 2,000 characters long, gives nothing wherever its link stands.
    EXPECT_EQ(AccountInfo::FindFirstApp(page(200'000, link, 30'000), Platform::Android), "org.dent.first");
    EXPECT_EQ(AccountInfo::FindFirstApp(page(100'000, link, 130'000), Platform::Android), std::nullopt)
        << "before the window";
    EXPECT_EQ(AccountInfo::FindFirstApp(page(1000, link, 1000), Platform::Android), std::nullopt) << "too short";
    // The number has to come from the escaped targetId, 5551, and not from the 5 in the path
    // before it.
    const std::string iPhone = "/us/app/dent/id5&quot;targetId&quot;:&quot;5551&quot;";
    EXPECT_EQ(AccountInfo::FindFirstApp(page(20'000, iPhone, 90'000), Platform::IPhone), "5551");
}

} // namespace
} // namespace qtx
