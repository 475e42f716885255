/*
 * Checks the paint scene: that the texts of its tabs fit in each screen shape and language, and
 * that the knobs around a stamp being placed are drawn where their controls stand. The fitting
 * test opens the tabs in turn, compares the heights of their titles, then places a stamp and
 * applies it, which leaves the scene ready for the next language. The knob test places a stamp the
 * same way and reads the turn ring and the bands straight from the DecalPaint object.
 */
#include "engine/platform/screen.hpp"
#include "engine/ui/graphics/polyline.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text/text.hpp"
#include "framework/localization/languages.hpp"
#include "game/environment/scene_scripts.hpp"
#include "game/hud/rotate_ui.hpp"
#include "game/menus/ui_components.hpp"
#include "game/paint/decal_paint.hpp"
#include "game/paint/paint_manager.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/screen_fit.hpp"

#include <fmt/format.h>

namespace content {
namespace {

using namespace engine;
using namespace support;
namespace Languages = qtx::Languages;

class PaintScreens : public testing::TestWithParam<ScreenShape> {};

/// Every text of every tab lies on the screen and fits its box. When pictures are asked for, each tab is also saved.
TEST_P(PaintScreens, EveryTabFitsTheScreenInEveryLanguage) {
    // Sized before the scene is built, which frames the car for the screen.
    const Vec2i size = GetParam().size;
    Game game({.scene = game::paintManager::sceneName, .beforeStart = [size] { Screen::setSize(size); }});
    startGraphicsForShots();
    game.run(1s);
    EXPECT_TRUE(Object::findAny<game::eventsController>()) << "the hooks of its controls";
    for (const auto& [language, code] : screenLanguages) {
        Languages::SetLanguage(language);
        game.runFrames(2);
        std::vector<float> titleHeights;
        // Pairs the tab to click with the panel it opens. The names do not always match: the
        // Wheels tab opens the Rims panel.
        for (const auto& [tab, panel] : {std::pair{"Colour tab", "Body panel"}, std::pair{"Decals tab", "Decals panel"},
                                         std::pair{"Text tab", "Text panel"}, std::pair{"Plate tab", "Plate panel"},
                                         std::pair{"Wheels tab", "Rims panel"}}) {
            click(tab);
            game.runFrames(3);
            expectTextsFit(fmt::format("paint_{}", tab), GetParam(), code);
            // The title is taken to be the Text that getInChildren returns first, so a text placed
            // ahead of it in a panel would be measured in its stead.
            const Text& title = *Object::findByName(panel)->getInChildren<Text>();
            // Bounds taken against no parent share one space, which makes the heights of titles in
            // different panels comparable.
            titleHeights.push_back(title.object().require<RectTransform>().boundsIn(nullptr).center().y);
        }
        for (const float height : titleHeights)
            EXPECT_NEAR(height, titleHeights.front(), 1)
                << "every tab's title stands where the others' do, in " << code;
        // A stamp being placed brings out the knobs that move, turn and size it.
        click("Decals tab");
        game.runFrames(2);
        // Given as shares of the screen, so that it scales with the shape: on 1920 by 1080 it is
        // about (634, 562).
        clickAt({Screen::size().x * 0.33f, Screen::size().y * 0.52f});
        game.runFrames(3);
        expectTextsFit("paint_stamp", GetParam(), code);
        // Ends the placing; otherwise the next language would start with a stamp still in hand.
        click("Apply");
        game.runFrames(2);
    }
}

TEST(PaintKnobs, TheTurnRingEmptiesAsTheStampTurnsAndABandRunsFromEachSizeKnobToItsCentre) {
    Game game({.scene = game::paintManager::sceneName});
    game.run(1s);
    click("Decals tab");
    game.runFrames(2);
    clickAt({Screen::size().x * 0.33f, Screen::size().y * 0.52f});
    game.runFrames(3);
    const game::DecalPaint& decals = *Object::findAny<game::DecalPaint>();
    const SpriteImage& turned = Object::findByName("Turned")->require<SpriteImage>();
    // With no turn yet the ring is full, which is the starting value for the formula checked
    // below.
    EXPECT_FLOAT_EQ(turned.fillAmount(), 1);

    // From above the centre round to its left: a quarter turn anticlockwise, less what the straight drag cuts off.
    const RectTransform& centre = *decals.decalRotator->center;
    const Vec2 middle = screenPoint(centre);
    const Vec2 knob = screenPoint(decals.decalRotator->object().require<RectTransform>());
    // The drag ends at the knob's own distance from the centre, so it changes the angle and not
    // the radius.
    const float reach = distance(middle, knob);
    drag(knob, middle + Vec2(-reach, 0), 20);
    game.runFrames(2);
    const float angle = decals.decalRotator->steeringWheelAngle;
    // Wide limits, because the exact angle depends on how the drag is sampled. The ring is then
    // held to the angle really reached: 90 degrees would leave 1 - 90 / 360 = 0.75 of it.
    EXPECT_GT(angle, 30);
    EXPECT_LT(angle, 100);
    EXPECT_NEAR(turned.fillAmount(), 1 - angle / 360, 1e-4f);

    // Takes the sizing knobs to check. A failing ASSERT in here leaves the lambda alone, and the
    // test itself goes on.
    const auto bandsFollow = [](std::initializer_list<const game::rotateUI*> sizers) {
        for (const game::rotateUI* sizer : sizers) {
            const Object& area = *sizer->object().parent();
            const auto& children = area.transform().children();
            // Each band lies just before its knob's centre and the knob.
            const auto line = std::ranges::find_if(children, [&](const Transform* child) {
                // Band, centre and knob are neighbours in that order, so a band at index 3 has its
                // knob at 5. The bound is tested before the index is used, as a band near the end
                // has no such neighbour.
                const auto knob = static_cast<std::size_t>(child->siblingIndex()) + 2;
                return child->object().name == "Band" && knob < children.size() &&
                       children[knob] == &sizer->transform();
            });
            ASSERT_NE(line, children.end()) << area.name;
            const Polyline& band = (*line)->object().require<Polyline>();
            ASSERT_GE(band.points().size(), 2) << area.name;
            // The band's points and the local positions of its siblings are in the same space, so
            // they can be compared directly, and exactly.
            EXPECT_EQ(band.points()[0], Vec2(sizer->center->transform().localPosition()));
            EXPECT_EQ(band.points()[1], Vec2(sizer->transform().localPosition()));
            // A band whose ends coincide would satisfy both comparisons and still show nothing.
            EXPECT_GT(distance(band.points()[0], band.points()[1]), 20) << area.name;
        }
    };
    // One knob sizes the stamp at first; after Stretch there are two, one for each axis, each with
    // its own band.
    bandsFollow({&*decals.decalSizer});
    click("Stretch");
    game.runFrames(2);
    bandsFollow({&*decals.decalSizerX, &*decals.decalSizerY});
}

INSTANTIATE_TEST_SUITE_P(Shapes, PaintScreens, testing::ValuesIn(screenShapes), shapeName);

} // namespace
} // namespace content
