/*
 * Works the garage of the main menu, the showroom inside a map and a showcase built by hand,
 * mostly by clicking labels and letting the game run. The picture tests wait until a car's
 * PreviewSprite is no longer the shared placeholder, then read its pixels or compare sprite
 * pointers to learn whether it was drawn again. The garage and showcase tests choose cars through
 * their views and compare the texts, buttons and popups with the player's progress. Drawing, ads
 * and layout take frames to finish, so results are awaited with a time limit or read after some
 * frames.
 */
#include "content/cars/car_record.hpp"
#include "content/cars/wheels.hpp"
#include "content/screens/menus/showroom.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/services/local_ads.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/base64.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/scroll_view.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/layout/layout.hpp"
#include "engine/ui/text/text.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/garage/garage_manager.hpp"
#include "game/garage/showcase_stats.hpp"
#include "game/paint/paint_manager.hpp"
#include "game/progress/seven_day_reward.hpp"
#include "game/services/rewarded_ad_counter_view.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "game/state/scene_loader_service.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/paint_shop.hpp"
#include "support/picture.hpp"
#include "support/screen_fit.hpp"

#include <set>

namespace game {
namespace {

using namespace engine;
using namespace support;

// One ad opens it in the garage. The showcase fixture adds an entry that asks for three.
constexpr int adCar = 21;
constexpr int levelCar = 8; // The level track rewards it at level 3.

// Hidden objects are included because the garage is closed at first. The result is dereferenced
// unchecked, so a scene with a garage must be loaded.
GarageManager& garage() {
    return *Object::findAny<GarageManager>(Inactive::Include);
}

TEST(Garage, SpecSheetTexts) {
    // Zeros stand for missing figures: no displacement reads as electric, no rpm drops that part
    // of the power text, and no torque gives NO DATA instead of "0 kgfm".
    const CarData electric{
        .drivetrain = 6, .displacement = 0, .maxPowerBhp = 120, .maxPowerRpm = 0, .maxTorqueKgfm = 0};
    EXPECT_EQ(carSheet::displacement(electric), "Electric");
    EXPECT_EQ(carSheet::maxPower(electric), "120 bhp");
    EXPECT_EQ(carSheet::maxTorque(electric), "NO DATA");
    EXPECT_EQ(carSheet::drivetrain(electric), "FF");
    const CarData petrol{.drivetrain = 4,
                         .displacement = 1998,
                         .maxPowerBhp = 200,
                         .maxPowerRpm = 6500,
                         .maxTorqueKgfm = 25,
                         .maxTorqueRpm = 4000};
    EXPECT_EQ(carSheet::displacement(petrol), "1998 cc");
    EXPECT_EQ(carSheet::maxPower(petrol), "200 bhp /6500 rpm");
    EXPECT_EQ(carSheet::maxTorque(petrol), "25 kgfm /4000 rpm");
    EXPECT_EQ(carSheet::drivetrain(petrol), "4WD");
}

// Opens the garage before each test. The game is declared last but is still built before the
// constructor's body runs, so the body can use it.
class GarageScreen : public testing::Test {
protected:
    GarageScreen() {
        game.run(0.5s);
        click("Utah");
        game.runFrames(2);
    }

    // Looks a tile up by its car's ID, because the order of the tiles is the sorter's business. An
    // unknown ID throws, so the test fails at the call and not later on a null.
    CarGarageButtonView& button(int car) const {
        for (const Ref<CarGarageButtonView>& view : garage()._carButtons)
            if (view->_carData->ID == car)
                return *view;
        throw std::out_of_range("No such car");
    }

    Game game{{.scene = "MainMenu"}};
};

/// Pixels that stand out from the picture's plain backdrop by more than `step` in some channel.
int markedPixels(const Image& picture, int step) {
    // The backdrop is read close to a corner, so the picture must be at least 3 pixels each way
    // and the car must not reach that corner. The channel differences are worked out as ints and
    // cannot wrap round: with a step of 24, a difference of 24 is still backdrop and 25 is marked.
    const Color32 backdrop = picture.at(2, picture.height - 3);
    return static_cast<int>(std::ranges::count_if(picture.pixels, [&](Color32 pixel) {
        return std::abs(pixel.r - backdrop.r) > step || std::abs(pixel.g - backdrop.g) > step ||
               std::abs(pixel.b - backdrop.b) > step;
    }));
}

TEST(GarageScreenPictures, EveryCarsTileShowsAPictureOfThatCar) {
    Game game{{.scene = "MainMenu"}};
    startGraphics();
    game.run(0.5s);
    click("Utah");
    const auto& cars = game.context().CarsData->_carsData;
    // Two things have to come true together: the tiles show their cars' present sprites, and none
    // of those sprites is still the small placeholder. The first alone would already hold while
    // everything waits to be drawn.
    ASSERT_TRUE(game.runUntil(
        [&] {
            return std::ranges::all_of(garage()._carButtons,
                                       [](const Ref<CarGarageButtonView>& view) {
                                           return view->_carImage->sprite() == view->_carData->PreviewSprite;
                                       }) &&
                   std::ranges::none_of(cars, [](const auto& car) {
                       // The placeholder is a tenth of a picture's size.
                       return car->PreviewSprite->texture->read().width < 100;
                   });
        },
        20s));
    // Sprites are compared by address. Two cars sharing one would make the set smaller than the
    // catalogue.
    std::set<const Sprite*> pictures;
    for (const auto& car : cars) {
        const Image picture = car->PreviewSprite->texture->read();
        // A car fills a good part of its picture; the backdrop alone would mark nothing.
        EXPECT_GT(markedPixels(picture, 24), picture.width * picture.height / 20) << "car " << car->ID;
        pictures.insert(car->PreviewSprite.get());
    }
    EXPECT_EQ(pictures.size(), cars.size());
    const auto& sheet = *Object::findAny<CarInfoBlock>(Inactive::Include);
    EXPECT_EQ(sheet._carIamge->sprite(), garage().SelectedCar()->PreviewSprite);
    shootIfAsked("garage_pictures");
}

/// The paint of the first of the car's parts that carry it.
Color paintOf(const Object& car) {
    // Parts are searched in the order of the hierarchy, and empty material slots are passed over.
    // A car without the paint material throws, so that no default colour can pass for a result.
    for (const MeshRenderer* part : car.getAllInChildren<MeshRenderer>())
        for (const auto& material : part->materials())
            if (material && material->name == "paint")
                return material->color();
    throw std::logic_error("The car has no paint");
}

TEST(GarageScreenPictures, TheMenuShowsThePlayersPaintPlateAndRimsAndDrawsAChangedCarAgain) {
    const Color green = Color::hex(0x30C040);
    const int factoryRim = content::carRecord(0)->wheels.rim;
    // The next style after the factory's, wrapping round at the end: with ten styles, 9 becomes 0.
    // The index stays valid and, given more than one style, differs from what the car would wear
    // anyway.
    const int rim = (factoryRim + 1) % static_cast<int>(content::rimStyles().size());
    Game game{
        {.scene = "MainMenu",
         .save =
             [&](PlayerProgress& record) {
                 // The customised car and its decal go into the save and the preferences before
                 // the game starts, because the menu builds its car as it loads.
                 record.CarCustomizationHolder.push_back(
                     {.carIndex = 0, .CarCustomizations = {{.rimsN = rim, .colorPaint0 = green, .plate = "DENTED"}}});
             },
         .beforeStart =
             [] { Preferences::setString(bodyMesh::decalKey(0, 0), encodeBase64(encodePng(Image(8, 8)))); }}};
    startGraphics();
    const Object& turntable = Object::findByName("Turntable")->transform().find("Car")->object();
    EXPECT_EQ(turntable.transform().find("plate text")->object().require<TextMesh>().text(), "DENTED");
    EXPECT_EQ(paintOf(turntable), green);
    for (const Transform* wheel : turntable.transform().find("Wheel Models")->children())
        EXPECT_EQ(wheel->find("Tire/rim")->object().require<MeshFilter>().mesh(), content::rimMesh(rim));

    CarData& painted = game.context().CarsData->GetCarData(0);
    const CarData& other = game.context().CarsData->GetCarData(levelCar);
    const std::shared_ptr<Sprite> placeholder = painted.PreviewSprite;
    // Once the other car has a picture of its own, both sprites are kept as the reference for what
    // a reload redraws and what it leaves alone.
    ASSERT_TRUE(game.runUntil([&] { return other.PreviewSprite != placeholder; }, 20s));
    const std::shared_ptr<Sprite> first = painted.PreviewSprite, otherFirst = other.PreviewSprite;

    // The record is changed in place and the menu loaded again. The car on the turntable has the
    // new paint as soon as the scene is there, while its picture may follow a little later.
    game.context().GetOrDefaultCarCustomizationData(0, 0).colorPaint0 = Color::red;
    game.context().SceneLoaderService->LoadSceneAsync("MainMenu");
    ASSERT_TRUE(game.reachScene("MainMenu"));
    EXPECT_EQ(paintOf(Object::findByName("Turntable")->transform().find("Car")->object()), Color::red);
    ASSERT_TRUE(game.runUntil([&] { return painted.PreviewSprite != first; }, 5s)) << "the picture shows the old paint";
    EXPECT_EQ(other.PreviewSprite, otherFirst) << "an unchanged car keeps its picture";
}

TEST(GarageScreenPictures, PicturesStillMissingAreDrawnWhenTheMenuIsLeft) {
    Game game{{.scene = "MainMenu"}};
    startGraphics();
    game.runFrames(2);
    click("Utah");
    game.runFrames(2);
    // The menu is left after a few frames, with pictures still to draw. They have to be finished
    // by the time the map is reached.
    click("Drive");
    ASSERT_TRUE(game.reachScene("one utah"));
    const std::shared_ptr<Sprite> placeholder = content::carPicturePlaceholder();
    for (const auto& car : game.context().CarsData->_carsData)
        EXPECT_NE(car->PreviewSprite, placeholder) << "car " << car->ID;
}

/// The mean difference of two pictures of one size, over all channels, 0..255.
double meanDifference(const Image& a, const Image& b) {
    // The second picture is read at the first one's indices, so it must have at least as many
    // pixels, and an empty first picture would divide zero by zero. One pixel that differs by 30
    // in red alone gives 30 / 3 = 10.
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(a.pixels[i].r - b.pixels[i].r) + std::abs(a.pixels[i].g - b.pixels[i].g) +
               std::abs(a.pixels[i].b - b.pixels[i].b);
    return sum / (3.0 * static_cast<double>(a.pixels.size()));
}

TEST(GarageScreenPictures, AGameStartedInASceneDrawsThePicturesWhilePausedInTheMenusLight) {
    Game game{{.scene = "MainMenu"}};
    startGraphics();
    CarData& car = game.context().CarsData->GetCarData(0);
    const std::shared_ptr<Sprite> placeholder = content::carPicturePlaceholder();
    ASSERT_TRUE(game.runUntil([&] { return car.PreviewSprite != placeholder; }, 20s));
    // This is a copy of the pixels, so it stays the same when the car gets another sprite below.
    const Image inTheMenu = car.PreviewSprite->texture->read();

    // As a game started straight in the scene has them: none drawn. The scene's sun is not the menu's.
    Scene::load("one gridmap");
    ASSERT_TRUE(game.reachScene("one gridmap"));
    // The car data outlives the change of scene together with its pictures, so the placeholder has
    // to be put back by hand.
    for (const auto& each : game.context().CarsData->_carsData)
        each->PreviewSprite = placeholder;
    game.run(3s);
    EXPECT_EQ(car.PreviewSprite, placeholder) << "pictures take no frames from a drive";

    // The showroom stands the game still, as the pause menu does.
    click("Showroom");
    ASSERT_TRUE(game.runUntil(
        [&] {
            return std::ranges::none_of(game.context().CarsData->_carsData,
                                        [&](const auto& each) { return each->PreviewSprite == placeholder; });
        },
        20s));
    const Image inPlay = car.PreviewSprite->texture->read();
    ASSERT_EQ(inPlay.pixels.size(), inTheMenu.pixels.size());
    EXPECT_LT(meanDifference(inPlay, inTheMenu), 2.0);
    // Two empty pictures would match perfectly, so a close match counts only if there is a car in
    // the picture.
    EXPECT_GT(markedPixels(inPlay, 24), inPlay.width * inPlay.height / 20);
    const auto& showroom = *Object::findAny<showcaseStats>();
    EXPECT_EQ(showroom._carInfoView->carImg->sprite(),
              game.context().CarsData->GetCarData(showroom.curCar).PreviewSprite)
        << "the sheet of the car on show";
}

TEST(Showroom, TheSheetRanksEachCarByItsPerformancePoints) {
    Game game({.scene = "one gridmap", .car = 0});
    game.run(1.5s);
    click("Showroom");
    game.runFrames(2);
    // 249 bhp on 1520 kg, 235 km/h and street tyres: 172 + 282 + 150.
    EXPECT_TRUE(isTextVisible("PP 604"));

    const auto pointsOf = [&](int car) { return game.context().CarsData->GetCarData(car).pp; };
    EXPECT_GT(pointsOf(21), pointsOf(0)) << "the supercar above the saloon";
    EXPECT_GT(pointsOf(0), pointsOf(66)) << "and the saloon above the smallest city car";
    for (const auto& car : game.context().CarsData->_carsData)
        EXPECT_THAT(car->pp, testing::AllOf(testing::Gt(200), testing::Lt(1000))) << car->ID;
}

// The menu's car stays whole on the screen as it turns, the longest car too, on a narrow screen as on a wide one.
TEST(Showroom, TheTurningCarStaysWholeOnTheScreen) {
    const auto length = [](int id) {
        const content::BodyShape& shape = content::carRecord(id)->shape;
        return shape.noseZ() - shape.tailZ();
    };
    const std::vector<int> ids = content::carIds();
    // Car 0 and the longest car in the catalogue, measured from nose to tail, so a longer car
    // added later is picked up by itself.
    for (const int id : {0, *std::ranges::max_element(ids, {}, length)})
        for (const ScreenShape& shape : screenShapes) {
            SCOPED_TRACE(fmt::format("car {} on {}", id, shape.name));
            Game game{{.scene = "MainMenu", .save = [&](PlayerProgress& record) { record.SelectedCar = id; }}};
            startGraphicsForShots();
            game.run(0.5s);
            fitScreen(shape);
            game.runFrames();
            Transform& turntable = Object::findByName("Turntable")->transform();
            const Camera& camera = *Camera::main();
            const content::CarRecord& record = *content::carRecord(id);
            // The car is stood for by a box: half its outer width to either side, from the ground
            // to its outer height, and from tail to nose. If the eight corners stay on the screen,
            // so does everything inside the box.
            const float side = content::outerWidth(record) / 2;
            // The limits start inside out, so the first corner replaces both. Afterwards they
            // enclose the corners of all 36 angles.
            Vec2 low(1e9f), high(-1e9f);
            for (float angle = 0; angle < 360; angle += 10) {
                turntable.setLocalEuler({0, angle, 0});
                for (const float x : {-side, side})
                    for (const float y : {0.f, content::outerHeight(record)})
                        for (const float z : {record.shape.tailZ(), record.shape.noseZ()}) {
                            // The corners go through the turntable's present matrix, so no frame
                            // has to be drawn between one angle and the next.
                            const Vec3 seen = camera.worldToScreen(Vec3(turntable.localToWorld() * Vec4(x, y, z, 1)));
                            low = min(low, Vec2(seen));
                            high = max(high, Vec2(seen));
                        }
            }
            turntable.setLocalEuler({0, 125, 0}); // Side-on.
            game.runFrames();
            shootIfAsked(fmt::format("menu_car_{}_{}", id, shape.name));
            EXPECT_GT(low.x, 0);
            EXPECT_LT(high.x, Screen::size().x);
            EXPECT_GT(low.y, 0);
            EXPECT_LT(high.y, Screen::size().y);
        }
}

// Started straight in a map, the daily gifts that the pause menu brings up have the tank's picture drawn among the
// first, before the rest of the catalogue.
TEST(GarageScreenPictures, TheCarThatAScreenOnShowWaitsForIsDrawnBeforeTheOthers) {
    Game game{{.scene = "one gridmap",
               .save = [](PlayerProgress& record) { record.SevenDaysRewardSettingsData.Enabled = true; }}};
    startGraphics();
    const std::shared_ptr<Sprite> placeholder = content::carPicturePlaceholder();
    const auto& cars = game.context().CarsData->_carsData;
    const auto drawn = [&] {
        return std::ranges::count_if(cars, [&](const auto& car) { return car->PreviewSprite != placeholder; });
    };
    game.run(2s);
    // Nothing may be drawn while the player drives, so whatever is counted later was drawn because
    // the menu came up.
    ASSERT_EQ(drawn(), 0);
    click("Minimap");
    game.runFrames(2);
    ASSERT_TRUE(isTextVisible("Daily gifts"));
    const CarData& tank = game.context().CarsData->GetCarData(SevenDayRewardService::TANK_CAR_ID);
    ASSERT_TRUE(game.runUntil([&] { return tank.PreviewSprite != placeholder; }, 5s));
    // With those of the pause menu's own screens, not after the whole catalogue.
    EXPECT_LT(drawn(), std::ssize(cars) / 2);
    // The car data has its new sprite already, but the screen that shows it needs a frame to take
    // it over.
    game.runFrames(1);
    EXPECT_EQ(Object::findByName("Tank picture")->require<SpriteImage>().sprite(), tank.PreviewSprite);
}

/// The pixels of a picture that are plainly red.
long redPixels(const Image& picture) {
    // Red has to be bright and more than twice the green: 200 against 90 counts, 200 against 100
    // does not. Blue is not looked at, so a strong magenta counts too.
    return std::ranges::count_if(picture.pixels, [](Color32 pixel) { return pixel.r > 120 && pixel.r > 2 * pixel.g; });
}

// The pause menu's garage in the level shows the paint that the player has just saved.
TEST(GarageScreenPictures, ACarRepaintedInThePaintShopIsDrawnAgainForThePauseMenu) {
    Game game{{.scene = "MainMenu"}};
    startGraphics();
    const CarData& car = game.context().CarsData->GetCarData(0);
    const std::shared_ptr<Sprite> placeholder = content::carPicturePlaceholder();
    ASSERT_TRUE(game.runUntil([&] { return car.PreviewSprite != placeholder; }, 20s));
    // Holding the old sprite keeps its texture alive, so its pixels can still be read after the
    // car has been given a new one.
    const std::shared_ptr<Sprite> before = car.PreviewSprite;
    ASSERT_TRUE(enterPaintShopFromUtah(game));
    pickRedPaint(game);
    click("Save");
    ASSERT_TRUE(game.reachScene("one utah"));
    game.run(2s);
    click("Minimap");
    ASSERT_TRUE(game.runUntil([&] { return car.PreviewSprite != before; }, 5s));
    // The count is compared with the old picture's, so red parts that the car had before do not
    // pass for new paint. The margin of 2000 pixels asks for a painted body and not for a few
    // stray ones.
    EXPECT_GT(redPixels(car.PreviewSprite->texture->read()), redPixels(before->texture->read()) + 2000);
}

TEST_F(GarageScreen, ALockedCarIsShownButNotKeptAndOnlyItsOwnButtonsShow) {
    button(levelCar).Select();
    game.runFrames();
    // Choosing a locked car changes what is on show but not the saved choice. That is why closing
    // and opening the garage again, further down, brings back car 0.
    EXPECT_EQ(game.progress().SelectedCar, 0);
    EXPECT_TRUE(isTextVisible("LEVEL 3 REQUIRED"));
    EXPECT_TRUE(isTextVisible("Locked"));
    EXPECT_FALSE(isTextVisible("Drive"));
    EXPECT_TRUE(button(levelCar)._starFrame->isActive());

    button(adCar).Select();
    game.runFrames();
    EXPECT_TRUE(isTextVisible("Unlock"));
    EXPECT_TRUE(button(adCar)._adsFrame->isActive());

    click("Close garage");
    game.runFrames(2);
    click("Utah");
    game.runFrames(2);
    EXPECT_EQ(garage().SelectedCar()->ID, 0);
}

TEST_F(GarageScreen, TheSpecSheetKeepsItsPlaceWhicheverCarIsChosen) {
    const RectTransform& sheet = findOnScreen("Car sheet");
    const auto place = [&] {
        // Pending layout changes are carried out first. Otherwise the rectangle could still be the
        // one from before the car was chosen.
        Layout::flush();
        return sheet.boundsIn(nullptr);
    };
    // Car 0 is open to the player, so this is the sheet's place without a lock or an ad button.
    // The two locked cars have to leave it there to within half a unit.
    const Rect free = place();
    for (const int car : {levelCar, adCar}) {
        button(car).Select();
        game.runFrames();
        const Rect locked = place();
        EXPECT_NEAR(locked.min.y, free.min.y, 0.5f) << car;
        EXPECT_NEAR(locked.max.y, free.max.y, 0.5f) << car;
    }
}

TEST_F(GarageScreen, OneAdUnlocksTheCarOnceAndWithoutAnAdAPopupSaysSo) {
    button(adCar).Select();
    // The saved list already names the car while the button on screen still offers the ad. A
    // single entry afterwards shows that unlocking does not add it a second time.
    game.progress().UnlockedCars = {adCar};
    click("Unlock");
    ASSERT_TRUE(game.runUntil([] { return isTextVisible("Drive"); }, 5s));
    EXPECT_THAT(game.progress().UnlockedCars, testing::ElementsAre(adCar));
    EXPECT_EQ(game.progress().SelectedCar, adCar);
    EXPECT_FALSE(button(adCar)._adsFrame->isActive());

    button(27).Select();
    // From here on no ad can be loaded, so the click has to end in the popup and not in an endless
    // wait.
    LocalAds::current().setLoadFailure("No fill");
    click("Unlock");
    game.runFrames(2);
    EXPECT_TRUE(isTextVisible("No ad right now"));
    click("OK");
    game.runFrames(2);
    EXPECT_FALSE(isTextVisible("No ad right now"));
}

TEST(GarageScreenList, OpensWithTheSavedCarInView) {
    Game game{{.scene = "MainMenu", .save = [](PlayerProgress& record) {
                   record.UnlockedCars = {adCar};
                   record.SelectedCar = adCar; // In the list's sixth row.
               }}};
    game.run(0.5s);
    auto& list = *Object::findAny<GarageCarButtonsSorter>(Inactive::Include)->object().get<ScrollView>();
    const auto inView = [&] {
        for (const Ref<CarGarageButtonView>& view : garage()._carButtons)
            if (view->_carData->ID == adCar) {
                const RectTransform& port = list.viewport ? *list.viewport : list.rect();
                // The tile's rectangle is converted into the viewport's space, because the two can
                // be compared only there. Half a unit of slack absorbs rounding.
                const Rect tile = view->object().get<RectTransform>()->boundsIn(&port.transform());
                const Rect window = port.bounds();
                return tile.min.y >= window.min.y - 0.5f && tile.max.y <= window.max.y + 0.5f;
            }
        return false;
    };
    click("Utah");
    game.runFrames(3);
    EXPECT_TRUE(inView()) << "on the first opening, after the list's sort";

    // Scrolls to the top, away from the saved car's row. The assertion that the tile is out of
    // view makes the second opening prove something.
    list.setVerticalPosition(1);
    click("Close garage");
    game.runFrames(2);
    ASSERT_FALSE(inView());
    click("Utah");
    game.runFrames(3);
    EXPECT_TRUE(inView());
}

TEST(GarageSorter, PlacesTheTracksCarsInItsOrderAfterThePinnedOneAndTheRestAfterThem) {
    Game game({.scene = "MainMenu"});
    game.run(0.5s);
    click("Utah"); // The list is sorted when it is first shown.
    game.runFrames(2);
    auto& sorter = *Object::findAny<GarageCarButtonsSorter>(Inactive::Include);
    // The tiles are read in the order of the parent's children, which is the order that the sorter
    // sets. The garage's own list of buttons need not follow it.
    const std::vector<Transform*>& tiles = sorter._buttonsParent->children();
    const auto idAt = [&](std::size_t index) {
        return tiles[index]->object().get<CarGarageButtonView>()->_carData->ID;
    };
    EXPECT_EQ(idAt(0), 0);
    EXPECT_EQ(idAt(1), 8);
    EXPECT_EQ(idAt(2), 47);
    EXPECT_EQ(idAt(3), 18);
    EXPECT_EQ(idAt(14), 16);
    EXPECT_EQ(idAt(15), adCar);
}

/// A showcase of three cars, built as a scene would build it.
class Showcase : public testing::Test {
protected:
    Showcase() {
        game.runFrames();
        // The three-ad entry has to be in the progress before a test selects the car, or the
        // counter would have no total to show.
        game.progress().CarRewardUnlockDataHolder.unlockEntries = {{.carId = adCar, .requiredAdCount = 3}};
        assemble([&] {
            Object& root = Object::create("Showcase");
            auto& counter = root.addChild("Counter").add<RewardedAdCounterView>();
            counter._requierCounterText = root.addChild("Needed").add<Text>();
            counter._countdownText = root.addChild("Countdown").add<Text>();
            counter._buttonBlocker = root.addChild("Blocker").add<SpriteImage>();
            auto& buttons = root.addChild("Buttons").add<CarInteractiveButtonsStateMachine>();
            buttons._spawnBtn = root.addChild("Spawn");
            buttons._unlockBtn = root.addChild("Unlock");
            buttons._rewardedUnlockInfo = root.addChild("Info");
            // Buttons and popups start hidden, so one that is active later was shown by the
            // showcase itself.
            for (const Ref<Object>* shown : {&buttons._spawnBtn, &buttons._unlockBtn, &buttons._rewardedUnlockInfo})
                (*shown)->setActive(false);
            auto& show = root.add<showcaseStats>();
            show._rewardedAdCounterView = counter;
            show._carButtonsStateMachine = buttons;
            show.rewardFine = root.addChild("Unlocked popup");
            show.rewardFailed = root.addChild("Failed popup");
            show.adsNotReady = root.addChild("No ad popup");
            for (const Ref<Object>* popup : {&show.rewardFine, &show.rewardFailed, &show.adsNotReady})
                (*popup)->setActive(false);
        });
    }

    // The showcase is found through its static instance, and the accessors below follow its
    // references unchecked. They rely on the constructor having wired up the parts.
    showcaseStats& show() const { return *showcaseStats::instance; }
    RewardedAdCounterView& counter() const { return *show()._rewardedAdCounterView; }
    const CarInteractiveButtonsStateMachine& buttons() const { return *show()._carButtonsStateMachine; }
    std::string needed() const { return counter()._requierCounterText->text(); }

    Game game{{.scene = "MainMenu"}};
};

TEST_F(Showcase, ACarOfThreeAdsCountsEachAndWaitsBetweenThem) {
    show().selectCar(adCar);
    EXPECT_EQ(buttons().CurrentState(), "RewardedAD");
    EXPECT_EQ(needed(), "0/3");
    EXPECT_FALSE(counter().isCounting());

    show().clickUnlockCar();
    ASSERT_TRUE(game.runUntil([&] { return needed() == "1/3"; }, 5s));
    EXPECT_TRUE(counter().isCounting());
    EXPECT_TRUE(counter()._buttonBlocker->isEnabled());
    game.runFrames();
    // The wait between ads is 30 seconds. The range leaves room for the moment that passed since
    // the reward came.
    EXPECT_THAT(std::stoi(counter()._countdownText->text()), testing::AllOf(testing::Ge(28), testing::Le(30)));

    // Looking at another car and coming back must not shorten or drop the wait: it belongs to the
    // car and not to what is on show.
    show().selectCar(0);
    show().selectCar(adCar);
    EXPECT_TRUE(counter().isCounting());
    game.run(31s);
    EXPECT_FALSE(counter().isCounting());
    EXPECT_FALSE(counter()._buttonBlocker->isEnabled());
    EXPECT_EQ(counter()._countdownText->text(), "");

    // The second ad makes it 2/3. The third unlocks the car, which empties the counter's text
    // instead of showing 3/3. The 31 seconds after an ad outlast the wait, so the next click is
    // accepted.
    for (const char* after : {"2/3", ""}) {
        show().clickUnlockCar();
        ASSERT_TRUE(game.runUntil([&] { return needed() == after; }, 5s)) << after;
        game.run(31s);
    }
    EXPECT_EQ(buttons().CurrentState(), "FreeOrUnlocked");
    EXPECT_TRUE(show().rewardFine->isActive());
    EXPECT_THAT(game.progress().UnlockedCars, testing::ElementsAre(adCar));
}

TEST_F(Showcase, ALevelCarOffersNeitherSpawnNorUnlockAndCannotBeSpawned) {
    show().selectCar(levelCar);
    EXPECT_EQ(buttons().CurrentState(), "None");
    EXPECT_FALSE(buttons()._spawnBtn->isActive());
    EXPECT_FALSE(buttons()._unlockBtn->isActive());
    // Looking at a locked car still makes it the session's current car, so the load button can be
    // pressed with one that may not be driven. That press has to pass without an exception.
    EXPECT_EQ(game.session().CurCar, levelCar);
    EXPECT_NO_THROW(show().clickLoadCar());
}

TEST_F(Showcase, LooksAgainWhenTheSevenDayRewardGivesItsTank) {
    show().selectCar(adCar);
    EXPECT_EQ(buttons().CurrentState(), "RewardedAD");
    game.progress().UnlockedCars.push_back(adCar);
    // The event is raised after the car is in the list, because the showcase looks the list up
    // again when it hears it.
    game.context().SevenDayRewardService->OnTankGranted.raise();
    EXPECT_EQ(buttons().CurrentState(), "FreeOrUnlocked");
}

TEST_F(Showcase, AnUnfinishedAdCountsNothing) {
    // The ad still plays but ends without a reward. It must then neither count nor start the wait,
    // or the player would be held up for nothing.
    LocalAds::current().grantsReward = false;
    show().selectCar(adCar);
    show().clickUnlockCar();
    ASSERT_TRUE(game.runUntil([&] { return show().rewardFailed->isActive(); }, 5s));
    EXPECT_EQ(needed(), "0/3");
    EXPECT_FALSE(show().IsCarAdOnCooldown(adCar));
}

TEST(AdCounter, KeepsARunningCountdownAndLetsAPastDeadlineGo) {
    Game game;
    game.runFrames();
    auto& counter = spawn<RewardedAdCounterView>([](RewardedAdCounterView& it) {
        it._countdownText = Object::create("Countdown").add<Text>();
        it._buttonBlocker = Object::create("Blocker").add<SpriteImage>();
    });
    // A deadline that has passed starts nothing, so a wait that ran out in the meantime does not
    // block the button.
    counter.StartCountdown(WallClock::now() - std::chrono::seconds(1));
    EXPECT_FALSE(counter._buttonBlocker->isEnabled());
    EXPECT_FALSE(counter.isCounting());

    const Instant deadline = WallClock::now() + std::chrono::duration_cast<Duration>(std::chrono::milliseconds(29200));
    counter.StartCountdown(deadline);
    // The seconds are rounded up: 29.2 reads 30, so the text does not reach 0 while time is still
    // left.
    EXPECT_EQ(counter._countdownText->text(), "30");
    // The countdown follows real time. A game standing still in a menu must not hold it up.
    Time::setScale(0);
    game.run(10.5s); // The last reading came at 10 s, with 19.2 s to go.
    EXPECT_EQ(counter._countdownText->text(), "20");
    counter.StartCountdown(deadline);
    // By now 18.7 s are left, which would read 19. The text still says 20, so starting again with
    // the same deadline leaves the running countdown and its next reading as they were.
    EXPECT_EQ(counter._countdownText->text(), "20");
    counter.SetUnlock();
    EXPECT_FALSE(counter._buttonBlocker->isEnabled());
    EXPECT_EQ(counter._countdownText->text(), "");
}

} // namespace
} // namespace game
