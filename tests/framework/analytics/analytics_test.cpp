/*
 * Logs events through AnalyticsManager and compares them with what two local channel files hold
 * afterwards. The fixture subscribes the sinks before a test logs anything, and `sent` strips the
 * stored lines down to name and parameters so that exact text can be compared. Product and Engine
 * are given the same events but may convert, trim or refuse them differently, which is why many
 * tests check both.
 */
#include "engine/core/scene.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/files.hpp"
#include "engine/text/strings.hpp"
#include "framework/analytics/analytics_sinks.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;
using enum AnalyticsService::Channel;
using testing::ElementsAre;
using testing::IsEmpty;

class Analytics : public testing::Test {
protected:
    Analytics() {
        AnalyticsVessaLog::Subscrbe();
        AnalyticsFirebaseBridge::Subscribe();
        // The repeated subscription must not double the events: the tests below expect one entry
        // per logged event.
        AnalyticsFirebaseBridge::Subscribe();
    }

    /// The stored events without their times: `"Crash","parameters":{}`.
    static std::vector<std::string> sent(AnalyticsService::Channel channel) {
        constexpr std::string_view lead = R"("event":)";
        std::vector<std::string> events;
        // A channel without a file gives an empty list. From each line the last character, the
        // closing brace of the whole record, is dropped, and then everything up to and including
        // the lead.
        if (const auto text = Files::read(LocalAnalytics::fileOf(channel)))
            for (const std::string& line : split(trim(*text), '\n'))
                events.push_back(line.substr(0, line.size() - 1).substr(line.find(lead) + lead.size()));
        return events;
    }

    void visit(const std::string& scene) {
        Scene::define(scene, [] {});
        Scene::load(scene);
        world.runFrames();
    }

    support::World world;
};

TEST_F(Analytics, EachSinkConvertsValuesItsOwnWay) {
    AnalyticsManager::Log("Crash", {{"hard", true}, {"cars", 7}, {"share", 0.25}, {"map", " Utah "}});
    EXPECT_THAT(sent(Product),
                ElementsAre(R"("Crash","parameters":{"hard":"True","cars":7,"share":0.25,"map":"Utah"})"));
    EXPECT_THAT(sent(Engine),
                ElementsAre(R"("Crash","parameters":{"hard":"True","cars":7,"share":"0.25","map":" Utah "})"));
}

TEST_F(Analytics, LongTextsAreCutByCharacters) {
    // The leading space is trimmed before the cut, so 100 letters remain of the 151 characters.
    // Each letter takes two bytes in UTF-8, so a cut at 100 bytes would leave 50.
    const auto cut = AnalyticsFirebaseBridge::GetParameter({"plate", encodeUtf8(U" " + std::u32string(150, U'я'))});
    EXPECT_EQ(std::get<std::string>(cut.value), encodeUtf8(std::u32string(100, U'я')));
}

TEST_F(Analytics, AnEmptyValueCostsOnlyTheEngineItsEvent) {
    support::expectError("Vessa Analytics");
    // Product stores the empty value as 0, while Engine reports an error and drops the event.
    AnalyticsManager::Log("Crash", "car", {});
    AnalyticsManager::Log(AnalyticsEvents::Promo, "");
    EXPECT_THAT(sent(Product), ElementsAre(R"("Crash","parameters":{"car":0})", R"("Promo","parameters":{})"));
    EXPECT_THAT(sent(Engine), ElementsAre(R"("Promo","parameters":{})"));
}

TEST_F(Analytics, OnlyAWellNamedEventOnAPhoneIsSent) {
    support::expectError("Param names can be 1..40 characters long!");
    AnalyticsManager::Log("");
    AnalyticsManager::Log(std::string(41, 'a'));
    AnalyticsManager::Log(std::string(40, 'a'));
    // The 40-character name has been stored by now; on a desktop the start event must not raise
    // the count to 2.
    Device::info().platform = Platform::Desktop;
    AnalyticsManager::LogStartApplication();
    EXPECT_EQ(sent(Product).size(), 1);
}

TEST_F(Analytics, AFailingSinkNeverReachesTheCaller) {
    support::expectError("QTX Analytics ► Log Event runtime_error - offline");
    AnalyticsManager::OnLogEvent.add(
        [](std::string_view, const AnalyticsFields&) { throw std::runtime_error("offline"); });
    EXPECT_NO_THROW(AnalyticsManager::Log("Crash"));
}

TEST_F(Analytics, SceneChangesAreScreenViews) {
    // The handler gets the name by reference, and clearing it suppresses the view. "None" is left
    // alone here and still must not be stored.
    AnalyticsManager::OnScreenViewLog.add([](std::string& screen, Scene&) {
        if (screen.starts_with("Secret"))
            screen.clear();
    });
    AnalyticsManager::game_mode = 2;
    for (const char* scene : {"None", "Secret", "Arena"})
        visit(scene);
    EXPECT_THAT(sent(Product), ElementsAre(R"("screen_shown","parameters":{"class":"game.scene","name":"Arena_2"})"));
    EXPECT_THAT(sent(Engine), ElementsAre(R"("LogScreen","parameters":{"screen":"Arena_2"})"));
}

TEST_F(Analytics, TheTextFormReadsOnlyPlainNumbers) {
    // Empty parts are skipped and a third part is ignored, so "b::2.5:z" gives 2.5. A sign, a
    // second dot or a value too large for an int leaves text, and a part without a colon becomes
    // "message".
    const AnalyticsFields expected{{"a", 1},       {"b", 2.5f},          {"c", "x"},         {"d", "-3"},
                                   {"e", "1.2.3"}, {"f", "99999999999"}, {"message", "free"}};
    EXPECT_EQ(AnalyticsManager::ConvertStringToFieldss("a:1;;b::2.5:z;c: x ;d:-3;e:1.2.3;f:99999999999;free"),
              expected);
    EXPECT_THROW(AnalyticsManager::LogEvent("Crash", "a:1;a:2"), std::invalid_argument);
    EXPECT_THAT(sent(Product), IsEmpty());
}

} // namespace
} // namespace qtx
