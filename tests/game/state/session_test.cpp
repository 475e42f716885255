/*
 * Exercises the session store, the pause hold and slow motion by issuing calls and reading back
 * what they left behind. Every test sets up its own support::World, and the order of calls matters
 * within it, since later expectations depend on earlier writes. The slow-motion tests share a
 * fixture and mostly advance a frame before they read the time scale.
 */
#include "engine/ui/controls/slider.hpp"
#include "game/state/force_time.hpp"
#include "game/state/session_data_manager.hpp"
#include "game/state/time_manager.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;

TEST(SessionStore, GivesTheDefaultForAWrongKeyOrType) {
    const support::World world;
    EXPECT_TRUE(SessionDataManager::GetBool("ShowCutscene", true));
    EXPECT_FALSE(support::wasLogged("[SessionDataManager]"));

    SessionDataManager::SetInt("", 1);
    EXPECT_EQ(SessionDataManager::GetInt("", 5), 5);
    EXPECT_TRUE(support::wasLogged("[SessionDataManager] The key cannot be empty"));

    SessionDataManager::SetString("Strength", "high");
    SessionDataManager::SetFloat("Strength", 1.5f);
    // The float has replaced the string under the same key. Asking for it as an int converts
    // nothing: the caller's 7 comes back and the failed cast is logged.
    EXPECT_EQ(SessionDataManager::GetFloat("Strength"), 1.5f);
    EXPECT_EQ(SessionDataManager::GetInt("Strength", 7), 7);
    EXPECT_TRUE(support::wasLogged("[SessionDataManager] Cannot cast 1.5 to typeint"));

    EXPECT_THAT(SessionDataManager::GetAllKeys(), testing::ElementsAre("Strength"));
    EXPECT_TRUE(SessionDataManager::RemoveData("Strength"));
    EXPECT_FALSE(SessionDataManager::RemoveData("Strength"));
}

TEST(TimeGate, IgnoresRequestsWhileThePauseIsHeld) {
    const support::World world;
    TimeManager::HoldPause();
    TimeManager::SetTimeScale(1);
    EXPECT_EQ(TimeManager::GetTimeScale(), 0);
    TimeManager::ReleasePause(0.5f);
    // The first release has already ended the hold, so this one changes nothing and 0.5 stays.
    TimeManager::ReleasePause(1);
    EXPECT_EQ(TimeManager::GetTimeScale(), 0.5f);
}

class SlowMotion : public testing::Test {
protected:
    SlowMotion() {
        time.currentrSlider = Object::create().add<Slider>();
        time.currentrSlider->setValue(0.5f);
        time.onoffText = {Object::create("Stopped"), Object::create("Running")};
        time.onTime();
    }

    float scaleNextFrame() {
        world.runFrames();
        return TimeManager::GetTimeScale();
    }

    // Declared before time, so the world exists when the component is spawned into it.
    support::World world;
    forceTime& time = support::spawn<forceTime>();
};

TEST_F(SlowMotion, FollowsTheSliderButLeavesAMenusPauseAlone) {
    EXPECT_FLOAT_EQ(scaleNextFrame(), 0.105f);
    TimeManager::SetTimeScale(0);
    EXPECT_EQ(scaleNextFrame(), 0);

    TimeManager::SetTimeScale(1);
    TimeManager::GlobalTimeScale = 0.5f;
    time.currentrSlider->setValue(1);
    // At slider 1 the global scale of 0.5 gives 0.1. The second onTime then switches slow motion
    // off, which leaves the global 0.5.
    EXPECT_FLOAT_EQ(scaleNextFrame(), 0.1f);
    time.onTime();
    EXPECT_EQ(scaleNextFrame(), 0.5f);
}

TEST_F(SlowMotion, ComesBackAfterStoppedTime) {
    world.runFrames();
    time.stopTime();
    EXPECT_EQ(scaleNextFrame(), 0);
    EXPECT_TRUE(Object::findByName("Stopped") && !Object::findByName("Running"));
    time.stopTime();
    // Read without running a frame: the second stopTime itself brings back the scale that was in
    // force before the stop.
    EXPECT_FLOAT_EQ(TimeManager::GetTimeScale(), 0.105f);
    EXPECT_TRUE(Object::findByName("Running") && !Object::findByName("Stopped"));
}

} // namespace
} // namespace game
