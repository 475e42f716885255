#include "game/replay/mirk_recorder.hpp"
#include "game/replay/recorder.hpp"
#include "support/crash_yard.hpp"

namespace {

using namespace engine;
using namespace game;

class ReplayDents : public testing::Test, public support::CrashYard {
protected:
    QVL_Recorder& recorder() const { return *mirkRecorder::instance->recorder; }
};

TEST_F(ReplayDents, ACrashPlaysBackFromTheWholeCarToTheDentedOne) {
    runFrames();
    recorder().Record();
    crash(40);
    recorder().Record();
    const float crushed = dent();
    ASSERT_GT(crushed, 0.1f);
    const std::vector<Vec3> wreck = vertices();
    const auto& take = *recorder().recorded;
    ASSERT_GE(take.dents.size(), 2u);
    EXPECT_EQ(take.dents.front().frame, 0);
    EXPECT_LT(take.dents.size(), take.inputs.size() / 2) << "only frames in which a dent grew";

    recorder().Play(0);
    EXPECT_LT(dent(), 0.01f) << "as it was when the take began";
    runFrames();
    EXPECT_GT(changeSince(wreck), 0.05f) << "the drawn body too";
    ASSERT_TRUE(runUntil([&] { return !recorder().isPlaying; }, 5s));
    EXPECT_NEAR(dent(), crushed, 0.01f);
    EXPECT_LT(changeSince(wreck), 0.02f);
}

} // namespace
