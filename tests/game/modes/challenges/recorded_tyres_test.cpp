/*
 * Plays and records tyre movement through recordRigidbody, with one physics step to each frame so
 * that every position can be matched to a step. Playback writes the recorded poses to a target and
 * clears isPlay at the end, and a repair rewinds it. Recording goes the other way, from a source
 * transform into the two lists.
 */
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/modes/challenges/wipe_out.hpp"
#include "support/world.hpp"

namespace {

using namespace engine;
using game::recordRigidbody;

/// Plays three frames, whose x is the frame's number, onto one target.
struct Playback {
    Transform& target = Object::create("Target").transform();
    // Declared after the target, because its initialiser takes a reference to it.
    recordRigidbody& tyres = support::spawn<recordRigidbody>([&](recordRigidbody& tyres) {
        tyres.trs = {target};
        tyres.localPos = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        tyres.localRot = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    });

    /// The x of the target after each step.
    std::vector<float> steps(support::World& world, int count) {
        std::vector<float> seen;
        for (int i = 0; i < count; ++i) {
            world.runFrames();
            seen.push_back(target.localPosition().x);
        }
        return seen;
    }
};

TEST(RecordedTyres, PlayEveryFrameOnceAndStopOnTheLast) {
    support::World world;
    world.frameTime = Time::stepLength(); // One physics step to each frame.
    Playback playback;
    playback.tyres.isPlay = true;
    // Three frames take three steps; the later steps leave the target on the last one.
    EXPECT_THAT(playback.steps(world, 5), testing::ElementsAre(0, 1, 2, 2, 2));
    EXPECT_FALSE(playback.tyres.isPlay);
    EXPECT_NEAR(playback.target.localEuler().z, 20, 1e-3f);

    // Started again without a repair, it has nothing left to play.
    playback.target.setLocalPosition({7, 0, 0});
    // The target was moved to 7, which no frame holds, so any pose written by playback would show.
    playback.tyres.isPlay = true;
    EXPECT_THAT(playback.steps(world, 2), testing::ElementsAre(7, 7));
    EXPECT_FALSE(playback.tyres.isPlay);

    playback.tyres.repair();
    EXPECT_EQ(playback.target.localPosition().x, 0);
    EXPECT_EQ(playback.tyres.frameN, 0);
    playback.tyres.isPlay = true;
    // The first step after a repair plays frame 0 again, not frame 1.
    EXPECT_THAT(playback.steps(world, 1), testing::ElementsAre(0));
}

TEST(RecordedTyres, AKinematicBodySwingsWithTheSpeedOfItsFramesAndARepairPutsItBack) {
    support::World world;
    world.frameTime = Time::stepLength();
    Playback playback;
    Rigidbody& body = playback.target.object().add<Rigidbody>();
    body.setKinematic(true);
    playback.tyres.isPlay = true;
    EXPECT_THAT(playback.steps(world, 2), testing::ElementsAre(0, 1));
    // 1 m and 10 degrees a step: what it strikes takes that blow, and a camera sees it pass.
    EXPECT_NEAR(body.velocity().x, 1 / Time::stepLength(), 1e-2f);
    EXPECT_NEAR(body.angularVelocity().z, 10 * degToRad / Time::stepLength(), 0.05f);

    playback.tyres.repair();
    world.runFrames();
    EXPECT_EQ(playback.target.localPosition().x, 0);
    // Moving back like a played frame would leave a speed of one metre a step in the other
    // direction.
    EXPECT_EQ(body.velocity(), Vec3(0)) << "put back, not swung back";
}

TEST(RecordedTyres, RecordTheirSourceEachStep) {
    support::World world;
    world.frameTime = Time::stepLength();
    Transform& source = Object::create("Source").transform();
    auto& recorder = support::spawn<recordRigidbody>([&](recordRigidbody& tyres) {
        tyres.tr = source;
        tyres.isRecord = true;
    });
    // Spawning may already have recorded something, so only the growth from here on is checked.
    const int stepsBefore = static_cast<int>(recorder.localPos.size());
    source.setLocalPosition({3, 0, 0});
    world.runFrames();
    ASSERT_GT(recorder.localPos.size(), static_cast<std::size_t>(stepsBefore));
    EXPECT_EQ(recorder.localPos.back(), Vec3(3, 0, 0));
    // A position and a rotation belong together by index, so the lists must grow together.
    EXPECT_EQ(recorder.localPos.size(), recorder.localRot.size());
}

} // namespace
