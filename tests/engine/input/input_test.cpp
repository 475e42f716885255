/*
 * Checks how raw key, mouse, touch and gamepad events turn into the state that a game reads once a
 * frame. Tests queue events through the feeds, run frames and then query Input. Events that arrive
 * between two frames are spread over the following frames where merging them would hide a press or
 * a release, so the number of frames run before a query matters. The watch helper condenses the
 * state of one button over several frames into a string.
 */
#include "engine/input/input.hpp"

#include "support/player_input.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

std::vector<Touch> listOf(std::span<const Touch> touches) {
    return {touches.begin(), touches.end()};
}

class Inputs : public testing::Test {
protected:
    /// One letter a frame: Pressed, Held, Released, or a dot.
    std::string watch(auto keyOrButton, int frames) {
        std::string story;
        for (int i = 0; i < frames; ++i) {
            world.runFrames();
            // The order of the questions decides the letter: a key that went down in this frame is
            // also held, so the press must be asked for before the hold.
            story += Input::wasPressed(keyOrButton)    ? 'P'
                     : Input::wasReleased(keyOrButton) ? 'R'
                     : Input::isHeld(keyOrButton)      ? 'H'
                                                       : '.';
        }
        return story;
    }

    support::World world;
};

TEST_F(Inputs, PressesBetweenTwoFramesAreNeverLost) {
    // Down, up and down again take a frame each, giving P, R and P. The key stays down after that,
    // so the fourth frame shows H.
    for (const bool down : {true, false, true})
        InputFeed::key(Key::Space, down);
    EXPECT_EQ(watch(Key::Space, 4), "PRPH");

    // A second down without an up between them is a repeat: the story says held, yet
    // wasPressedOrRepeated answers true.
    InputFeed::key(Key::Space, true);
    EXPECT_EQ(watch(Key::Space, 1), "H");
    EXPECT_TRUE(Input::wasPressedOrRepeated(Key::Space));

    // Four changes fill four frames, and the fifth shows the button at rest.
    for (const bool down : {true, false, true, false})
        InputFeed::mouseButton(MouseButton::Left, down);
    EXPECT_EQ(watch(MouseButton::Left, 5), "PRPR.");
}

TEST_F(Inputs, KeysHaveNames) {
    EXPECT_EQ(nameOf(Key::LeftShift), "LeftShift");
    EXPECT_EQ(parseEnum<Key>("F12"), Key::F12);
}

TEST_F(Inputs, AFlickIsSeenWhereItFellAndWhereItLeft) {
    // The whole flick happens before any frame runs. The first frame shows where the finger fell,
    // the second where it left, with the full way from (10, 10) to (30, 15) as its delta. The stop
    // at (20, 10) gets no frame of its own.
    InputFeed::touch(4, {10, 10});
    InputFeed::touch(4, {20, 10});
    InputFeed::touch(4, {30, 15});
    InputFeed::liftTouch(4);
    world.runFrames();
    EXPECT_THAT(listOf(Input::touches()), ElementsAre(FieldsAre(4, Vec2(10, 10), Vec2(0, 0), TouchPhase::Began)));
    world.runFrames();
    EXPECT_THAT(listOf(Input::touches()), ElementsAre(FieldsAre(4, Vec2(30, 15), Vec2(20, 5), TouchPhase::Ended)));
    world.runFrames();
    EXPECT_THAT(Input::touches(), IsEmpty());
}

TEST_F(Inputs, OnlyTheFirstFingerStandsInForTheMouse) {
    // Finger 0 presses the left button. Falling is no movement, so the mouse axis stays at 0, and
    // the emulated mouse adds no third pointer.
    InputFeed::touch(0, {100, 100});
    InputFeed::touch(1, {500, 500});
    EXPECT_EQ(watch(MouseButton::Left, 1), "P");
    EXPECT_EQ(Input::pointers().size(), 2u);
    EXPECT_EQ(Input::axis("Mouse X"), 0);

    // Finger 0 moves 30 to the right, which the axis reports as 3, a tenth. The 400 of finger 1
    // leave no trace in it.
    InputFeed::touch(0, {130, 100});
    InputFeed::touch(1, {900, 500});
    world.runFrames();
    EXPECT_EQ(Input::mousePosition(), Vec2(130, 100));
    EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 3);

    // The second finger does not take over the button when the first one lifts, although it is
    // still down and listed as stationary.
    InputFeed::liftTouch(0);
    EXPECT_EQ(watch(MouseButton::Left, 2), "R.");
    EXPECT_THAT(listOf(Input::touches()), ElementsAre(FieldsAre(1, Vec2(900, 500), Vec2(), TouchPhase::Stationary)));
}

TEST_F(Inputs, TheMouseIsAPointerButNoFingerAndLosingTheFocusCancelsAll) {
    InputFeed::mouseMove({5, 5});
    InputFeed::mouseButton(MouseButton::Left, true);
    InputFeed::touch(0, {50, 50});
    InputFeed::key(Key::W, true);
    // Everything is released before a frame has run. The presses must still be seen first, so the
    // cancellation shows in the second frame, which watch runs.
    InputFeed::releaseAll();
    world.runFrames();
    EXPECT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(watch(Key::W, 1), "R");
    EXPECT_TRUE(Input::wasReleased(MouseButton::Left));
    EXPECT_THAT(listOf(Input::pointers()),
                ElementsAre(FieldsAre(0, Vec2(50, 50), Vec2(), TouchPhase::Canceled),
                            FieldsAre(Touch::mouseId, Vec2(5, 5), Vec2(), TouchPhase::Canceled)));
}

TEST_F(Inputs, KeyAxesRampAndTurnRoundFromTheMiddle) {
    // An axis moves by 3 a second, so two frames of 0.1 s reach 0.6. Two keys for the same
    // direction still give a raw value of 1, not 2.
    world.frameTime = 0.1f;
    InputFeed::key(Key::D, true);
    InputFeed::key(Key::RightArrow, true);
    InputFeed::key(Key::S, true);
    world.runFrames(2);
    EXPECT_EQ(Input::axisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::axis("Horizontal"), 0.6f, 1e-5f);
    EXPECT_NEAR(Input::axis("Vertical"), -0.6f, 1e-5f);

    // Turning round starts from the middle: horizontal drops from 0.6 to 0 and moves on by 0.3 to
    // -0.3 within one frame. Vertical has no key left and merely falls back from -0.6 to -0.3.
    InputFeed::releaseAll();
    InputFeed::key(Key::A, true);
    world.runFrames();
    EXPECT_NEAR(Input::axis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_NEAR(Input::axis("Vertical"), -0.3f, 1e-5f);
    // Three more steps of 0.3 would lead to -1.2 and 0.6, so the ends at exactly -1 and 0 show
    // that neither axis runs past its target.
    world.runFrames(3);
    EXPECT_EQ(Input::axis("Horizontal"), -1);
    EXPECT_EQ(Input::axis("Vertical"), 0);
    EXPECT_THROW(Input::axis("Sideways"), std::invalid_argument);
}

TEST_F(Inputs, NamedButtonsFollowKeysAndGamepads) {
    InputFeed::key(Key::Escape, true);
    world.runFrames();
    EXPECT_TRUE(Input::wasButtonPressed("Cancel"));
    // The helper takes the world because it runs frames itself. On return South has just been
    // released, and Escape, down all the while, counts as held but no longer as pressed.
    support::press(world, GamepadControl::South);
    EXPECT_TRUE(Input::wasButtonReleased("Pad South"));
    EXPECT_TRUE(Input::isButtonHeld("Cancel"));
    EXPECT_FALSE(Input::wasButtonPressed("Cancel"));

    // Each way of the pad's cross is a button of its own, and both ways together are an axis.
    GamepadFeed::press(GamepadControl::DPadRight, 1);
    world.runFrames();
    EXPECT_TRUE(Input::wasButtonPressed("Pad DPad Right"));
    EXPECT_FALSE(Input::isButtonHeld("Pad DPad Left"));
    EXPECT_EQ(Input::axis("Pad DPad X"), 1);
}

} // namespace
} // namespace engine
