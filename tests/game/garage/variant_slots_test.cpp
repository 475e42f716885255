/*
 * Drives the screen that shows a car's painted variants and checks the tiles it builds, the slot
 * it hands to the session and the marks it leaves for analytics. Each test first sets the saved
 * slot count, adding stored previews where it needs them, then opens the screen and reads the
 * tiles a frame later. The slot that was clicked travels on through the session to the paint
 * scene. Progress, session and preferences are shared state, so they have to be in place before
 * the screen opens.
 */
#include "engine/core/object.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/base64.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "game/garage/showcase_stats.hpp"
#include "game/paint/paint_manager.hpp"
#include "game/paint/texture_saver.hpp"
#include "game/services/car_analytics.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/game_context.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

/// The variant screen of a showcase, built as a scene would build it.
class VariantSlots : public testing::Test {
protected:
    VariantSlots() {
        game.runFrames();
        engine::assemble([&] {
            Object& root = Canvas::create("Showcase").object();
            auto& buttons = root.addChild("Buttons").add<CarInteractiveButtonsStateMachine>();
            buttons._spawnBtn = root.addChild("Spawn");
            buttons._unlockBtn = root.addChild("Unlock");
            buttons._rewardedUnlockInfo = root.addChild("Info");
            auto& show = root.add<showcaseStats>();
            show._carButtonsStateMachine = buttons;
            show.allCarUI = root.addChild("All cars");
            show.singleCarUI = root.addChild("One car");
            show.singleCarHolder = show.singleCarUI->addChild("Slots").transform();
            show.customizationAsk = root.addChild("New variant?");
            show.customizationSlotAsk = root.addChild("Repaint?");
            // The list of all cars stays active while the single-car view starts hidden, so a test
            // that finds them the other way round knows that opening the view swapped them.
            for (const Ref<Object>* hidden : {&show.singleCarUI, &show.customizationAsk, &show.customizationSlotAsk})
                (*hidden)->setActive(false);
        });
        game.runFrames();
    }

    static showcaseStats& show() { return *showcaseStats::instance; }
    /// The tiles in order, the new-variant tile last, after the frame that removes the old ones.
    std::vector<Object*> tiles() {
        game.runFrames();
        std::vector<Object*> found;
        for (Transform* tile : show().singleCarHolder->children())
            found.push_back(&tile->object());
        return found;
    }
    // Stores a picture as the base64 text of its PNG, under the key the tiles look up; for car 0
    // and slot 1 that key is preview0s1.
    void storePreview(int car, int slot, Image picture) {
        Preferences::setString(TextureSaver::previewKey(car, slot), encodeBase64(encodePng(picture)));
    }

    Game game{{.scene = "MainMenu"}};
};

TEST_F(VariantSlots, ShowOneTileForEachSavedSlotThenOneForANewVariant) {
    struct Case {
        int saved;   ///< The highest slot saved.
        int newSlot; ///< What a new variant gets.
    };
    // Both cases run on the same screen, so the second also proves that old tiles are replaced:
    // two saved slots give 2 + 2 = 4 tiles, not 4 on top of the 2 from before.
    for (const Case c : {Case{0, 1}, Case{2, 3}}) {
        game.progress().SlotsConfig.slots.at(0) = c.saved;
        // A leftover slot from earlier play; the 0 expected below can then come from nothing but
        // selecting and opening the car.
        game.session().CurCarSlot = 2;
        for (int slot = 1; slot <= c.saved; ++slot)
            storePreview(0, slot, Image(8, 4, Color32::from(Color::red)));
        show().selectCar(0);
        show().openSingleCar();
        const std::vector<Object*> shown = tiles();
        ASSERT_EQ(std::ssize(shown), c.saved + 2) << c.saved;
        EXPECT_TRUE(shown.back()->get<CreateNewCarVariant>());
        EXPECT_EQ(game.session().CurCarSlot, 0);
        EXPECT_EQ(show().slotsCountForThisCar, c.newSlot);
        const CarPresetView& first = shown.front()->require<CarPresetView>();
        EXPECT_TRUE(first._carView->isActive());
        EXPECT_FALSE(first._emptyView->isActive());
        // Tile 0 is the car as it comes and uses the other view. From 1 on, the tile index equals
        // the slot number, and the odd 8 by 4 size shows that the stored picture was decoded.
        for (int slot = 1; slot <= c.saved; ++slot) {
            const CarPresetView& painted = shown.at(slot)->require<CarPresetView>();
            EXPECT_TRUE(painted._emptyView->isActive());
            ASSERT_TRUE(painted._carRawImage->texture());
            EXPECT_EQ(painted._carRawImage->texture()->size(), Vec2i(8, 4));
        }
    }
    EXPECT_TRUE(show().singleCarUI->isActive());
    EXPECT_FALSE(show().allCarUI->isActive());
}

TEST_F(VariantSlots, AMissingOrDamagedPreviewLeavesItsTileBlankButChoosable) {
    game.progress().SlotsConfig.slots.at(0) = 2;
    Preferences::setString(TextureSaver::previewKey(0, 2), "not a picture");
    // Slot 1 has nothing stored and slot 2 holds text that is no picture. Both errors are
    // announced before the screen opens, because they are raised while it fills its tiles.
    expectError("No saved RenderTexture found with key: preview0s1");
    expectError("preview0s2");
    show().openSingleCar();
    const std::vector<Object*> shown = tiles();
    ASSERT_EQ(shown.size(), 4u);
    for (int slot : {1, 2})
        EXPECT_FALSE(shown.at(slot)->require<CarPresetView>()._carRawImage->texture()) << slot;
    show().clickSlot(2);
    EXPECT_EQ(game.session().CurCarSlot, 2);
}

// Three slots are saved for this car, yet one tile appears: the saved count does not matter for a
// car that has no variants.
TEST_F(VariantSlots, ACarWithoutVariantsShowsOnlyItselfAndNoNewVariant) {
    game.progress().SlotsConfig.slots.at(77) = 3;
    game.progress().UnlockedCars.push_back(77);
    show().selectCar(77);
    show().openSingleCar();
    const std::vector<Object*> shown = tiles();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown.front()->get<CarPresetView>());
}

TEST_F(VariantSlots, ANewVariantTakesTheNextSlotAndARepaintKeepsItsOwn) {
    game.progress().SlotsConfig.slots.at(0) = 2;
    storePreview(0, 1, Image(4, 4));
    storePreview(0, 2, Image(4, 4));
    show().openSingleCar();
    // Called for the frame it runs; the list itself is not needed.
    tiles();
    show().clickSlot(2);
    show().clickOpenPreCustomizationSlot();
    show().openCustomization();
    // Slot 2 is kept, where a new variant would have got 3.
    EXPECT_EQ(game.session().CurCarSlot, 2);
    EXPECT_EQ(game.session().LastLevel, "MainMenu");
    ASSERT_TRUE(game.reachScene(paintManager::sceneName));
}

TEST_F(VariantSlots, EachPressMarksTheCarChangeWithTheCarOnShowAndItsPaint) {
    game.progress().SlotsConfig.slots.at(0) = 1;
    storePreview(0, 1, Image(4, 4));
    show().selectCar(0);
    show().openSingleCar();
    const std::vector<Object*> shown = tiles();
    ASSERT_EQ(shown.size(), 3u);
    // Taken from the car data instead of being written out. The check below stops two blank names
    // from passing as equal.
    const std::string carName = GameContext::Instance->CarsData->findCarData(0)->GetCarNameForAnalytics();
    ASSERT_FALSE(carName.empty());

    // Clears the marks first, so that a value left by the previous press cannot satisfy the next
    // check, and returns copies that outlast the next clearing.
    const auto press = [](const Ref<Button>& button) {
        CarAnalytics::ClearData();
        button->clicked.raise(); // The fixture lays no tiles out, so they cannot be pressed on screen.
        return std::pair{*CarAnalytics::custom_type, *CarAnalytics::name};
    };
    EXPECT_EQ(press(shown.at(0)->require<CarPresetView>()._carButton), std::pair(std::string("default"), carName));
    EXPECT_EQ(press(shown.at(1)->require<CarPresetView>()._customizedCarButton),
              std::pair(std::string("old_custom"), carName));
    EXPECT_EQ(game.session().CurCarSlot, 1);

    // Slot 1 is still the chosen one here, and going on to paint it replaces the mark of the press
    // with one of its own.
    CarAnalytics::ClearData();
    show().clickOpenPreCustomizationSlot();
    show().openCustomization();
    EXPECT_EQ(*CarAnalytics::custom_type, "new_custom");
    EXPECT_EQ(*CarAnalytics::name, carName);
}

} // namespace
} // namespace game
