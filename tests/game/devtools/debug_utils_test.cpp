/*
 * Runs small developer tools inside a test world or on a test track and checks what they leave
 * behind. The first half covers the frame-rate counter and the two tools that work on the children
 * of an object. The second half holds keys on a track and compares the touch buttons' testMode
 * with the car's inputs. Results are read after frames have run, since the components do their
 * work in their frame updates.
 */
#include "game/devtools/debug_utils.hpp"

#include "engine/core/time.hpp"
#include "game/state/time_manager.hpp"
#include "game/vehicles/input/ui_controller.hpp"
#include "support/test_track.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;

std::vector<std::string> childNames(const Object& parent) {
    std::vector<std::string> names;
    for (const Transform* child : parent.transform().children())
        names.push_back(child->object().name);
    return names;
}

TEST(DeveloperTools, TheFrameRateHoldsStillWhileTimeStands) {
    support::World world;
    FPSCounter::Initialize();
    FPSCounter::Initialize();
    // A repeated Initialize has to leave a usable instance behind.
    ASSERT_TRUE(FPSCounter::instance);
    world.runFrames(5);
    const float measured = FPSCounter::instance->fps;
    EXPECT_GT(measured, 0);
    EXPECT_EQ(FPSCounter::instance->text(), fmt::format("FPS: {}", static_cast<long>(std::nearbyint(measured))));

    // Frames go on at scale 0 but no game time passes, so a rate worked out from elapsed time
    // would divide by zero. A NaN that got into accum would also stay there after time resumes.
    TimeManager::SetTimeScale(0);
    world.runFrames(10);
    EXPECT_EQ(FPSCounter::instance->fps, measured);
    EXPECT_FALSE(std::isnan(FPSCounter::instance->accum));
    TimeManager::SetTimeScale(1);
}

TEST(DeveloperTools, TheClearingToolRemovesEveryOtherChildAndTheRenamerNumbersThem) {
    support::World world;
    Object& parent = Object::create("Rack");
    for (const char* name : {"a", "b", "c", "d", "e"})
        Object::create(name).transform().setParent(&parent.transform());
    clearTool& tool = parent.add<clearTool>();
    world.runFrames();
    // Counting from 0, the children at 1 and 3 go, which are b and d. No frame runs before the
    // check, so they must leave the parent at once.
    tool.clear();
    EXPECT_THAT(childNames(parent), testing::ElementsAre("a", "c", "e"));

    parent.add<renameObjects>();
    world.runFrames();
    EXPECT_THAT(childNames(parent), testing::ElementsAre("item0", "item1", "item2"));
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(DeveloperTools, TheMobileMirrorPressesTheButtonsThatTheCarIsGiven) {
    support::TestTrack track;
    std::array<Ref<QVL_UIController>, 4> buttons;
    for (Ref<QVL_UIController>& button : buttons)
        button = Object::create("Touch button").add<QVL_UIController>();
    emulateMobile& mirror = support::spawn<emulateMobile>([&](emulateMobile& made) {
        made.gasButton = buttons[0];
        made.brakeButton = buttons[1];
        made.leftButton = buttons[2];
        made.rightButton = buttons[3];
        made.car = track.car;
    });
    EXPECT_FALSE(mirror.object().isActive()) << "it starts hidden";
    mirror.object().setActive(true);
    track.hold({Key::W, Key::D});
    track.run(0.5s);
    // The car's own inputs are asserted first, so that a track that fails to drive is not mistaken
    // for a mirror that fails to copy.
    ASSERT_GT(track.car->throttleInput, 0);
    ASSERT_GT(track.car->steerInput, 0);
    EXPECT_TRUE(buttons[0]->testMode);
    EXPECT_FALSE(buttons[1]->testMode);
    EXPECT_FALSE(buttons[2]->testMode);
    EXPECT_TRUE(buttons[3]->testMode);

    // This replaces the held keys instead of adding to them: W and D count as released, so gas and
    // right must drop while left rises.
    track.hold({Key::A});
    track.run(0.5s);
    EXPECT_FALSE(buttons[0]->testMode);
    EXPECT_TRUE(buttons[2]->testMode);
    EXPECT_FALSE(buttons[3]->testMode);
}

} // namespace
} // namespace game
