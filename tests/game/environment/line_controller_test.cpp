/*
 * Lets a line's colour animation run for a while and then reads the gradient stops that it has
 * rewritten.
 */
#include "engine/render/effects/line_renderer.hpp"
#include "game/environment/line_controller.hpp"
#include "support/world.hpp"

namespace {

using namespace engine;
using game::LineController;

// The returned reference points into the live gradient, so frames run after the call change what
// it shows. It needs a world to exist already and must not outlive it.
const LineController::Keys& animate(LineController::AnimationType type) {
    const auto& controller = support::spawn<LineController>([&](LineController& created) {
        created.myAnimationType = type;
        created.object().add<LineRenderer>().gradient = {{{0, Color::red}, {0.5f, Color::blue}, {1, Color::red}}};
    });
    return controller.object().require<LineRenderer>().gradient.stops;
}

TEST(LineColours, SlideAlongTheLineAndWrapRoundWithoutGainingKeys) {
    support::World world;
    const LineController::Keys& keys = animate(LineController::AnimationType::Shift);
    world.runFrames(600);

    ASSERT_EQ(keys.size(), 4);
    EXPECT_EQ(keys[1].color, Color::blue);
    // Blue went from 0.5 to 0.1, a shift of 0.6 round the line. Red then sits at 0.6, or -0.4 seen
    // from the start, so the start is 0.4 / 0.5 = 0.8 of the way to blue.
    EXPECT_NEAR(keys[1].time, 0.1f, 0.003f);
    EXPECT_NEAR(keys.front().color.b, 0.8f, 0.01f);
    EXPECT_EQ(keys.front().color, keys.back().color);
}

TEST(LineColours, MorphAsOneColourFromEndToEnd) {
    support::World world;
    const LineController::Keys& keys = animate(LineController::AnimationType::SingleColorMorph);
    world.run(3s);

    ASSERT_EQ(keys.size(), 2);
    EXPECT_NE(keys.front().color, Color::red);
    EXPECT_EQ(keys.front().color, keys.back().color);
}

} // namespace
