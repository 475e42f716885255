#include "engine/core/scene.hpp"
#include "game/modes/arena/arena_entry.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

TEST(ArenaEntry, TheMainMenuShowsTheArenaOnlyWithItsSwitchOnAndPlaysItWithTheArenaCar) {
    {
        Game game({.scene = "MainMenu"});
        game.run(1s);
        const Object* tile = Object::findByName("Arena", Inactive::Include);
        ASSERT_NE(tile, nullptr);
        EXPECT_FALSE(tile->isActiveInHierarchy());
    }
    Game game({.scene = "MainMenu", .save = [](PlayerProgress& record) {
                   record.ArenaSettingsData.Active = true;
                   record.ArenaRecord.MaxDestroyedInGeneral = 17;
               }});
    game.run(1s);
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
    selection->SetSelectedBots({1, 5});
    elements[0]->Click();
    EXPECT_EQ(selection->GetSelectedBots(), (std::vector<int>{5}));
    elements[1]->Click();
    EXPECT_EQ(selection->GetSelectedBots(), (std::vector<int>{5})) << "the last one stays";
    elements[0]->Click();
    EXPECT_EQ(selection->GetSelectedBots(), (std::vector<int>{1, 5}));
}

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
