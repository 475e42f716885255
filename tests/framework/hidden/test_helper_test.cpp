/*
 * Drives the tester's overlay through real clicks and drags, and checks the audio bridge that its
 * time slider talks to. The overlay measures from the top of the screen and the pointer from the
 * bottom, so positions taken from the helper's rectangles are converted before use. The helper
 * reacts while frames run, which is why the tests step the world between an input and the check
 * that depends on it.
 */
#include "framework/hidden/test_helper.hpp"

#include "engine/core/time.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/pointers.hpp"
#include "framework/utils/audio_core_bridge.hpp"
#include "support/interface.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;
using TestHelper = HiddenInformation::TestHelper;

/// From the overlay's pixels, y down, to the screen's.
Vec2 onScreen(Vec2 gui) {
    // On a screen 720 high, (100, 20) becomes (100, 700).
    return {gui.x, static_cast<float>(Screen::height()) - gui.y};
}

class TesterOverlay : public testing::Test {
protected:
    TesterOverlay() : helper(TestHelper::CheckAgent()) { world.runFrames(3); }

    // `below` counts buttons downwards from the main one: 0 is its own centre, and 1 lies one
    // button height and a gap of 3 further down.
    Vec2 button(float below = 0) const {
        const Rect& main = helper.mainBtnRect;
        return onScreen({main.min.x + main.width() / 2, main.center().y + below * (main.height() + 3)});
    }

    // Declared before `helper`, so the world exists when the constructor asks for the agent.
    World world;
    TestHelper& helper;
};

TEST_F(TesterOverlay, AnErrorKeepsItsMessageAndThreeLinesOfItsTrace) {
    clickAt(button(1));
    EXPECT_FALSE(helper.openErrorsLog) << "no error button without errors";
    Log::warning("only a warning");
    EXPECT_EQ(helper.errorsCount, 0);

    expectError("The wheel came off");
    // Ten lines, each starting with a line break, so the message ends at the first break and the
    // trace follows. Three of the ten are kept.
    std::string trace;
    for (int line = 1; line <= 10; ++line)
        trace += "\nframe " + std::to_string(line);
    Log::error("The wheel came off{}", trace);
    EXPECT_EQ(helper.errorsCount, 1);
    EXPECT_EQ(helper.errorsList, "-- The wheel came off\n > frame 1\n > frame 2\n > frame 3\n\n");

    // The error button needs a frame to appear before it can be clicked at the place that was
    // empty above.
    world.runFrames();
    clickAt(button(1));
    EXPECT_TRUE(helper.openErrorsLog);
    EXPECT_FALSE(Pointers::isEnabled()) << "the game's controls rest under the error view";
    // A new view takes no clicks in its first frame.
    world.runFrames();
    clickAt(onScreen({100, 20}));
    EXPECT_FALSE(helper.openErrorsLog);
    EXPECT_TRUE(Pointers::isEnabled());
}

TEST_F(TesterOverlay, TheSliderSetsTheTimeScaleInHalvesAndItsFirstChangeLetsTheAudioCoreFollowIt) {
    // An audio core of two groups, as a linked module would show itself.
    std::vector<bool> followed(2, false);
    int told = 0;
    AudioCoreBridge::addType(AudioCoreBridge::controllerTypeName,
                             {.staticArrays = {{"groups", [&] {
                                                    // The groups are plain indices into `followed`, so
                                                    // the setter can record which of them it was called
                                                    // for.
                                                    return std::vector<std::any>{0, 1};
                                                }}}});
    AudioCoreBridge::addType(AudioCoreBridge::containerTypeName,
                             {.boolProperties = {{"HandleTimeScale", [&](std::any& group, bool value) {
                                                      followed.at(std::any_cast<int>(group)) = value;
                                                      ++told;
                                                  }}}});
    const Rect& main = helper.mainBtnRect;
    const float y = main.center().y;
    // The slider starts a tenth of the button's width to its right and is three widths long, one
    // width for each unit of time scale.
    const Vec2 start = onScreen({main.max.x + 0.1f * main.width() + 1, y});
    const float length = 3 * main.width();
    // Ends 20 beyond the slider, and the scale has to stop at 3.
    drag(start, start + Vec2(length + 20, 0));
    EXPECT_FLOAT_EQ(Time::scale(), 3);
    EXPECT_THAT(followed, testing::Each(true));
    // Picks the handle up near the right end, where the first drag left it. Half the length means
    // 3 / 2 = 1.5.
    drag(start + Vec2(length - 4, 0), start + Vec2(length / 2, 0));
    EXPECT_FLOAT_EQ(Time::scale(), 1.5f);
    // Two groups told once make 2; telling them again on the second change would make 4.
    EXPECT_EQ(told, 2) << "only the first change tells the core";
    // The scale is static and does not belong to the fixture, so it is put back for the tests that
    // follow.
    Time::setScale(1);
}

// Goes through three stages: no types at all, a controller whose container type is unknown, and a
// container whose setter throws. The group holds the double 1.5, so the cast to int raises
// `std::bad_any_cast`, which must not leave the bridge.
TEST(AudioCoreBridge, WithoutACoreOrWithOneNotAsExpectedNothingHappensAndNothingIsReported) {
    World world;
    AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
    AudioCoreBridge::addType(AudioCoreBridge::controllerTypeName,
                             {.staticArrays = {{"groups", [] { return std::vector<std::any>{1.5}; }}}});
    AudioCoreBridge::ChangeHandleTimeScaleForAudio(true);
    AudioCoreBridge::addType(AudioCoreBridge::containerTypeName,
                             {.boolProperties = {{"HandleTimeScale", [](std::any& group, bool) {
                                                      std::ignore = std::any_cast<int>(group); // A double: it throws.
                                                  }}}});
    EXPECT_NO_THROW(AudioCoreBridge::ChangeHandleTimeScaleForAudio(true));
}

TEST_F(TesterOverlay, ClosedItShowsTheFrameRateOncePerSecond) {
    // Clicking the main button closes the overlay, and what remains samples the frame rate.
    clickAt(button());
    world.runFrames();
    EXPECT_FALSE(helper.open);
    world.run(1.1s);
    const int sampled = helper.lastFPS;
    EXPECT_GT(sampled, 0);
    // Another 0.5 s falls short of the next sample, so the planned time stays put; 0.6 s more
    // makes 1.1 s and passes it.
    const float next = helper.nextUpdateTime;
    world.run(0.5s);
    EXPECT_EQ(helper.nextUpdateTime, next);
    world.run(0.6s);
    EXPECT_GT(helper.nextUpdateTime, next);
}

} // namespace
} // namespace qtx
