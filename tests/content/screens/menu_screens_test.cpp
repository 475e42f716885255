/*
 * Drives the game's menus the way a player would and checks that their texts fit, in each screen
 * shape and each screen language. A test starts a Game on a scene, clicks by visible label or
 * object name, lets some frames pass so the new panel is laid out, and hands expectTextsFit a name
 * for that stop. One game serves a whole language loop, so a pass has to close what it opened or
 * the next pass starts on the wrong screen. The tests outside the fixture look at car pictures,
 * map photos, backdrops and spawn points, with no loop over shapes or languages.
 */
#include "content/screens/menus/menu_pictures.hpp"
#include "content/screens/menus/showroom.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/screen.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "framework/localization/languages.hpp"
#include "game/menus/loading_screen.hpp"
#include "game/menus/main_menu_buttons.hpp"
#include "game/menus/menu_controller.hpp"
#include "game/menus/ui_components.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/gameplay/spawn_points.hpp"
#include "game/state/gameplay/ui_spawn_point.hpp"
#include "game/state/scene_loader_service.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/picture.hpp"
#include "support/screen_fit.hpp"
#include "support/temporary_folder.hpp"

#include <fmt/format.h>

namespace content {
namespace {

using namespace engine;
using namespace support;
namespace Languages = qtx::Languages;

// Its parameter is one entry of screenShapes, so a TEST_P on this fixture runs once for each
// shape, with a game of its own. The tests call fitScreen after the Game is built, so a scene that
// is already up has to adapt to the new size.
class MenuScreens : public testing::TestWithParam<ScreenShape> {
protected:
    /// Once the game runs.
    void fitScreen() const { support::fitScreen(GetParam()); }
};

// A pass leads from the main menu through scenarios, free roam, settings, community and garage,
// and ends on the main menu again, where the next language is set.
TEST_P(MenuScreens, TheMenuTheSettingsAndTheGarageFitTheScreenInEveryLanguage) {
    Game game(
        {.scene = "MainMenu", .save = [](game::PlayerProgress& record) { record.TotalFinishPoints = 1'000'000; }});
    fitScreen();
    game.run(1s);
    for (const auto& [language, code] : screenLanguages) {
        // The language changes while the menu is open, so its texts have to follow in place; the
        // two frames let them be laid out before they are measured.
        Languages::SetLanguage(language);
        game.runFrames(2);
        expectTextsFit("menu", GetParam(), code);

        click("Scenarios");
        game.runFrames(2);
        expectTextsFit("scenarios", GetParam(), code);
        click("Close scenarios");
        game.runFrames(2);

        click("Free roam");
        game.runFrames(2);
        expectTextsFit("free_roam", GetParam(), code);
        click("one stones location");
        game.runFrames(2);
        expectTextsFit("starts", GetParam(), code);
        // The starts lie within free roam, and this one click has to leave the menu ready for the
        // Settings button that follows.
        click("Close starts");
        game.runFrames(2);

        click("Settings");
        game.runFrames(2);
        // The tab's label becomes part of the stop's name, so "Sound" gives "settings_Sound" and
        // the stops of different tabs stay apart.
        for (const char* tab : {"Sound", "Graphics", "Controls", "Camera"}) {
            click(tab);
            game.runFrames(2);
            expectTextsFit(fmt::format("settings_{}", tab), GetParam(), code);
        }
        // The loop above ended on Camera, so Graphics has to be chosen again before its list can
        // be scrolled.
        click("Graphics");
        game.runFrames(2);
        // Three upward drags of 300 pixels, each with a second to come to rest, bring the lower
        // end of the list into view. The community button is clicked from there, and the starting
        // point is looked up anew for each drag because the list has moved.
        for (int flick = 0; flick < 3; ++flick) {
            // By the labels, clear of the sliders.
            const Vec2 from = screenPoint(findOnScreen("Graphics settings"), {0.1f, 0.3f});
            drag(from, from + Vec2(0, 300));
            game.run(1s);
        }
        expectTextsFit("settings_Graphics_end", GetParam(), code);
        click("Open community");
        game.runFrames(2);
        expectTextsFit("community", GetParam(), code);
        // Community was opened from the settings and leads back to them, so two closing steps are
        // needed here.
        click("Back to the settings");
        game.runFrames(2);
        click("Close settings");
        game.runFrames(2);

        click("one gridmap");
        game.runFrames(2);
        expectTextsFit("garage", GetParam(), code);
        click("Close garage");
        game.runFrames(2);
    }
}

// The pause menu is opened once, through the minimap, and stays open while the languages change
// beneath it, so nothing has to be closed between passes.
TEST_P(MenuScreens, ThePauseMenuFitsTheScreenInEveryLanguage) {
    Game game({.scene = "one gridmap"});
    fitScreen();
    game.run(1.5s);
    click("Minimap");
    game.runFrames(2);
    for (const auto& [language, code] : screenLanguages) {
        Languages::SetLanguage(language);
        game.runFrames(2);
        expectTextsFit("pause", GetParam(), code);
    }
}

// What one language does to the save stays for the next: an ad watched or a car unlocked is still
// so in later passes. The steps that change the save are therefore guarded to happen once.
TEST_P(MenuScreens, TheShowroomFitsTheScreenInEveryLanguage) {
    constexpr int adCar = 21;
    // Replaces the unlock entries by a single one: car 21 asks for three ads, so its counter reads
    // "1/3" after the first.
    Game game({.scene = "one utah", .save = [](game::PlayerProgress& record) {
                   record.CarRewardUnlockDataHolder.unlockEntries = {{.carId = adCar, .requiredAdCount = 3}};
               }});
    fitScreen();
    game.run(1.5s);
    // The names are read once, before any language is set, and used for the lookups in all passes,
    // so they must not depend on the language.
    const std::string adCarName = game.context().CarsData->GetCarData(adCar).GetCarFullName();
    const std::string levelCarName = game.context().CarsData->GetCarData(8).GetCarFullName(); // Level 3 gives it.
    const std::string oneAdCarName = game.context().CarsData->GetCarData(27).GetCarFullName();
    for (const auto& [language, code] : screenLanguages) {
        Languages::SetLanguage(language);
        game.runFrames(2);
        expectTextsFit("hud", GetParam(), code);
        click("Showroom");
        game.runFrames(2);
        expectTextsFit("showroom", GetParam(), code);
        // The name is found first and the card's button is then taken from its parents. Raising
        // clicked directly skips the pointer, so nothing lying over the card can catch the click.
        findOnScreen(adCarName).object().getInParents<engine::Button>()->clicked.raise();
        game.runFrames(2);
        expectTextsFit("showroom_ad", GetParam(), code);
        // True in the first pass alone. Later languages find "1/3" already there; watching again
        // would move the count to "2/3", and the wait for "1/3" would run out after ten seconds.
        if (!isTextVisible("1/3")) {
            click("Watch an ad");
            ASSERT_TRUE(game.runUntil([] { return isTextVisible("1/3"); }, 10s));
            game.run(1s); // Until the ad has faded.
        }
        expectTextsFit("showroom_countdown", GetParam(), code);
        findOnScreen(levelCarName).object().getInParents<engine::Button>()->clicked.raise();
        game.runFrames(2);
        // A car that a level gives names that level and offers no drive button while it is locked.
        EXPECT_TRUE(isTextVisible(game::levelRequiredText(3)));
        EXPECT_FALSE(isTextVisible("Drive this car"));
        expectTextsFit("showroom_level", GetParam(), code);
        // One ad is enough for car 27, so it can be unlocked just once in this game; a second
        // language would find no ad left to watch.
        if (language == Languages::Language::English) {
            findOnScreen(oneAdCarName).object().getInParents<engine::Button>()->clicked.raise();
            game.runFrames(2);
            click("Watch an ad");
            ASSERT_TRUE(game.runUntil([] { return isTextVisible("Car unlocked!"); }, 10s));
            game.run(0.5s);
            expectTextsFit("showroom_unlocked", GetParam(), code);
        }
        click("Close showroom");
        game.runFrames(2);
    }
}

// Passes as soon as the first car's sprite is no longer the shared placeholder; what the picture
// shows is not examined.
TEST(MenuPictures, TheMenuDrawsThePictureOfACarForTheGarage) {
    Game game({.scene = "MainMenu"});
    startGraphics();
    game.run(2s);
    const game::CarData& first = *game.context().CarsData->_carsData.front();
    EXPECT_NE(first.PreviewSprite, carPicturePlaceholder());
}

// Two games run one after the other on the same data folder, which acts as the restart. The inner
// braces matter: they end the first game before the second opens the folder, while the folder
// itself outlives both.
TEST(MenuPictures, AMapOnceDrivenShowsAPhotoOfItselfOnItsTileAfterARestart) {
    TemporaryFolder data;
    {
        Game game({.scene = "one utah", .dataFolder = data.path()});
        startGraphics();
        game.run(2.5s);
        // Without a photo the rest of the test has no subject, hence the ASSERT; the map that was
        // not driven must have none.
        ASSERT_TRUE(mapPhoto("one utah"));
        EXPECT_FALSE(mapPhoto("one michigan"));
    }
    {
        Game again({.scene = "MainMenu", .dataFolder = data.path()});
        startGraphicsForShots();
        again.run(1s);
        // The tile is found by its map's name and may hold several sprite images, so the one whose
        // object is called "Picture" is picked out.
        const auto images = findOnScreen("one utah").object().getAllInChildren<engine::SpriteImage>();
        const auto picture =
            std::ranges::find(images, "Picture", [](const auto* image) { return image->object().name; });
        ASSERT_NE(picture, images.end());
        // Compares the sprite itself: the tile has to show the very one that mapPhoto hands out.
        // The preference below shows that the photo is also kept under a key made with the map's
        // name.
        EXPECT_EQ((*picture)->sprite(), mapPhoto("one utah"));
        EXPECT_FALSE(engine::Preferences::getString("mapPhoto1 one utah").empty());
        expectTextsFit("menu_photo", screenShapes[0], "en");
        // Shown by hand, with no scene being loaded, so it stays up for the measurement until it
        // is hidden again.
        game::LoadingScreen::ShowLoadScreen(true);
        again.runFrames(2);
        expectTextsFit("loading_photo", screenShapes[0], "en");
        game::LoadingScreen::ShowLoadScreen(false);
    }
    // mapPhoto is a free function, so a photo held in the process could outlast the game that took
    // it. This game is given no shared folder and must find none.
    Game other({.scene = "MainMenu"});
    EXPECT_FALSE(mapPhoto("one utah")) << "another save, in the same process, has driven nothing";
}

// Counts inactive objects too, since most of the panels holding these parts are closed when the
// menu has just opened.
template <class T>
std::size_t countOf() {
    return engine::Object::findAll<T>(engine::Inactive::Include).size();
}

TEST(MenuParts, EachMenuPanelChoosesItsBackdropAndTheCommunityPlateKeepsToItsLinks) {
    Game game({.scene = "MainMenu"});
    game.run(0.5s);
    EXPECT_EQ(countOf<game::UISpawnPoint>(), 24u) << "four starts on each of six maps";
    EXPECT_EQ(countOf<game::SelectLocationButton>(), 6u);
    EXPECT_EQ(countOf<game::RawImageContainer>(), 6u);
    EXPECT_EQ(countOf<game::CommunityBackButton>(), 1u);
    for (const char* hidden : {"Info block", "Privacy policy"}) {
        const engine::Object* found = engine::Object::findByName(hidden, engine::Inactive::Include);
        ASSERT_TRUE(found) << hidden;
        EXPECT_FALSE(found->isActive()) << hidden << " shows only in an editor";
    }

    // The search includes inactive objects, so a hidden backdrop answers false instead of not
    // being found. The name has to exist in the scene, as the result is used without a check.
    const auto shown = [](const char* name) {
        return engine::Object::findByName(name, engine::Inactive::Include)->isActive();
    };
    // The two backdrops take turns: Shade belongs to the main menu, Dim to free roam and, further
    // down, to the community page. Both are checked at each change, so that neither lingers beside
    // the other.
    EXPECT_TRUE(shown("Shade"));
    EXPECT_FALSE(shown("Dim"));
    click("Free roam");
    game.runFrames(2);
    EXPECT_FALSE(shown("Shade"));
    EXPECT_TRUE(shown("Dim"));
    click("Close free roam");
    game.runFrames(2);
    EXPECT_TRUE(shown("Shade"));

    click("Settings");
    game.runFrames(2);
    const engine::Vec2 from = screenPoint(findOnScreen("Graphics settings"), {0.1f, 0.3f});
    for (int flick = 0; flick < 3; ++flick) {
        drag(from, from + engine::Vec2(0, 300));
        game.run(1s);
    }
    click("Open community");
    game.runFrames(2);
    EXPECT_TRUE(shown("Dim"));
    const auto& links = findOnScreen("Links");
    const auto& plate = findOnScreen("Links plate");
    // Equal height and equal top edge, each to half a unit, together also settle the bottom edge.
    EXPECT_NEAR(plate.size().y, links.size().y, 0.5f);
    EXPECT_NEAR(plate.boundsIn(nullptr).max.y, links.boundsIn(nullptr).max.y, 0.5f);
    // More than 256 units. Without this, a plate and a list that had both collapsed to nothing
    // would pass the two checks above.
    EXPECT_GT(links.size().y, 4 * 64) << "four buttons";
}

TEST(MenuParts, AChallengeOfTheProvingGroundBringsItsStartToTheRespawns) {
    Game game({.scene = "one gridmap"});
    game.run(1s);
    const auto* joiner = engine::Object::findAny<game::SpawnPointsInitializer>();
    ASSERT_TRUE(joiner);
    // An empty list would let the loop below pass without checking a single point.
    ASSERT_FALSE(joiner->_spawnPoints.empty());
    const auto& respawns = game::gameplayManager::instance->_spawnPointsHolder->SpawnPoints();
    for (const auto& point : joiner->_spawnPoints)
        EXPECT_TRUE(std::ranges::find(respawns, point) != respawns.end());
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuScreens, testing::ValuesIn(screenShapes), shapeName);

} // namespace
} // namespace content
