#include "content/language_tables.hpp"
#include "content/screens/widgets.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/resources.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/http.hpp"
#include "engine/platform/preferences.hpp"
#include "framework/localization/loadable_lang_text.hpp"
#include "framework/localization/localization_manager.hpp"
#include "support/interface.hpp"
#include "support/scene_flow.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;
using enum Languages::Language;
using Manager = LocalizationManager;

class Localization : public SceneFlow {
protected:
    Localization() { content::registerLanguageTables(); }

    void start(const std::string& firstScene = "MainMenu") {
        world.runtime().start(firstScene, {.afterScene = {&InitLocalization::Init, &SceneLoaderBase::StaticAwake}});
    }
    static void setRussianTable(std::string content) {
        // The factory keeps its own copy of the text, because the parameter is gone once this
        // function returns.
        Resources::add<std::string>("LanguageText/Textrussian", [content] { return content; });
    }
};

TEST_F(Localization, ASwitchChangesLabelsAtOnceAndIsSaved) {
    start();
    const content::Box column = content::screen("Menu").column();
    column.label({"Level", "Authored"});
    column.label({"no such key", "Fallback"});
    EXPECT_THAT(visibleTexts(), ElementsAre("Level", "Fallback"));
    std::vector<Languages::Language> announced;
    Languages::OnLangChange.add([&](Languages::Language lang) { announced.push_back(lang); });

    Languages::SetLanguage(Languages::GetNextLanguage());
    EXPECT_THAT(visibleTexts(), ElementsAre("Уровень", "Fallback"));
    EXPECT_EQ(Preferences::getInt("CurrentLanguage"), 30);
    EXPECT_EQ(Languages::GetNextLanguage(), English);

    // Neither choosing the current language again nor giving a name in the wrong case announces
    // anything. German is refused with an error, yet the listeners are still called, with the
    // language that stays in force: Russian.
    Languages::SetLanguage(Russian);
    Languages::SetLanguageByName("english");
    EXPECT_THAT(announced, ElementsAre(Russian));
    expectError("Language are not available for project German");
    Languages::SetLanguage(German);
    EXPECT_THAT(announced, ElementsAre(Russian, Russian));
}

TEST_F(Localization, FallsBackBeforeStartUpAndForMissingKeys) {
    expectError("You try to set the language [Russian] early.");
    Manager::SetLanguage(Russian);
    expectError("You try to get the string [Level] early.");
    EXPECT_EQ(Manager::GetString("Level", "Stage"), "Stage");

    start();
    // Keys are case sensitive, so "level" misses "Level" and gives the "####" mark. Without a
    // default the miss is silent; with an empty default it is logged, and the result is still the
    // mark.
    EXPECT_EQ(Manager::GetString("level"), "####");
    EXPECT_FALSE(wasLogged("does not exist"));
    expectError("Text with key 'level'  does not exist .");
    EXPECT_EQ(Manager::GetString("level", ""), "####");
}

TEST_F(Localization, DetectsTheNearestAvailableLanguage) {
    // A saved 30 beats the English device and gives Russian, while 999 matches no available
    // language and leaves the choice to the device. Ukrainian prefers Russian to English. Catalan
    // takes Spanish, or the first available language when neither Spanish nor English is offered.
    // An empty device name gives English even though Russian is listed first.
    const struct {
        std::string device;
        int saved;
        std::vector<Languages::Language> available;
        Languages::Language expected;
    } cases[] = {
        {"English", 30, {English, Russian}, Russian},  {"Russian", 999, {English, Russian}, Russian},
        {"Ukrainian", 0, {English, Russian}, Russian}, {"Ukrainian", 0, {English}, English},
        {"Catalan", 0, {English, Spanish}, Spanish},   {"Catalan", 0, {German, French}, German},
        {"Kazakh", 0, {English, Kazakh}, Kazakh},      {"", 0, {Russian, English}, English},
    };
    for (const auto& [device, saved, available, expected] : cases) {
        Device::info().language = device;
        Preferences::setInt("CurrentLanguage", saved);
        QTXSettings::settings().available_languages = available;
        EXPECT_EQ(Languages::DetectLanguage(true), expected) << device;
    }
    Device::info().platform = Platform::Desktop;
    EXPECT_EQ(Languages::GetLanguageName(), "42");
}

TEST_F(Localization, ABrokenTableAtBootGivesWayToEnglishInTheSameTransition) {
    Device::info().language = "Russian";
    setRussianTable("{\"data\": [");
    start("InitScene");
    EXPECT_EQ(Manager::loaded_text_lang(), None);

    expectError("LoadableLangText: could not read resources LanguageText/Textrussian");
    world.run(2s);
    EXPECT_EQ(scene(), "MainMenu");
    // The choice of Russian survives and only the texts are English. A missing key would have
    // given "####", so "Level" must have come from a loaded table.
    EXPECT_EQ(Manager::GetLanguage(), Russian);
    EXPECT_EQ(Manager::GetString("Level"), "Level");
}

TEST_F(Localization, AnEmptyTableIsLoggedAndLeavesTheOldOne) {
    setRussianTable("");
    start();
    Manager::SetLanguage(Russian);
    EXPECT_TRUE(wasLogged("Text file for Russian not found !"));
    EXPECT_EQ(Manager::GetString("Level"), "Level");
}

TEST_F(Localization, ATableWithoutTextsIsLoggedAndGivesTheDefaults) {
    setRussianTable("{\"data\": []}");
    start();
    // Unlike an empty file, this table parses, so it replaces the English one although it has no
    // entries. The caller's default "Stage" is returned instead of the English "Level".
    Manager::SetLanguage(Russian);
    EXPECT_TRUE(wasLogged("Text file for Russian has no texts"));
    EXPECT_EQ(Manager::GetString("Level", "Stage"), "Stage");
}

TEST_F(Localization, SoundsFollowTheLanguageInAnyCase) {
    const auto addClip = [](std::string folder, std::string name, int rate) {
        Resources::add<AudioClip>(folder + name, [=] { return AudioClip{.name = name, .sampleRate = rate}; });
    };
    // The sample rate serves as a tag that tells the clips apart. Names are compared without case,
    // so "go" collides with "GO": the first keeps its place with rate 1 and the second is refused.
    // The Russian clip, rate 2, wins once Russian is set.
    addClip("Sounds/MultiLanguage/Russian/", "Go", 2);
    addClip("Sounds/NonLanguage/", "GO", 1);
    addClip("Sounds/NonLanguage/", "go", 9);
    expectError("Can't add sound [go]");
    start();
    EXPECT_EQ(Manager::GetSound("gO")->sampleRate, 1);
    Manager::SetLanguage(Russian);
    EXPECT_EQ(Manager::GetSound("gO")->sampleRate, 2);
    expectError("Sound [stop] not found!");
    EXPECT_EQ(Manager::GetSound("stop"), nullptr);
}

/// English is packaged, and Russian comes from a server.
class LanguageDownload : public Localization {
protected:
    LanguageDownload() {
        QTXSettings::settings().localized_text_path.prefix = "https://example.org/LanguageText/Text";
        QTXSettings::settings().localized_local_storage = {English};
        Http::setStandIn([this](const std::string& url) {
            requests.push_back(url);
            return answer;
        });
        start();
    }

    /// What "Level" reads after a switch to Russian and a transition; then back to English.
    std::string tryRussian() {
        // The text is read after the transition because the table may still be downloading right
        // after the switch. Going back to English makes the next call a real switch again.
        Manager::SetLanguage(Russian);
        EXPECT_EQ(travel("Arena"), "Arena");
        const std::string text = Manager::GetString("Level");
        Manager::SetLanguage(English);
        return text;
    }

    HttpResponse answer{200, R"({"data": [{"key": "Level", "text": "Этап"}]})", ""};
    std::vector<std::string> requests;
    const Files::Path cache = Files::cacheFolder() / "CachedText/Textrussian1.0.0.t";
};

TEST_F(LanguageDownload, IsCachedForTheVersionAndABrokenCacheIsReplaced) {
    EXPECT_EQ(tryRussian(), "Этап");
    EXPECT_EQ(tryRussian(), "Этап");
    EXPECT_THAT(requests, ElementsAre("https://example.org/LanguageText/Textrussian.json"));

    Files::write(cache, "{broken").orThrow();
    expectError("Read cache error");
    EXPECT_EQ(tryRussian(), "Этап");
    EXPECT_EQ(*Files::read(cache), answer.body);

    // The version is part of the cache file name, so 1.1 finds no file and asks again. That makes
    // three requests: the first download, the one after the broken cache, and this one.
    Device::info().applicationVersion = "1.1";
    tryRussian();
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(LanguageDownload, ThatFailsIsLoggedAndHoldsNoTransitionUp) {
    expectError("could not read https://example.org/LanguageText/Textrussian.json");
    // The failures differ in kind: an error status with its message, a success with an empty body,
    // and a body that is no table. None of them may leave a cache file behind.
    for (const HttpResponse& failure : {HttpResponse{404, "", "Not found"}, {200, "", ""}, {200, "<html>", ""}}) {
        answer = failure;
        EXPECT_EQ(tryRussian(), "Level");
        EXPECT_FALSE(Files::exists(cache));
    }
    EXPECT_TRUE(wasLogged("Not found"));
    EXPECT_TRUE(wasLogged("Text file for Russian not found !"));
}

TEST_F(LanguageDownload, ThatArrivesAfterAnotherChoiceIsNotUsed) {
    Manager::SetLanguage(Russian);
    Manager::SetLanguage(English);
    // The cache file shows that the reply has come in. Checking the text earlier would prove
    // nothing.
    ASSERT_TRUE(world.runUntil([&] { return Files::exists(cache); }));
    EXPECT_EQ(Manager::GetString("Level"), "Level");
}

using Entries = std::vector<LocalTextData>;

// Keeps three outcomes apart: entries when the content was read, nullopt when TryParse declines
// it, and an exception, passed on, when it is malformed.
std::optional<Entries> parse(std::string_view content, TextFormat format) {
    std::shared_ptr<LocalizationText> table;
    return LocalizationText::TryParse(content, format, table, "English") ? std::optional(table->data) : std::nullopt;
}

TEST(LocalizationText, ReadsEachFormat) {
    using enum TextFormat;
    // In the long Obsolete case the header picks the English column. The key " a " is trimmed, the
    // quoted text keeps its comma but loses its backslash, the blank line and the row without a
    // key are skipped, 007 becomes "7", and "short" gets an empty text. An empty JSON object is a
    // valid table without entries, not a refusal.
    const struct {
        TextFormat format;
        std::string_view content;
        std::optional<Entries> expected;
    } cases[] = {
        {JsonSeveralRoot, R"({"x": 1, "data": [{"key": "a", "text": "b"}, {"key": "c"}]})", {{{"a", "b"}, {"c", ""}}}},
        {JsonSingleRoot, "{}", Entries()},
        {XmlSingleRoot, R"(<LocalizationText><data><String key="a" text="&lt;b"/></data></LocalizationText>)",
         Entries{{"a", "<b"}}},
        {XmlSingleRoot, " ", std::nullopt},
        {Obsolete, "Keys,English,Russian\r\n a ,\"b, \\c\",x\n\n,skipped\n42,007\nshort",
         Entries{{"a", "b, c"}, {"42", "7"}, {"short", ""}}},
        {Obsolete, "Keys,English\n", std::nullopt},
        {Obsolete, "Keys,Russian\na,b", std::nullopt},
        {none, "{}", std::nullopt},
    };
    for (const auto& [format, content, expected] : cases)
        EXPECT_EQ(parse(content, format), expected) << content;

    for (const char* malformed : {"[]", "{\"data\": [1]}", "<LocalizationText>", "<html/>"}) {
        EXPECT_ANY_THROW(parse(malformed, JsonSingleRoot)) << malformed;
        EXPECT_ANY_THROW(parse(malformed, XmlSingleRoot)) << malformed;
    }
    // The brackets are balanced, so depth alone is the reason to refuse this text, and it must end
    // in an exception rather than exhaust the stack.
    const std::string abyss = "{\"data\": " + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    EXPECT_ANY_THROW(parse(abyss, JsonSingleRoot));
    EXPECT_EQ((LocalizationText{.data = {{"play", "Play"}, {"play", "Go"}}}.get("play", "")), "Play");
}

} // namespace
} // namespace qtx
