/*
 * Feeds touches, clicks and a gamepad to small controls of the display and checks the values they
 * settle on. The fixture offers a bare world with one canvas, on which each test builds the
 * control it needs. A touch fed by trace stays down between calls until release, so one grip can
 * span several checks.
 */
#include "content/screens/widgets.hpp"
#include "engine/input/gamepad.hpp"
#include "engine/platform/device.hpp"
#include "game/hud/rotate_ui.hpp"
#include "game/hud/rumble_manager.hpp"
#include "game/hud/slider_controller.hpp"
#include "game/hud/views/text_link.hpp"
#include "support/interface.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;
using content::Box;

class Handles : public testing::Test {
protected:
    /// A knob 100 pixels above the middle of the screen, about which it works.
    rotateUI& addKnob(const std::function<void(rotateUI&)>& setUp) {
        rotateUI* knob = nullptr;
        // The settings are applied while the knob is being assembled, before the frames in which
        // it starts up.
        assemble([&] {
            const Box handle = area.box("Knob").at(Anchor::Center, {0, 100}).size(40, 40);
            handle.add<SpriteImage>();
            knob = &handle.add<rotateUI>();
            knob->center = area.box("Centre");
            knob->originalPosition = {0, 100};
            setUp(*knob);
        });
        world.runFrames(2);
        return *knob;
    }
    /// Takes the knob through points given from the middle, and keeps hold of it.
    void trace(const std::vector<Vec2>& offsets) {
        for (const Vec2 offset : offsets) {
            InputFeed::touch(0, screenPoint(*area) + offset);
            world.runFrames();
        }
    }

    // Declared before the area, because members are initialised in this order and the canvas needs
    // a running world.
    World world;
    Box area = content::inside(Canvas::create("Canvas").object());
};

TEST_F(Handles, ADialAddsUpItsTurnsWithinItsLimitsAndSpringsBack) {
    rotateUI& dial = addKnob([](rotateUI& knob) { knob.limited = true; });
    trace({{0, 100}, {100, 0}, {100, 100}});
    EXPECT_NEAR(dial.GetSteeringWheelInput(), 45, 0.01f); // Clockwise was refused; back is anticlockwise.
    // Only 3 pixels from the centre, where the direction means little: read as a turn it would
    // take 45 degrees back, but the dial ignores it.
    trace({{3, 0}});
    EXPECT_NEAR(dial.input, 45, 0.01f);
    release();
    EXPECT_EQ(Vec2(dial.transform().localPosition()), Vec2(0, 100));

    click("Knob");
    EXPECT_FALSE(dial.isSteeringWheelPressed());
}

TEST_F(Handles, ASizeHandleShrinksHalfAsFastAsItGrowsAndKeepsTheSize) {
    rotateUI& handle = addKnob([](rotateUI& knob) { knob.sizer = true; });
    handle.recalculateValues(0.1f, 1, 1); // Size 3, within 0.5..5; doubling the distance adds 2.
    // Half the distance would take off 1 at the growing rate; at half that rate it takes off 0.5,
    // so 3 becomes 2.5.
    trace({{0, 100}, {0, 50}});
    EXPECT_NEAR(handle.size, 2.5f, 1e-4f);
    // Three times the distance asks for 3 + 4 = 7 and is held at 5. The next point, at 1.5 times,
    // gives 3 + 1 = 4, so sizes are reckoned from the start of the grip and not from the last
    // value.
    trace({{0, 300}});
    EXPECT_EQ(handle.size, 5);
    trace({{0, 150}});
    release();
    world.runFrames(2);
    EXPECT_NEAR(handle.size, 4, 1e-4f);
}

TEST_F(Handles, ASpringBackSliderLetsGoWhenTheGameLosesTheFocus) {
    const auto slider = area.slider(0, -1, 1).at(Anchor::Center);
    slider.add<sliderController>().slider = slider;
    world.runFrames();
    trace({{0, 0}, {400, 0}});
    EXPECT_EQ(slider->value(), 1);
    // The touch is still down and no frame follows, so the slider has to return to 0 within this
    // call.
    world.runtime().setFocus(false);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(Handles, OnlyALinkWithAnAddressOpensAnything) {
    std::vector<std::string> opened;
    Device::urlOpened().add(&*area, [&](const std::string& url) { opened.push_back(url); });
    const auto text = area.label("<link=\"known\">known</link> plain <link=\"other\">other</link>").at(Anchor::Center);
    text->takesPointers = true;
    auto& links = text.add<TMProLink>();
    links.text = text;
    links._urlIdContainers = {{"https://example.org/", "known"}};
    world.runFrames();
    // The three clicks land on the known link, the plain text and the link whose id has no
    // address.
    for (const float share : {0.15f, 0.5f, 0.85f})
        clickAt(screenPoint(text.rect(), {share, 0.5f}));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
}

TEST_F(Handles, TheFirstRumbleToEndEndsThemAll) {
    GamepadFeed::connect();
    world.runFrames();
    auto& rumble = spawn<rumbleManager>();
    rumble.pulse(0, 0.5f, 0.2f);
    rumble.pulse(0, 0.8f, 1);
    world.run(0.1s);
    EXPECT_EQ(rumble.hiSound, 0.8f);
    // 0.25 s have now passed: the 0.2 s pulse is over, and its end also silences the stronger one
    // that had 0.75 s left.
    world.run(0.15s);
    EXPECT_EQ(rumble.hiSound, 0);
}

} // namespace
} // namespace game
