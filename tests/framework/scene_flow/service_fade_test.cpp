/*
 * Follows ServiceFade from the call to its callback, as a plain fade, as a wipe and with no prefab
 * for the cover. Each Receiver writes what it hears into one string, so the order and number of
 * notices can be checked together. World runs between the calls let the tests read the cover
 * halfway.
 */
#include "engine/ui/graphics/sprite_image.hpp"
#include "support/interface.hpp"
#include "support/scene_flow.hpp"

namespace qtx {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;

struct Receiver : IFadeCallbackReceiver {
    std::string heard;
    std::function<void()> onDark = [] {};

    Receiver() { ServiceFade::AddReceiver(*this); }
    void OnScreenBeganToGetDark() override {
        heard += "dark ";
        onDark();
    }
    void OnScreenBecameFullyVisible() override { heard += "clear "; }
};

using Fade = SceneFlow;

TEST_F(Fade, AnInterruptedOneCallsBackAndTheNextGoesOnFromWhereItWas) {
    Receiver receiver;
    std::vector<std::string> calls;
    ServiceFade::FadeScreen(
        1, 0, [&] { calls.push_back("at once"); }, Color::red);
    EXPECT_EQ(cover().require<Graphic>().color(), Color::red);
    ServiceFade::FadeScreen(0, 1, [&] { calls.push_back("interrupted"); });
    EXPECT_NE(cover().require<Graphic>().color(), Color::red);
    world.run(0.5s);

    // The replaced fade calls back at once. The new one sets out from alpha 0.5 and spends its 0.5
    // s on the rest, so halfway it is at 0.75; from zero it would be at 0.5.
    ServiceFade::FadeScreen(1, 0.5f, [&] { calls.push_back("covered"); });
    EXPECT_THAT(calls, ElementsAre("at once", "interrupted"));
    world.run(0.25s);
    EXPECT_NEAR(coverAlpha(), 0.75f, 0.03f);
    world.run(1s);
    EXPECT_THAT(calls, ElementsAre("at once", "interrupted", "covered"));

    ServiceFade::FadeScreen(0.5f, 0);
    ServiceFade::FadeScreen(0, 0);
    // Two fades to dark and one "clear": a fade to clear that is cut short does not count as fully
    // visible.
    EXPECT_EQ(receiver.heard, "dark dark clear ");
}

TEST_F(Fade, AWipeFillsInHalfItsTimeAndHoldsForTheRest) {
    bool covered = false;
    ServiceFade::FadeScreenFillAmount(
        1, 4, [&] { covered = true; }, true);
    const SpriteImage& wipe = cover().transform().child(0).object().require<SpriteImage>();
    world.run(1s);
    // The fill takes the first 2 s of the 4, so it is half full after one. The callback waits for
    // the whole time, between 3.8 s and 4.1 s here.
    EXPECT_NEAR(wipe.fillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(isTextVisible("DENTWORKS"));
    world.run(2.8s);
    EXPECT_TRUE(isTextVisible("DENTWORKS"));
    EXPECT_FALSE(covered);
    world.run(0.3s);
    EXPECT_TRUE(covered);

    ServiceFade::FadeScreenFillAmount(0, 0.1f, {}, true);
    world.runFrames(45);
    EXPECT_TRUE(cover().isActive());
    world.runFrames(6);
    EXPECT_FALSE(cover().isActive());
}

TEST(FadeWithoutItsPrefab, EndsAtOnceAndTellsTheReceiversThatAreLeft) {
    const World world;
    Receiver first;
    auto doomed = std::make_unique<Receiver>();
    Receiver last;
    // Registered a second time, yet it must hear each notice once.
    ServiceFade::AddReceiver(last);
    first.onDark = [&] {
        // Destroys another receiver while the notices are going round and then throws; the one
        // after it must still be told.
        doomed.reset();
        throw std::runtime_error("Broken");
    };

    expectError("ServiceFade runtime_error - Broken");
    ServiceFade::FadeScreen(1, 5, [&] { last.heard += "done "; });
    ServiceFade::FadeScreenFillAmount(0, 5, {}, true);
    EXPECT_EQ(last.heard, "dark done clear ");
}

} // namespace
} // namespace qtx
