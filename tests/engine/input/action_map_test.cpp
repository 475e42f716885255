/*
 * Feeds made-up gamepad input to an action map and checks which callbacks fire, in what order and
 * with what values. The fixture binds its actions and attaches handlers that append a line of text
 * to a shared log. A test sets gamepad state, runs frames through callsOfFrames, which also
 * empties the log, and compares the lines. Each expectation therefore covers just what happened
 * since the one before it.
 */
#include "engine/input/action_map.hpp"

#include "support/player_input.hpp"

#include <fmt/format.h>

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Actions : public testing::Test {
protected:
    Actions() {
        record(map.add("Move", "<Gamepad>/leftStick"));
        record(map.add("Gas", "<Gamepad>/rightTrigger"));
        record(map.add("Reset", "<Gamepad>/dpad/left"));
        map.enable();
    }

    void record(InputAction& action) {
        action.started.add([this](const InputAction& a) { calls.push_back(a.name() + " started"); });
        action.performed.add([this](const InputAction& a) {
            calls.push_back(fmt::format("{} {:.2f} {:.2f}", a.name(), a.vector().x, a.vector().y));
        });
        action.canceled.add([this](const InputAction& a) { calls.push_back(a.name() + " canceled"); });
    }

    std::vector<std::string> callsOfFrames(int frames = 2) {
        world.runFrames(frames);
        return std::exchange(calls, {});
    }

    support::World world;
    ActionMap map{"Gameplay"};
    std::vector<std::string> calls;
};

TEST_F(Actions, ArePerformedOnEachChangeOutsideTheDeadZone) {
    // This push is about 0.11 long, which still lies in the dead zone, so nothing is called.
    GamepadFeed::stick(GamepadControl::LeftStick, {0.08f, 0.08f});
    EXPECT_THAT(callsOfFrames(), IsEmpty());
    // The value is rescaled beyond the dead zone: a push of 0.525 is reported as 0.50.
    GamepadFeed::stick(GamepadControl::LeftStick, {0, 0.525f});
    EXPECT_THAT(callsOfFrames(), ElementsAre("Move started", "Move 0.00 0.50"));
    // The corner (-1, 1) has a length of 1.41 and is brought back to 1, hence 0.71 on both axes.
    // The action is already under way, so no second start is reported.
    GamepadFeed::stick(GamepadControl::LeftStick, {-1, 1});
    EXPECT_THAT(callsOfFrames(), ElementsAre("Move -0.71 0.71"));
    GamepadFeed::stick(GamepadControl::LeftStick, {0.1f, 0});
    EXPECT_THAT(callsOfFrames(), ElementsAre("Move canceled"));

    GamepadFeed::press(GamepadControl::DPadLeft, 1);
    GamepadFeed::press(GamepadControl::DPadLeft, 0);
    EXPECT_THAT(callsOfFrames(), ElementsAre("Reset started", "Reset 1.00 0.00", "Reset canceled"));
}

TEST_F(Actions, FollowTheGamepadPushedFurthestAsGamepadsComeAndGo) {
    // The last argument picks the gamepad. When the stronger one leaves, the action falls back to
    // 0.30 without a new start, since it never came to rest.
    GamepadFeed::press(GamepadControl::RightTrigger, 0.3f, 0);
    GamepadFeed::press(GamepadControl::RightTrigger, 0.8f, 1);
    EXPECT_THAT(callsOfFrames(), ElementsAre("Gas started", "Gas 0.80 0.00"));
    GamepadFeed::disconnect(1);
    EXPECT_THAT(callsOfFrames(), ElementsAre("Gas 0.30 0.00"));
    GamepadFeed::disconnect(0);
    EXPECT_THAT(callsOfFrames(), ElementsAre("Gas canceled"));
}

TEST_F(Actions, DisablingCancelsAndEnablingPicksUpWhatIsHeld) {
    // With this check off, a control that is already held when the map is enabled does not start
    // its action. Gas keeps the default and starts again.
    map.find("Reset")->initialStateCheck = false;
    // This handler runs after the recording one, so the line of Reset is logged before the
    // cancellations that disabling causes.
    map.find("Reset")->performed.add([this](const InputAction&) { map.disable(); });
    GamepadFeed::press(GamepadControl::RightTrigger, 1);
    GamepadFeed::press(GamepadControl::DPadLeft, 1);
    EXPECT_THAT(callsOfFrames(), ElementsAre("Gas started", "Gas 1.00 0.00", "Reset started", "Reset 1.00 0.00",
                                             "Gas canceled", "Reset canceled"));
    map.enable();
    EXPECT_THAT(callsOfFrames(), ElementsAre("Gas started", "Gas 1.00 0.00"));
}

TEST_F(Actions, ADestroyedMapAndAThrowingHandlerHarmNoOther) {
    auto shortLived = std::make_unique<ActionMap>("Other");
    record(shortLived->add("Ghost", "<Gamepad>/dpad/left"));
    shortLived->enable();
    shortLived.reset();
    // The recording handler was added first, so "Gas started" is logged before the throw. The
    // performed call of Gas is then missing, while Reset runs in full.
    map.find("Gas")->started.add([](const InputAction&) { throw std::runtime_error("stalled"); });
    support::expectError("stalled");

    GamepadFeed::press(GamepadControl::RightTrigger, 1);
    GamepadFeed::press(GamepadControl::DPadLeft, 1);
    EXPECT_THAT(callsOfFrames(), ElementsAre("Gas started", "Reset started", "Reset 1.00 0.00"));
    EXPECT_THROW(map.add("Typo", "<Gamepad>/dpad/lfet"), std::invalid_argument);
}

} // namespace
} // namespace engine
