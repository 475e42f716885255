/*
 * Crashes a car while a take is running, then checks that playback leads the bodywork from whole
 * to crushed and that leaving the replay returns the car as it was. One test calls Record and Play
 * on the recorder directly, the other goes through the on-screen buttons. Both measure the car
 * through the helpers of CrashYard and reach the recorder through the mirkRecorder instance, which
 * has to exist before recorder() is called.
 */
#include "engine/input/input.hpp"
#include "game/hud/survival_chance.hpp"
#include "game/replay/mirk_recorder.hpp"
#include "game/replay/recorder.hpp"
#include "support/crash_yard.hpp"
#include "support/interface.hpp"

namespace {

using namespace engine;
using namespace game;

class ReplayDents : public testing::Test, public support::CrashYard {
protected:
    QVL_Recorder& recorder() const { return *mirkRecorder::instance->recorder; }
};

TEST_F(ReplayDents, ACrashPlaysBackFromTheWholeCarToTheDentedOne) {
    runFrames();
    // Record works as a switch: this call begins the take and the one after the crash ends it,
    // after which recorded holds the result.
    recorder().Record();
    crash(40);
    recorder().Record();
    const float crushed = dent();
    ASSERT_GT(crushed, 0.1f);
    const std::vector<Vec3> wreck = vertices();
    const auto& take = *recorder().recorded;
    ASSERT_GE(take.dents.size(), 2u);
    EXPECT_EQ(take.dents.front().frame, 0);
    // Dents are stored sparsely, each entry with its frame number, while inputs has an entry per
    // frame. The entry at frame 0 gives playback the shape to start from.
    EXPECT_LT(take.dents.size(), take.inputs.size() / 2) << "only frames in which a dent grew";

    recorder().Play(0);
    // No frame has run since Play, so Play itself has to put the dents back to those of frame 0.
    EXPECT_LT(dent(), 0.01f) << "as it was when the take began";
    runFrames();
    // wreck holds the vertices of the crushed body, so a large difference here means that the mesh
    // has been restored, and a small one at the end that it is crushed again.
    EXPECT_GT(changeSince(wreck), 0.05f) << "the drawn body too";
    ASSERT_TRUE(runUntil([&] { return !recorder().isPlaying; }, 5s));
    EXPECT_NEAR(dent(), crushed, 0.01f);
    EXPECT_LT(changeSince(wreck), 0.02f);
}

TEST_F(ReplayDents, WatchingACrashLeavesTheCarAsTheReplayFoundIt) {
    // Driven into the wall, so that the take holds the throttle that the replay gives the car again.
    body().transform().setPosition({0, body().transform().position().y, wallFace - 25});
    support::click("Replay");
    support::click("Record");
    InputFeed::key(Key::W, true);
    run(4s);
    InputFeed::key(Key::W, false);
    run(1s);
    // Read after a second without throttle and before the take is stopped. Everything checked
    // after the replay closes is compared with these values.
    const float health = manager().health;
    const float shown = manager().chanceSurvival->curChance;
    ASSERT_LT(health, 99.f) << "the crash did harm";
    const float crushed = dent();
    const Vec3 place = body().transform().position();
    const Quat turn = body().transform().rotation();
    const bool airbags = hull().airBagsShoted;

    support::click("Stop recording");
    runFrames(3);
    support::click("Play replay");
    ASSERT_TRUE(runUntil([&] { return !recorder().isPlaying; }, 8s));
    runFrames(3);
    // The second viewing is broken off after half a second, so closing has to restore the car from
    // the middle of a playback as well as after a full one.
    support::click("Watch again");
    support::click("Play replay");
    run(0.5s);
    support::click("Close replay");
    runFrames(2);

    EXPECT_NEAR(manager().health, health, 0.01f) << "the replayed crash harms nothing";
    EXPECT_NEAR(manager().chanceSurvival->curChance, shown, 0.01f);
    EXPECT_NEAR(dent(), crushed, 0.01f);
    EXPECT_EQ(hull().airBagsShoted, airbags);
    EXPECT_LT(distance(body().transform().position(), place), 0.05f) << "back where the replay found it";
    EXPECT_LT(angleBetween(body().transform().rotation(), turn), 2.f);
    EXPECT_FALSE(body().isKinematic());
    EXPECT_FALSE(mirkRecorder::instance->car->externalController) << "the player drives again";

    const Vec3 before = body().transform().position();
    InputFeed::key(Key::S, true);
    run(2s);
    InputFeed::key(Key::S, false);
    EXPECT_GT(distance(body().transform().position(), before), 1.f) << "and backs away from the wall";
}

} // namespace
