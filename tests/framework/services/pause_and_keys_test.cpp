/*
 * Drives the pause, key and orientation services through a simulated world and checks what their
 * subscribers hear. The pausing cases share a fixture that wakes the pause manager by hand and
 * records the announced changes in order. The key and orientation cases build their own world,
 * subscribe, feed in keys or a new screen size, and run a few frames before looking at the result.
 */
#include "engine/audio/audio.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/screen.hpp"
#include "framework/ads/ads_interop.hpp"
#include "framework/services/key_listener.hpp"
#include "framework/services/orientation_monitor.hpp"
#include "framework/services/pause_manager.hpp"
#include "support/world.hpp"

namespace qtx {
namespace {

using namespace engine;
using testing::ElementsAre;

class Pausing : public testing::Test {
protected:
    Pausing() {
        PauseManager::StaticAwake();
        PauseManager::OnPause.add([this](bool paused) { changes.push_back(paused); });
    }
    void leaveAndReturn() {
        world.runtime().setPaused(true);
        world.runtime().setPaused(false);
    }

    support::World world;
    std::vector<bool> changes;
};

TEST_F(Pausing, APauseByHandOutlastsATripToTheBackground) {
    PauseManager::SetPause(true);
    // Pausing twice announces one change, and the trip to the background adds none while the pause
    // by hand holds.
    PauseManager::SetPause(true);
    leaveAndReturn();
    EXPECT_EQ(Time::scale(), 0);
    EXPECT_TRUE(Audio::isListenerPaused());

    PauseManager::TogglePause();
    EXPECT_EQ(Time::scale(), 1);
    leaveAndReturn();
    // The first pair comes from SetPause and TogglePause, the second from leaving and returning
    // while nothing was paused.
    EXPECT_THAT(changes, ElementsAre(true, false, true, false));
}

TEST_F(Pausing, AFullscreenAdDoesNotPause) {
    AdsInterop::setFullscreenAdVisible(true);
    leaveAndReturn();
    EXPECT_THAT(changes, ElementsAre());
}

TEST_F(Pausing, ARaisedTimeScaleIsPutBackOnlyWhilePaused) {
    PauseManager::SetPause(true);
    Time::setScale(1);
    // The manager needs frames to notice a scale set behind its back; after the release, the same
    // frames leave the scale alone.
    world.runFrames(3);
    EXPECT_EQ(Time::scale(), 0);
    PauseManager::SetPause(false);
    world.runFrames(5);
    EXPECT_EQ(Time::scale(), 1);
}

TEST(KeyListeners, ReportWatchedKeysWhileSomebodyListens) {
    support::World world;
    const auto tap = [&](std::initializer_list<Key> keys) {
        // Both keys go down before either comes up, so they are pressed within the same frame.
        for (const bool down : {true, false})
            for (const Key key : keys)
                InputFeed::key(key, down);
        world.runFrames(3);
    };
    std::vector<Key> heard;
    const Delegate<Key> hear = [&](Key key) { heard.push_back(key); };
    KeyListener::AddKey(Key::Escape, hear);
    KeyListener::AddKey(Key::Space, hear);
    tap({Key::Space, Key::Tab, Key::Escape});
    // Keys are reported in the order they were added, not the order fed: Space went down first,
    // yet Escape is heard first.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre(Key::Escape, Key::Space));

    const Delegate<Key> dropSpace = [](Key) { KeyListener::RemoveKey(Key::Space); };
    // Escape is reported first, and its report removes Space, which is then skipped in the same
    // round.
    KeyListener::OnKeyPressed.add(dropSpace);
    tap({Key::Space, Key::Escape});
    EXPECT_THAT(heard, ElementsAre(Key::Escape));

    // One removal is enough although `hear` was passed with two keys.
    KeyListener::OnKeyPressed.remove(hear);
    KeyListener::OnKeyPressed.remove(dropSpace);
    EXPECT_FALSE(KeyListener::Instance()->isEnabled());
}

TEST(OrientationMonitors, ReportATurnOnlyIfTheScreenMayTurn) {
    support::World world;
    int turns = 0;
    const Delegate<> count = [&] { ++turns; };
    OrientationMonitor::OnOrientationChanged.add(count);
    EXPECT_FALSE(OrientationMonitor::Instance());

    Screen::settings().rotatesToPortrait = true;
    // Subscribing before turning was allowed created no monitor, so the subscriber is added again;
    // the two adds still count one turn.
    OrientationMonitor::OnOrientationChanged.add(count);
    Screen::setSize({720, 1280});
    world.runFrames(3);
    EXPECT_EQ(turns, 1);
    EXPECT_FALSE(OrientationMonitor::IsLandscape());
}

} // namespace
} // namespace qtx
