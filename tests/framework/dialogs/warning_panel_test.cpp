/*
 * Exercises the messages shown over the game: stacked warning panels, the short service message,
 * the download report during a scene change, and the plain controls they can be built from. The
 * fixture runs a full game with content, and its delegates write into one list, so the tests can
 * check which callbacks ran and in what order. Two tests at the end use a bare world instead. Most
 * of the timing checks sit just before and just after a deadline.
 */
#include "framework/dialogs/warning_panel.hpp"

#include "content/screens/widgets.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "framework/dialogs/canvas_constructor.hpp"
#include "framework/dialogs/service_message.hpp"
#include "framework/localization/languages.hpp"
#include "framework/scene_flow/scene_loader_base.hpp"
#include "framework/services/const_settings.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;

constexpr Vec2 besideThePanel(40, 360);

class Warnings : public testing::Test {
protected:
    Warnings() { game.runFrames(); }

    // The text is captured by value, as the caller's string is gone when the delegate runs. The
    // fixture is captured by pointer and has to outlive the panel.
    Delegate<> note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }

    Game game;
    std::vector<std::string> calls;
};

TEST_F(Warnings, AQuestionIsAnsweredOnceWhileTheGameIsPaused) {
    // With the time scale at 0 the panel must still open and close, so its animation cannot depend
    // on scaled time.
    Time::setScale(0);
    const Ref<WarningPanel> panel =
        WarningPanel::Show("Sell the car?", false, true)
            .OnAccept(note("sold"), true)
            .OnFadeClick(note("beside"), false)
            .SetToggle(
                "Keep the wheels", [this](bool on) { calls.push_back(on ? "on" : "off"); }, true);
    game.run(0.3s);
    EXPECT_FALSE(isTextVisible("Cancel"));
    EXPECT_FALSE(LocalAds::current().bannerView().isActive());
    // A click on the text lies within the panel and must not count as one beside it: "beside" is
    // expected once, from the next line.
    clickAt(screenPoint(panel->warning_text->rect()));
    clickAt(besideThePanel);
    click("Keep the wheels");
    EXPECT_EQ(panel->TryGetToggleValue(), false);

    // The point is kept because the second click comes after the panel has begun to close. It must
    // not call "sold" again.
    const Vec2 accept = screenPoint(findOnScreen("OK"));
    clickAt(accept);
    clickAt(accept);
    EXPECT_THAT(calls, ElementsAre("beside", "off", "sold"));
    EXPECT_FALSE(WarningPanel::IsShown());
    game.run(0.6s);
    // The reference empties when the panel is destroyed, which happens after the closing, later
    // than `IsShown` turning false.
    EXPECT_FALSE(panel);
    EXPECT_TRUE(LocalAds::current().bannerView().isActive());
}

TEST_F(Warnings, ACoveredPanelComesBackAsTheCurrentOneUnlessItIsClosing) {
    WarningPanel& waiting = WarningPanel::ShowPleaseWait(false, true);
    WarningPanel& covered = WarningPanel::Show("Second", false, true);
    WarningPanel& top = WarningPanel::Show("Third", false, true);
    // Unlike `Show`, this adds no fourth panel here but returns the one that is current.
    EXPECT_EQ(&WarningPanel::ShowWarningTryLater(false, true), &top);
    top.HideMessage();
    game.run(0.3s);
    // `covered` is told to close after `top` has started to, so it must not come back as the
    // current panel. For a moment nothing is shown, and then `waiting` takes over.
    covered.HideMessage();
    game.run(0.4s);
    EXPECT_FALSE(isTextVisible("Second") || WarningPanel::IsShown());

    game.run(0.4s);
    EXPECT_EQ(WarningPanel::Instance(), &waiting);
    // Without a set progress the indicator moves by itself from frame to frame; `SetProgress` then
    // holds it at 0.25.
    const float fill = waiting.process_indicator->fillAmount();
    game.runFrames();
    EXPECT_NE(waiting.process_indicator->fillAmount(), fill);
    // The argument delays the hiding by 1 s: the panel is still there at 0.9 s and gone at 1.1 s.
    waiting.SetProgress(0.25f).HideMessage(1);
    game.run(0.9s);
    EXPECT_EQ(waiting.process_indicator->fillAmount(), 0.25f);
    EXPECT_TRUE(isTextVisible("Please wait"));
    game.run(0.2s);
    EXPECT_FALSE(WarningPanel::IsShown());
}

TEST_F(Warnings, TheUpdateNoticeLeadsToTheStoreAndStays) {
    Device::urlOpened().add([this](const std::string& url) { calls.push_back(url); });
    Languages::SetLanguage(Languages::Language::Russian);
    WarningPanel::ShowUpdateApplication();
    game.run(0.3s);
    EXPECT_FALSE(isTextVisible("Update")) << "the panel's old update button has hidden itself";
    EXPECT_TRUE(Object::findAny<UpdateAppButton>(Inactive::Include)) << "but it is in the panel";
    // The label is the Russian one, in Cyrillic letters, and does not match the Latin "OK" clicked
    // above.
    click("ОК");
    game.run(1s);
    EXPECT_THAT(calls, ElementsAre(testing::HasSubstr("org.dentworks.game")));
    EXPECT_TRUE(isTextVisible("Вышло важное обновление!"));
}

TEST_F(Warnings, AServiceMessageShownAgainForgetsItsOldDeadline) {
    ServiceMessage::Show("Saved", 1);
    game.run(0.5s);
    // Moves the deadline from 1 s to 1.5 s. The text is still there at 1.4 s, past the old
    // deadline, and gone at 1.6 s.
    ServiceMessage::Show("Saved again", 1);
    game.run(0.9s);
    EXPECT_TRUE(isTextVisible("Saved again"));
    game.run(0.2s);
    EXPECT_FALSE(isTextVisible("Saved again"));
}

// A download that reports half its progress until the test sets `done`; the routine waits for the
// same flag, so the scene change cannot finish earlier.
struct Download : ILoadable {
    bool done = false;

    bool isDone() const override { return done; }
    float progress() const override { return 0.5f; }
    std::string GetProgressBytesString() const override { return "1/2 Mb"; }
    Routine GetEnumerator() override {
        co_await until([this] { return done; });
    }
};

TEST_F(Warnings, ADownloadIsReportedUntilItEndsOrTheTransitionIsStopped) {
    const std::string report = "1/2 Mb Please wait, the update is downloading.";
    Scene::define("Yard", [] {});
    for (const bool stopped : {false, true}) {
        const auto download = std::make_shared<Download>();
        SceneLoaderBase::AddLoadable(download);
        SceneLoaderBase::SwitchToScene("Yard");
        ASSERT_TRUE(game.runUntil([&] { return isTextVisible(report); }));
        EXPECT_EQ(ServiceMessage::Instance()->object().require<RectTransform>().pivot(), Vec2(0.5f, 0));
        // In the stopped round `done` stays false, so nothing but the stop itself can take the
        // report away.
        if (stopped)
            TransitionHandler::Stop();
        else
            download->done = true;
        game.run(3s);
        EXPECT_FALSE(isTextVisible(report)) << stopped;
    }
}

TEST(WarningsWithoutContent, EmptyAgentsShowNothingAndLeaveTheServicesAlone) {
    World world;
    // Without content there is nothing to display, yet a panel must still come back so that the
    // chained calls work.
    const Ref<WarningPanel> panel = WarningPanel::ShowPleaseWait(false, true).OnAccept({}, true).SetProgress(1);
    EXPECT_FALSE(panel->TryGetToggleValue());
    WarningPanel::Hide();
    for (int i = 0; i < 2; ++i)
        ServiceMessage::Show("Unseen", 0.1f).SetPosition(Anchor::Top).HideMessage();
    world.run(0.2s);
    EXPECT_FALSE(panel);
    // Hiding a message that has no view of its own must not switch off the object that the
    // services live on.
    EXPECT_TRUE(ServiceContainer::gameObject().isActive());
}

TEST(CanvasConstruction, AScrollingPageOfPlainControlsWorks) {
    using Maker = CanvasConstructor;
    World world;
    const Maker page("Page");
    // The content is 2000 high, taller than the view, so the drag at the end has something to
    // scroll.
    const auto [content, view] = Maker::AddRectView(*page.baseTran, 2000);
    view.stretch();
    RectTransform& row = Maker::AddHorizontal(content, 60, 100);
    std::string calls;
    Maker::AddButton(row, "Go", [&] { calls += "go"; });
    Toggle& toggle = Maker::AddToggle(row, "Debug", true, [&](auto&, bool on) { calls += on ? "+" : "-"; });
    InputField& field = Maker::AddInputField(row);
    world.runFrames();

    const RectTransform& flag = toggle.targetGraphic->rect();
    // While on, the flag fills the left half of the toggle; the click moves it to the right half.
    // The starting value is not reported, so `calls` begins with "-".
    EXPECT_EQ(flag.anchorMax(), Vec2(0.5f, 1));
    click("Debug");
    EXPECT_EQ(flag.anchorMin(), Vec2(0.5f, 0));
    click("Go");
    click("InputField");
    // Typed markup has to stay plain text and must not turn the 7 bold.
    typeText("<b>7");
    EXPECT_EQ(calls, "-go");
    EXPECT_EQ(field.label->plainText(), "<b>7");
    // The pointer also moves 60 sideways, but the page scrolls vertically, so x stays 0.
    drag({640, 100}, {700, 400});
    EXPECT_GT(content.anchoredPosition().y, 100);
    EXPECT_EQ(content.anchoredPosition().x, 0);
}

} // namespace
} // namespace qtx
