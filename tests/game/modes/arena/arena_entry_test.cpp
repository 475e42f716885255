/*
 * Plays the way into the arena from the main menu and tries two controls for its settings. Two
 * tests load the MainMenu scene with a save prepared by a callback, which turns the arena on and
 * stores a record whose text tells when its tile has been dragged into view. The other two build
 * just the component they need and call its methods directly. After a click or a drag the game has
 * to run for some frames before its effect is looked for.
 */
#include "content/maps/arena/arena.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/modes/arena/arena_entry.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

TEST(ArenaEntry, TheMainMenuShowsTheArenaOnlyWithItsSwitchOnAndPlaysItWithTheArenaCar) {
    {
        Game game({.scene = "MainMenu"});
        game.run(1s);
        // Inactive::Include finds the tile even while it is hidden, so a tile that doesn't exist
        // fails here and one that shows fails two lines down.
        const Object* tile = Object::findByName("Arena", Inactive::Include);
        ASSERT_NE(tile, nullptr);
        EXPECT_FALSE(tile->isActiveInHierarchy());
    }
    Game game({.scene = "MainMenu", .save = [](PlayerProgress& record) {
                   record.ArenaSettingsData.Active = true;
                   record.ArenaRecord.MaxDestroyedInGeneral = 17;
               }});
    game.run(1s);
    // Picks a car up front, so that the comparison at the end can tell that entering from the main
    // menu replaced it.
    game.session().CurCar = 10;
    // The arena comes after the maps, at the end of their list.
    for (int flick = 0; flick < 8 && !isTextVisible("Destroyed: 17"); ++flick) {
        drag("Maps", {-500, 0});
        game.run(1s);
    }
    EXPECT_TRUE(isTextVisible("Destroyed: 17"));
    click("Arena");
    game.runFrames(2);
    click("Fight");
    ASSERT_TRUE(game.reachScene("Arena", 20s));
    EXPECT_EQ(game.session().CurCar, ArenaModeSelectionWindow::mainMenuCar);
    EXPECT_EQ(game.session().ArenaGameSettings.BotsCount, 10) << "the session's choice, unchanged";
}

TEST(ArenaEntry, EveryBotsLiveryStandsOutOnItsTileChosenOrNot) {
    Game game({.scene = "MainMenu", .save = [](PlayerProgress& record) {
                   record.ArenaSettingsData.Active = true;
                   record.ArenaRecord.MaxDestroyedInGeneral = 3;
               }});
    startGraphics();
    game.run(1s);
    for (int flick = 0; flick < 8 && !isTextVisible("Destroyed: 3"); ++flick) {
        drag("Maps", {-500, 0});
        game.run(1s);
    }
    click("Arena");
    game.runFrames(2);
    ASSERT_TRUE(isTextVisible("Fight"));
    click("Bunker"); // One not chosen, beside the chosen others.
    game.runFrames(2);
    const Image picture = takePicture();
    // The plain mean of the three channels: (0.9, 0.6, 0.3) gives 0.6. Coordinates are cut to
    // whole pixels.
    const auto brightness = [&](Vec2 at) {
        const Color color = picture.at(static_cast<int>(at.x), static_cast<int>(at.y)).toColor();
        return (color.r + color.g + color.b) / 3;
    };
    for (const content::arena::BotKind& kind : content::arena::botKinds()) {
        const Rect bar =
            Object::findByName(kind.name)->transform().find("Livery")->object().require<RectTransform>().boundsIn(
                nullptr);
        const Vec2 middle = bar.center();
        EXPECT_THAT(picture.at(static_cast<int>(middle.x), static_cast<int>(middle.y)), IsColor(kind.paint, 6))
            << kind.name << ": its own colour, untinted";
        // Going down from the tile into the bar, something lighter or darker than the tile marks the bar out.
        const float tile = brightness({middle.x, bar.max.y + 4});
        // Keeps the largest difference in either direction, from two pixels above the bar down to
        // its middle, so a thin outline is enough where the bar's own colour is about as bright as
        // the tile.
        float edge = 0;
        for (float y = bar.max.y + 2; y > middle.y; --y)
            edge = std::max(edge, std::abs(brightness({middle.x, y}) - tile));
        EXPECT_GT(edge, 0.3f) << kind.name;
    }
    shootIfAsked("arena_window_liveries");
}

TEST(ArenaEntry, TheLastKindOfBotCannotBeDeselected) {
    Game game;
    BotSelection* selection = nullptr;
    std::vector<BotElementView*> elements;
    assemble([&] {
        Object& root = Object::create("Selection");
        for (const CarType type : {CarType::Mustang, CarType::Smart}) {
            auto& element = root.addChild().add<BotElementView>();
            element._carType = type;
            elements.push_back(&element);
        }
        selection = &root.add<BotSelection>();
        for (BotElementView* element : elements)
            selection->_botElements.push_back(*element);
    });
    // The numbers 1 and 5 select the Mustang and the Smart, the two elements made above.
    selection->SetSelectedBots({1, 5});
    elements[0]->Click();
    EXPECT_EQ(selection->GetSelectedBots(), (std::vector<int>{5}));
    elements[1]->Click();
    EXPECT_EQ(selection->GetSelectedBots(), (std::vector<int>{5})) << "the last one stays";
    // The Mustang comes back in front of the Smart although it was chosen later: the result
    // doesn't follow the order of the clicks.
    elements[0]->Click();
    EXPECT_EQ(selection->GetSelectedBots(), (std::vector<int>{1, 5}));
}

// Starting at 3 in a range of 1 to 3, a step up wraps to 1, a step down wraps back to 3 and
// another gives 2. Setting 12 is reported as it is, neither clamped nor wrapped.
TEST(ArenaEntry, ASelectorWrapsAtBothEndsAndShowsAValueSetOutsideItsRange) {
    Game game;
    ValueSelector& selector = spawn<ValueSelector>([](ValueSelector& made) {
        made._minValue = 1;
        made._maxValue = 3;
        made._currentValue = 3;
    });
    std::vector<int> seen;
    selector.OnValueChanged.add([&seen](int value) { seen.push_back(value); });
    selector.IncreaseValue();
    selector.DecreaseValue();
    selector.DecreaseValue();
    selector.SetCurrentValue(12);
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 2, 12}));
}

} // namespace
} // namespace game
