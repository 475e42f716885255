/*
 * Feeds touches and mouse input into a canvas and checks which objects hear about them and in what
 * order. Listeners attached to objects append lines such as "Pad down" to a shared record, and a
 * test reads and empties that record after a gesture. Positions count from the lower left corner,
 * except in the immediate mode widgets, which count from the top. The pad made by the fixture
 * covers (100, 100) to (300, 300) and is the usual target.
 */
#include "engine/core/time.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/immediate_gui.hpp"
#include "engine/ui/pointers.hpp"
#include "support/canvas_fixture.hpp"

namespace engine {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

class PointerEvents : public CanvasFixture {
protected:
    /// Writes down what the object is told, without the hovering.
    EventTrigger& listenTo(Object& object) {
        EventTrigger& trigger = object.add<EventTrigger>();
        const auto note = [&](Event<const PointerEvent&>& event, const char* what) {
            // The line is put together when the listener is added and kept by value, so writing it
            // down needs nothing from the object, which a handler may have destroyed.
            event.add([this, line = object.name + " " + what](const PointerEvent&) { heard_.push_back(line); });
        };
        note(trigger.pointerDown, "down");
        note(trigger.pointerUp, "up");
        note(trigger.pointerClick, "click");
        note(trigger.beginDrag, "begin");
        note(trigger.endDrag, "end");
        return trigger;
    }
    // Empties the record as it is read, so each expectation covers just what happened since the
    // previous one.
    std::vector<std::string> heard() { return std::exchange(heard_, {}); }

    Object& pad = addImage("Pad", {100, 100}, {200, 200}).object();

private:
    std::vector<std::string> heard_;
};

TEST_F(PointerEvents, APressBubblesUpAndItsDragStaysWithThePressedObject) {
    listenTo(pad);
    // Lies on the pad's lower left corner and has no listener, so presses at (120, 120) land on it
    // and must travel up to the pad.
    addImage("Decoration", {}, {50, 50}, &pad);
    listenTo(addImage("Other", {400, 100}, {200, 200}).object());

    // Six pixels stay under the drag threshold, so the press still ends as a click.
    drag({120, 120}, {126, 120});
    EXPECT_THAT(heard(), ElementsAre("Pad down", "Pad up", "Pad click"));
    // The finger lifts over the other object, yet that one hears nothing: the pad gets both the
    // drag and its end, and no click.
    drag({120, 120}, {500, 200});
    EXPECT_THAT(heard(), ElementsAre("Pad down", "Pad begin", "Pad up", "Pad end"));
    Pointers::setDragThreshold(1000);
    // About 388 pixels are now too few to start a drag, but the release is no longer over the pad,
    // so there is no click either.
    drag({120, 120}, {500, 200});
    EXPECT_THAT(heard(), ElementsAre("Pad down", "Pad up"));
}

TEST_F(PointerEvents, ATouchWorksTheNearestSwitchedOnControlAboveWhatItLandsOn) {
    Button& button = pad.add<Button>();
    Object& decoration = addImage("Decoration", {}, {50, 50}, &pad).object();
    world.runFrames(1);
    EXPECT_EQ(Pointers::controlAt({120, 120}), &pad);
    EXPECT_EQ(Pointers::controlOf(&decoration), &pad);
    EXPECT_EQ(Pointers::controlAt({900, 600}), nullptr);
    // Switching off the button is enough; its image remains and still lies under the point.
    button.setEnabled(false);
    EXPECT_EQ(Pointers::controlAt({120, 120}), nullptr) << "a switched-off button answers nothing";
}

TEST_F(PointerEvents, FingersAreIndependentAndACancelledOneNeverClicks) {
    listenTo(pad);
    listenTo(addImage("Pedal", {400, 100}, {200, 200}).object());
    hold("Pad", 3);
    hold("Pedal", 4);
    // Lands on empty screen, to contrast with finger 4, which is still down on the pedal.
    InputFeed::touch(5, {900, 600});
    release(3);
    EXPECT_THAT(heard(), ElementsAre("Pad down", "Pedal down", "Pad up", "Pad click"));
    EXPECT_TRUE(Pointers::isOverInterface(4));
    EXPECT_FALSE(Pointers::isOverInterface(5));

    // Ends the touches still down without a click: the pedal hears "up" and nothing more.
    InputFeed::releaseAll();
    world.runFrames(2);
    EXPECT_THAT(heard(), ElementsAre("Pedal up"));
    EXPECT_FALSE(Pointers::isOverInterface());

    hold("Pad");
    // Switching pointers off in the middle of a press still lets the pad hear its "up", so nothing
    // is left looking pressed.
    Pointers::setEnabled(false);
    release();
    EXPECT_THAT(heard(), ElementsAre("Pad down", "Pad up"));
}

TEST_F(PointerEvents, TheSelectedObjectStaysThroughPressesUntilSetAgainOrDestroyed) {
    Object& other = addImage("Other", {400, 100}, {200, 200}).object();
    EXPECT_EQ(Pointers::selected(), nullptr);
    Pointers::setSelected(&pad);
    clickAt({500, 200});
    clickAt({900, 600});
    EXPECT_EQ(Pointers::selected(), &pad);
    Pointers::setSelected(&other);
    EXPECT_EQ(Pointers::selected(), &other);
    Pointers::setSelected(nullptr);
    EXPECT_EQ(Pointers::selected(), nullptr);

    Pointers::setSelected(&pad);
    // The selection must not outlive its object; after a frame it reads as null.
    pad.destroy();
    world.runFrames(1);
    EXPECT_EQ(Pointers::selected(), nullptr);
}

TEST_F(PointerEvents, TheTopGraphicIsFoundByOrderMaskGroupAndScale) {
    // Asks for the object twice because the first answer may be null, and gives an empty name in
    // that case.
    const auto top = [] { return Pointers::objectAt({150, 150}) ? Pointers::objectAt({150, 150})->name : ""; };
    Object& window = addImage("Window", {160, 160}, {50, 50}).object();
    // Placed relative to the window, so it covers (60, 60) to (260, 260). It contains the tested
    // point (150, 150) while the window itself, starting at 160, does not.
    Object& cover = addImage("Cover", {-100, -100}, {200, 200}, &window).object();
    EXPECT_EQ(top(), "Cover");

    // Takes the answer first and then removes the component at once, so the next check starts
    // without it.
    const auto whileApplied = [&](Component& component) {
        const std::string name = top();
        component.destroyNow();
        return name;
    };
    // The mask cuts the cover down to the window, which leaves the pad on top at the tested point.
    EXPECT_EQ(whileApplied(window.add<Mask>()), "Pad");
    CanvasGroup& group = window.add<CanvasGroup>();
    group.blocksPointers = false;
    EXPECT_EQ(top(), "Pad");
    group.setEnabled(false);
    EXPECT_EQ(top(), "Cover");
    Canvas& lifted = pad.add<Canvas>();
    // A higher sort order lifts the pad above the cover, although the cover was added later.
    lifted.setSortOrder(1);
    EXPECT_EQ(whileApplied(lifted), "Pad");
    // Scaled to nothing, the cover has no area left to hit.
    cover.transform().setLocalScale(Vec3(0));
    EXPECT_EQ(top(), "Pad");
    canvas.setEnabled(false);
    EXPECT_EQ(top(), "");
}

TEST_F(PointerEvents, TheMouseHoversAndClicksAndOnlyAFingerIsForgivenANearMiss) {
    Screen::setDisplay({1280, 720}, 254);
    Button& button = pad.add<Button>();
    int clicks = 0;
    button.clicked.add([&] { ++clicks; });
    const auto clickMouse = [&](Vec2 at) {
        // Press and release are both fed before a frame runs, so a click this short must still
        // count.
        InputFeed::mouseMove(at);
        InputFeed::mouseButton(MouseButton::Left, true);
        InputFeed::mouseButton(MouseButton::Left, false);
        world.run(0.3s);
    };

    clickMouse({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pad.get<Graphic>()->tint(), button.tints.hovered);
    clickMouse({200, 90});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pad.get<Graphic>()->tint(), button.tints.normal);
    // The pad's lower edge is at y = 100, so these touches miss it by 10 and 20 pixels. Only one
    // of them is forgiven, while the mouse got nothing at 10.
    clickAt({200, 90});
    clickAt({200, 80});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, AHandlerMayDestroyItsObjectOrThrow) {
    // Added after the recording listener. Once the pad is gone, the rest of the drag reaches
    // nobody.
    listenTo(pad).pointerDown.add([&](const PointerEvent&) { pad.destroyNow(); });
    drag({150, 150}, {250, 150});
    EXPECT_THAT(heard(), ElementsAre("Pad down"));

    expectError("Broken");
    // The exception is reported as an error and goes no further: the release and the click still
    // arrive.
    listenTo(addImage("Next", {}, {50, 50}).object()).pointerDown.add([](const PointerEvent&) {
        throw std::runtime_error("Broken");
    });
    click("Next");
    EXPECT_THAT(heard(), ElementsAre("Next down", "Next up", "Next click"));
}

TEST_F(PointerEvents, ACanvasInTheWorldIsTouchedThroughItsCamera) {
    Canvas& sign = Object::create("Sign").add<Canvas>(Canvas::Space::World);
    sign.camera = Object::create("Eye").add<Camera>();
    sign.transform().setPosition({1, 0, 5});
    // Brings the plate's 100 units down to one metre.
    sign.transform().setLocalScale(Vec3(0.01f));
    listenTo(addImage("Plate", {}, {100, 100}, &sign.object()).object());

    // At 60 degrees and 5 m, a metre is 124.7 pixels.
    clickAt({640 + 50, 360});
    EXPECT_THAT(heard(), IsEmpty());
    clickAt({640 + 125, 360});
    EXPECT_THAT(heard(), ElementsAre("Plate down", "Plate up", "Plate click"));
    // The opposite point, on the same line through the camera but behind it. A ray followed
    // backwards would hit the sign, so this checks that nothing behind the camera is touched.
    sign.transform().setPosition({-1, 0, -5});
    clickAt({640 + 125, 360});
    EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(PointerEvents, ImmediateModeWidgetsAnswerTouchesCountedFromTheTop) {
    int clicks = 0;
    float value = 0;
    Vec2 offset{0, 300};
    Gui::pass().add([&] {
        // The label changes from frame to frame, so a press must be matched to its button by
        // something other than the text.
        clicks += Gui::button(Rect::fromSize({10, 10}, {100, 40}), std::to_string(Time::frameCount()));
        value = Gui::slider(Rect::fromSize({200, 10}, {400, 40}), value, 0, 6);
        offset = Gui::beginScrollView(Rect::fromSize({700, 0}, {200, 100}), offset, {180, 1000});
        // Counts ten, so the total of 11 tells one hit on each button apart from several on the
        // first.
        clicks += 10 * Gui::invisibleButton(Rect::fromSize({0, 300}, {100, 50}));
        Gui::endScrollView();
    });
    world.runFrames(3);

    // This is 690 from the top and hits nothing. The next click is 30 from the top, on the button.
    // The third is at (50, 30) inside the scroll view, which the offset of 300 turns into (50,
    // 330), on the invisible button.
    clickAt({50, 30});
    clickAt({50, 690});
    clickAt({750, 690});
    EXPECT_EQ(clicks, 11);
    EXPECT_EQ(offset.y, 300);
    // The slider runs from x = 200 to 600, so 400 is its middle and gives 3 of 6.
    drag({210, 690}, {400, 690});
    EXPECT_NEAR(value, 3, 0.05f);
}

} // namespace
} // namespace engine
