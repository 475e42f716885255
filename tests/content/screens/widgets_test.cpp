/*
 * Drives the widget kit through simulated mouse and keyboard input and compares what the widgets
 * then hold, show and report. The fixture builds a screen with a panel at its top and stops scaled
 * time, so whatever moves in these tests moves by unscaled time. Tests hang record() on an event
 * before they act, so the recorded list also proves which steps raised nothing. Where positions
 * matter, a frame is run first so that the layout has been worked out before points on screen are
 * taken from it.
 */
#include "content/screens/widgets.hpp"
#include "engine/core/time.hpp"
#include "support/interface.hpp"
#include "support/player_input.hpp"

namespace content {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

/// Everything that an event has been raised with.
template <class Value>
std::shared_ptr<std::vector<std::decay_t<Value>>> record(Event<Value>& event) {
    // The listener holds its own share of the list, so the event may still be raised after the
    // caller has dropped the returned pointer. decay_t turns a reference parameter into a plain
    // value, so the list stores copies.
    auto values = std::make_shared<std::vector<std::decay_t<Value>>>();
    event.add([values](Value value) { values->push_back(value); });
    return values;
}

class Widgets : public testing::Test {
protected:
    // Menus are mostly used while the game is paused.
    Widgets() { Time::setScale(0); }

    // Members are built in this order, and the page needs the world, as the panel needs the page.
    // The constructor's body runs after all of them, so time is stopped in a world that already
    // exists.
    World world;
    Box page = screen("Screen");
    Box panel = page.panel().at(Anchor::Top).width(500);
    int clicks = 0;
};

// Of the three clicks only the first counts: the second meets a button that is locked itself, the
// third one whose CanvasGroup is locked. A click on a locked button passes quietly, while one on a
// covered button makes the click helper throw.
TEST_F(Widgets, AButtonClicksUnlessItIsLockedOrCovered) {
    const auto race = panel.primaryButton("Гонка", "flag");
    race->clicked.add([&] { ++clicks; });
    click("Гонка");
    race->setInteractable(false);
    click("Гонка");
    race->setInteractable(true);
    panel.add<CanvasGroup>().setInteractable(false);
    click("Гонка");
    EXPECT_EQ(clicks, 1);

    // The dialog belongs to the page and not to the panel, so the panel's locked CanvasGroup
    // leaves its close button working.
    const DialogFrame dialog = page.dialog("Quit?");
    dialog.close->clicked.add([&] { dialog.root.hidden(); });
    EXPECT_THAT([] { click("Гонка"); }, ThrowsMessage<std::runtime_error>(HasSubstr("covered")));
    click("close");
    EXPECT_THAT(visibleTexts(), ElementsAre("Гонка"));
}

TEST_F(Widgets, SwitchesFlipAndOneTabStaysOn) {
    const auto sound = panel.toggle("Sound", true);
    const auto changes = record(sound->changed);
    // The click turns the switch off and reports false. Turning it off again is no change, and the
    // silent call flips it back without a report, so one value is recorded although the knob ends
    // on the "on" side.
    click("Sound");
    sound->setOn(false);
    sound->setOnSilently(true);
    world.run(0.3s);
    EXPECT_THAT(*changes, ElementsAre(false));
    EXPECT_GT(sound.part("Knob")->anchoredPosition().x, 0);

    const auto tabs = panel.tabs();
    const auto low = record(tabs.tab("Low", true)->changed);
    const auto high = record(tabs.tab("High")->changed);
    // The first click moves the choice from Low to High, and each tab reports its own change once.
    // The second lands on the tab that is already on and must neither turn it off nor report
    // again.
    click("High");
    click("High");
    EXPECT_THAT(*low, ElementsAre(false));
    EXPECT_THAT(*high, ElementsAre(true));
    EXPECT_EQ(tabs->current()->name(), "High");
}

TEST_F(Widgets, ASliderJumpsToAPressFollowsItsKnobAndClamps) {
    const auto slider = panel.slider(2, 0, 10);
    const auto values = record(slider->changed);
    world.runFrames();
    const RectTransform& rail = *slider.part("Rail");

    // A press on the knob away from its middle must not shift the value. A press on the bare rail
    // does: three quarters along 0 to 10 gives 7.5.
    clickAt(screenPoint(*slider.part("Knob"), {0.8f, 0.5f}));
    EXPECT_THAT(*values, IsEmpty());
    clickAt(screenPoint(rail, {0.75f, 0.5f}));
    EXPECT_NEAR(slider->value(), 7.5f, 0.01f);
    // The drag ends left of the rail and far below it. Only the way along the rail counts, and the
    // value stops at 0.
    drag(screenPoint(rail, {0.75f, 0.5f}), screenPoint(rail, {-0.3f, -9}));
    EXPECT_EQ(slider->value(), 0);

    values->clear();
    slider->setWholeNumbers(true);
    // From 0, 3.4 is rounded to 3 and 99 is clamped to 10; setting 10 once more is no change and
    // the silent 5 is not reported. Five is half of the range, so the knob has to sit in the
    // middle of the rail.
    slider->setValue(3.4f);
    slider->setValue(99);
    slider->setValue(10);
    slider->setValueSilently(5);
    EXPECT_THAT(*values, ElementsAre(3, 10));
    EXPECT_THAT(screenPoint(*slider.part("Knob")), IsNear(screenPoint(rail), 0.01f));
}

TEST_F(Widgets, ADropdownOpensOverMasksAndWithinTheScreen) {
    const auto list = page.scrollList().at(Anchor::Bottom).size(300, 70);
    const auto dropdown = list.dropdown({"One", "Two", "3", "4", "5", "6", "7", "Last"}, 7);
    const auto changes = record(dropdown->changed);

    // The scroll list is only 70 high and lies at the bottom edge, yet the opened options reach
    // beyond it. They open scrolled to the current choice, so "7" is in view and "One" is not.
    click("Last");
    EXPECT_TRUE(isTextVisible("7"));
    EXPECT_FALSE(isTextVisible("One"));
    click("6");
    EXPECT_THAT(visibleTexts(), ElementsAre("6"));

    click("6");
    clickAt({10, 10});
    EXPECT_FALSE(dropdown->isOpen());
    // An index of -1 stands for no choice and shows no caption, whereas 50 is clamped to the last
    // index, 7. Changes are reported as indices, hence 5 for "6".
    dropdown->setValueSilently(-1);
    EXPECT_THAT(visibleTexts(), IsEmpty());
    dropdown->setValue(50);
    EXPECT_THAT(*changes, ElementsAre(5, 7));
}

TEST_F(Widgets, AnInputFieldEditsCharactersAndShowsTagsAsTyped) {
    const auto field = panel.input("Name");
    const auto submitted = record(field->submitted);
    const auto ended = record(field->editEnded);
    field->characterLimit = 6;
    typeText("unheard");
    click("Name");
    // Eight characters are typed and the limit keeps six, "<b>Юля". The caret then steps back over
    // "я", Backspace removes "л" and "р" takes its place. Cyrillic letters take two bytes each in
    // UTF-8, so limit, caret and deletion have to count characters.
    typeText("<b>Юля!!");
    press(world, Key::LeftArrow);
    press(world, Key::Backspace);
    typeText("р");
    EXPECT_THAT(visibleTexts(), ElementsAre("<b>Юря"));
    press(world, Key::Return);
    EXPECT_FALSE(Input::isTextEntryOn());

    click("<b>Юря");
    // Escape undoes the Backspace and ends the edit with the old text. Clicking elsewhere keeps
    // the edit, here without its first character. Both raise editEnded, but only Return raises
    // submitted.
    press(world, Key::Backspace);
    press(world, Key::Escape);
    click("<b>Юря");
    press(world, Key::Home);
    press(world, Key::Delete);
    clickAt({10, 10});
    EXPECT_THAT(*submitted, ElementsAre("<b>Юря"));
    EXPECT_THAT(*ended, ElementsAre("<b>Юря", "<b>Юря", "b>Юря"));
}

TEST_F(Widgets, ADisabledCanvasGivesUpTheKeyboardAndItsOpenList) {
    Canvas& part = panel.add<Canvas>();
    const auto field = panel.input("Name");
    panel.dropdown({"One", "Two"});
    click("Name");
    part.setEnabled(false);
    typeText("unheard");
    EXPECT_EQ(field->text(), "");

    part.setEnabled(true);
    // The list is opened first, so that disabling the canvas has to take away the open options as
    // well as the dropdown's own caption.
    click("One");
    part.setEnabled(false);
    EXPECT_THAT(visibleTexts(), IsEmpty());
}

TEST_F(Widgets, AnInputFieldFiltersHidesAndScrollsItsText) {
    using enum InputField::Content;
    const auto field = panel.input();
    // All rows filter the same text, "-1.ж-2.5" with a line break. Integer and Decimal keep just
    // the leading minus, and Decimal just the first point. Pin and Password hold the real
    // characters and show one bullet for each, so the eight that Password keeps give eight
    // bullets.
    const std::tuple<InputField::Content, const char*, const char*> cases[] = {{Integer, "-125", "-125"},
                                                                               {Decimal, "-1.25", "-1.25"},
                                                                               {Alphanumeric, "1ж25", "1ж25"},
                                                                               {Pin, "125", "•••"},
                                                                               {Password, "-1.ж-2.5", "••••••••"}};
    for (const auto& [content, kept, shown] : cases) {
        field->content = content;
        field->setText("-1.ж-2.5\n");
        world.runFrames();
        EXPECT_EQ(field->text(), kept);
        EXPECT_THAT(visibleTexts(), ElementsAre(shown));
    }

    field->content = Any;
    field->focus();
    typeText(std::string(200, 'm') + "end");
    // The text is far wider than the field, so the label holds only the stretch that fits, and
    // that stretch follows the caret to the end.
    EXPECT_THAT(field->label->text(), testing::EndsWith("mend"));
    EXPECT_LE(field->label->layout().size.x, field->label->rect().size().x);
}

TEST_F(Widgets, AListScrollsInsteadOfClickingAndComesToRestWithinItsEnds) {
    const auto list = panel.scrollList(0).height(200);
    for (int i = 0; i < 10; ++i)
        list.button(fmt::format("Car {}", i)).height(100)->clicked.add([&] { ++clicks; });
    world.runFrames();
    EXPECT_FLOAT_EQ(list->normalizedPosition().y, 1);
    EXPECT_FALSE(isTextVisible("Car 5")) << "scrolled out of the list's view";

    // The content follows the pointer by about 100 while it is held and then coasts on by more
    // than another 100 after the release.
    drag("Car 1", {0, 100});
    const float atRelease = list->content->anchoredPosition().y;
    world.run(3s);
    EXPECT_THAT(atRelease, IsBetween(90, 115));
    EXPECT_GT(list->content->anchoredPosition().y, atRelease + 100);

    // At position 1 the list is at its top, so pulling down drags it past its end. It gives way
    // beyond 1.02 and springs back once released.
    list->setVerticalPosition(1);
    drag("Car 0", {0, -150});
    EXPECT_GT(list->normalizedPosition().y, 1.02f);
    world.run(2s);
    EXPECT_NEAR(list->normalizedPosition().y, 1, 0.001f);
    EXPECT_EQ(clicks, 0);

    // The wheel acts on what lies under the pointer, so the pointer is moved over the list first.
    InputFeed::mouseMove(screenPoint(list.rect()));
    InputFeed::wheel({0, -100});
    world.runFrames();
    click("Car 9");
    EXPECT_EQ(clicks, 1);
    // Ten rows of 100 in a view of 200 give a proportional handle of 40 with 160 to travel, so 80
    // up from the bottom is half way.
    drag("Handle", {0, 80});
    EXPECT_NEAR(list->normalizedPosition().y, 0.5f, 0.01f);
}

TEST_F(Widgets, APrefabBuiltFromTheKitJoinsAListAndALongCaptionShrinks) {
    // The button is built onto the prefab's root itself, so the instance is what the column lays
    // out: as wide as the column and one control high.
    const Prefab entry{"Entry", [](Object& root) { becoming(root).button("Восстановить все покупки"); }};
    const Box column = page.column().at(Anchor::Bottom).width(260);
    Object& made = entry.instantiate(&column.object().transform());
    world.runFrames();

    EXPECT_THAT(made.require<RectTransform>().size(), IsNear(Vec2(260, Theme::controlHeight)));
    const TextLayout& caption = inside(made).caption()->layout();
    // The caption is too long for the button at the theme's size, so its font shrinks until it
    // fits between the two margins.
    EXPECT_LT(caption.fontSize, Theme::button.size);
    EXPECT_LE(caption.size.x, 260 - 2 * Theme::margin + 0.1f);
}

} // namespace
} // namespace content
