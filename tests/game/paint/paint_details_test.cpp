/*
 * Opens the paint shop for a car and works its tabs for body colour, decals, text, plate and
 * wheels, partly by clicks and partly by calling their components. What the shop shows comes from
 * two stores, the car's saved customization and pictures kept as Base64 text in the preferences,
 * and the body's saved colours count only when the picture can be read. The fixture opens the
 * shop, and a test that changes either store has to open it again before the change shows.
 */
#include "content/cars/car_record.hpp"
#include "engine/core/object.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/base64.hpp"
#include "engine/ui/controls/input_field.hpp"
#include "engine/ui/controls/slider.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "engine/ui/text/text.hpp"
#include "game/cameras/free/orbit_camera.hpp"
#include "game/damage/appearance/appearance_assets.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/hud/rotate_ui.hpp"
#include "game/paint/body_customization.hpp"
#include "game/paint/color_pickers.hpp"
#include "game/paint/decal_paint.hpp"
#include "game/paint/paint_holder.hpp"
#include "game/paint/paint_manager.hpp"
#include "game/paint/paint_stamps.hpp"
#include "game/paint/texture_saver.hpp"
#include "game/paint/wheels_customization.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/scene_loader_service.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/paint_shop.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

const Color green{0, 1, 0, 1};

/// The paint shop with car 0 in slot 0, as the garage opens it.
class PaintShopParts : public testing::Test {
protected:
    explicit PaintShopParts(std::function<void(PlayerProgress&)> save = {})
        : game({.scene = paintManager::sceneName, .save = std::move(save)}) {
        game.run(0.5s);
    }

    // Loads the shop anew, so that it reads the saved data and the preferences again. References
    // into the old scene are not to be used after it; the accessors below look their component up
    // at each call.
    void reopen() {
        game.context().SceneLoaderService->LoadSceneAsync(paintManager::sceneName);
        // The scene asked for has the name of the one already open, so a frame passes before
        // waiting for that name.
        game.runFrames();
        ASSERT_TRUE(game.reachScene(paintManager::sceneName));
        game.run(0.5s);
    }
    void tab(std::string_view name) {
        click(name);
        game.runFrames(2);
    }
    /// Touches the car where it faces the camera, and commits the stamp there.
    void stamp(float height) {
        // The touch places a stamp, Apply commits it, and going back to Decals leaves the shop
        // ready for the next one.
        clickAt(onTheCar(height));
        game.runFrames(3);
        click("Apply");
        game.runFrames(2);
        tab("Decals");
    }
    static BodyCustomization& body() { return *Object::findAny<BodyCustomization>(); }
    static DecalPaint& decals() { return *Object::findAny<DecalPaint>(); }
    static WheelsCustomization& wheels() { return *Object::findAny<WheelsCustomization>(); }
    static TextManagement& text() { return *Object::findAny<TextManagement>(); }
    static paintManager& manager() { return *paintManager::instance; }
    // Refers to the live picture, which the next stamp changes; copy it to compare later.
    static const Image& layer() { return body().renderText->image(); }
    static long painted() {
        return std::ranges::count_if(layer().pixels, [](Color32 texel) { return texel.a > 0; });
    }
    const CarCustomizationData& saved(int slot = 0) const { return game.context().GetCarCustomizationData(0, slot); }

    Game game;
};

class WithSavedColours : public PaintShopParts {
protected:
    WithSavedColours() : PaintShopParts([](PlayerProgress&) {}) {
        // The base has opened the shop by now, so these values show only after a reopen.
        CarCustomizationData& looks = game.context().GetCarCustomizationData(0, 0);
        looks.colorPaint0 = green;
        looks.metal = 0.7f;
        looks.plate = "OLD 1";
    }
};

TEST_F(WithSavedColours, SavedColoursShowOnlyWithTheirPictureAndADamagedPictureCountsAsMissing) {
    const Color factory = manager().holderPaint->bodyPaint->color();
    reopen();
    EXPECT_EQ(body().drawMat->color(), factory);
    EXPECT_FLOAT_EQ(body().drawMat->getFloat("_Metal"), 0);
    EXPECT_FLOAT_EQ(body().drawMat->getFloat("_Glossiness"), 0.9f);

    Preferences::setString(TextureSaver::previewKey(0, 0), encodeBase64(encodePng(Image(4, 4))));
    // Two kinds of damage: text that is not Base64, and Base64 whose bytes are no PNG.
    for (const std::string& damaged : {std::string("not Base64 at all!"), encodeBase64("not a PNG")}) {
        Preferences::setString(TextureSaver::decalKey(0, 0), damaged);
        // Announced first, as the error comes up during the reopen.
        expectError("counts as missing");
        reopen();
        EXPECT_EQ(body().drawMat->color(), factory);
        EXPECT_FALSE(body().loadedTexture);
        EXPECT_TRUE(Preferences::has(TextureSaver::previewKey(0, 0)));
        // The colour stays in the save; it is only not shown.
        EXPECT_EQ(saved().colorPaint0.Value(), green);
    }

    // A whole picture brings its colours, at its own size.
    Image picture(64, 32);
    // A single texel off the centre, in a picture that is not square, tells a flipped, moved or
    // resized copy from the original.
    picture.at(3, 5) = Color32::from(Color::red);
    Preferences::setString(TextureSaver::decalKey(0, 0), encodeBase64(encodePng(picture)));
    reopen();
    EXPECT_EQ(body().drawMat->color(), green);
    EXPECT_FLOAT_EQ(body().drawMat->getFloat("_Metal"), 0.7f);
    ASSERT_TRUE(body().loadedTexture);
    EXPECT_EQ(body().loadedTexture->image(), picture);
}

TEST_F(WithSavedColours, TheDrivenCarTakesADamagedPictureForNoneAndKeepsItsFactoryPaint) {
    Preferences::setString(bodyMesh::decalKey(0, 0), encodeBase64("not a PNG"));
    expectError("cannot be read");
    game.context().SceneLoaderService->LoadSceneAsync("one gridmap");
    ASSERT_TRUE(game.reachScene("one gridmap"));
    game.run(0.5s);
    // Without a readable picture the saved green is not put on the car, yet it stays in the save.
    EXPECT_NE(bodyMesh::instance->bodyMat->color(), green);
    EXPECT_EQ(saved().colorPaint0.Value(), green);
}

/// Whether a picker shows that colour, give or take what its square can show.
void expectPickerShows(const QuadPaletteColorPicker& picker, Color color) {
    // A channel may be off by 0.06, because a square blended from a few corners cannot hold each
    // colour exactly.
    const Color shown = picker.SelectedColor();
    EXPECT_NEAR(shown.r, color.r, 0.06f);
    EXPECT_NEAR(shown.g, color.g, 0.06f);
    EXPECT_NEAR(shown.b, color.b, 0.06f);
}

TEST_F(PaintShopParts, TheBodysPickerStartsAtTheCarsOwnColourAndChangesNothingByIt) {
    const Color factory = manager().holderPaint->bodyPaint->color();
    tab("Colour");
    expectPickerShows(*body()._colorPicker, factory);
    // Compared exactly, unlike the picker: had opening the tab written the picker's nearest colour
    // to the car, it could differ slightly.
    EXPECT_EQ(body().drawMat->color(), factory);
}

TEST_F(WithSavedColours, TheBodysPickerStartsAtTheSavedColourThatGoesWithASavedPicture) {
    // A blank 8 by 8 picture will do, as it only has to be readable for the saved colours to
    // count.
    Preferences::setString(TextureSaver::decalKey(0, 0), encodeBase64(encodePng(Image(8, 8))));
    reopen();
    tab("Colour");
    expectPickerShows(*body()._colorPicker, green);
    EXPECT_EQ(body().drawMat->color(), green);
}

TEST_F(PaintShopParts, TheRimsPickerStartsAtTheRimsOwnColourFactoryOrSaved) {
    tab("Wheels");
    expectPickerShows(*wheels()._colorPicker, content::carRecord(0)->wheels.rimColor);
    const Color bronze = Color::hex(0xA06030);
    // No picture is stored here: unlike the body's colour, the rims' colour is shown without one.
    game.context().GetCarCustomizationData(0, 0).colorRim = bronze;
    reopen();
    tab("Wheels");
    expectPickerShows(*wheels()._colorPicker, bronze);
}

TEST_F(PaintShopParts, ThePalettesStartIsIgnoredAndLaterPicksPaintTheChosenColour) {
    const Color factory0 = body().pickerColorBody0, factory1 = body().pickerColorBody1;
    EXPECT_FALSE(body().originalBtn->isActive()); // The car has no factory picture.
    // The palette first speaks when its tab first opens.
    tab("Colour");
    // Set once the palette has spoken for the first time; that first colour is not taken as a
    // pick.
    EXPECT_TRUE(body().firstBodyPicker);
    EXPECT_EQ(body().pickerColorBody0, factory0);
    clickAt(screenPoint(findOnScreen("Palette"), {0.9f, 0.9f}));
    game.runFrames();
    EXPECT_NE(body().pickerColorBody0, factory0);
    EXPECT_EQ(body().drawMat->color(), body().pickerColorBody0);
    EXPECT_EQ(body().pickerColorBody1, factory1);

    const Color first = body().pickerColorBody0;
    // From here on picks go to the second colour, the pearl, and the first stays as it was.
    click("Pearl");
    game.runFrames();
    clickAt(screenPoint(findOnScreen("Palette"), {0.1f, 0.5f}));
    game.runFrames();
    EXPECT_EQ(body().pickerColorBody0, first);
    EXPECT_NE(body().pickerColorBody1, factory1);
    EXPECT_EQ(body().drawMat->getColor("_PearlescentColor"), body().pickerColorBody1);
}

TEST_F(PaintShopParts, TheHighestSlotSavedStaysTheHighest) {
    struct Case {
        int stored, slot, expected;
    };
    for (const Case c : {Case{3, 1, 3}, Case{0, 2, 2}, Case{1, 1, 1}}) {
        game.progress().SlotsConfig.slots.at(0) = c.stored;
        game.session().CurCarSlot = c.slot;
        // The larger of the two wins: 3 stored and slot 1 keep 3, while 0 stored and slot 2 give
        // 2.
        manager().SetSlots();
        EXPECT_EQ(game.progress().SlotsConfig.slots.at(0), c.expected) << c.stored << " " << c.slot;
    }
}

TEST_F(PaintShopParts, UndoTakesTheNewestStampAndPrintsTheOthersAgain) {
    tab("Decals");
    stamp(0.45f);
    // A copy, since the second stamp changes the layer itself.
    const Image afterFirst = layer();
    stamp(0.6f);
    ASSERT_EQ(decals().allSprites.size(), 2u);
    EXPECT_GT(painted(), std::ranges::count_if(afterFirst.pixels, [](Color32 texel) { return texel.a > 0; }));
    click("Undo");
    game.runFrames(2);
    EXPECT_EQ(decals().allSprites.size(), 1u);
    // Equal to the last texel: what the second stamp covered of the first has to come back too.
    EXPECT_EQ(layer(), afterFirst);
    click("Undo");
    game.runFrames(2);
    EXPECT_EQ(painted(), 0);
    EXPECT_FALSE(decals().undoBtn->isActive());
}

TEST_F(PaintShopParts, ClearHidesTheStampsUntilUndoButANewStampSettlesIt) {
    tab("Decals");
    stamp(0.45f);
    const Image afterFirst = layer();
    stamp(0.6f);
    click("Clear");
    game.runFrames(2);
    // Clear takes the newest stamp for good, and hides the others.
    ASSERT_EQ(decals().allSprites.size(), 1u);
    EXPECT_FALSE(decals().allSprites[0]->object().isActive());
    EXPECT_EQ(painted(), 0);
    click("Undo");
    game.runFrames(2);
    EXPECT_TRUE(decals().allSprites[0]->object().isActive());
    EXPECT_EQ(layer(), afterFirst);

    // Only one stamp is left, so this Clear removes it and has none to hide. The next Undo
    // therefore takes the new stamp and brings nothing back.
    click("Clear");
    game.runFrames(2);
    stamp(0.5f);
    click("Undo");
    game.runFrames(2);
    EXPECT_TRUE(decals().allSprites.empty());
    EXPECT_EQ(painted(), 0);

    // A second Clear takes only the newest of the hidden stamps; Undo brings back the one left.
    stamp(0.4f);
    stamp(0.5f);
    stamp(0.6f);
    click("Clear");
    game.runFrames(2);
    // Three stamps became two hidden ones, and this leaves one.
    click("Clear");
    game.runFrames(2);
    click("Undo");
    game.runFrames(2);
    ASSERT_EQ(decals().allSprites.size(), 1u);
    EXPECT_TRUE(decals().allSprites[0]->object().isActive());
    EXPECT_GT(painted(), 0);
}

TEST_F(PaintShopParts, OriginalTakesTheNewestAndHidesTheRest) {
    tab("Decals");
    stamp(0.45f);
    stamp(0.6f);
    decals().clickOriginal();
    game.runFrames(2);
    ASSERT_EQ(decals().allSprites.size(), 1u);
    EXPECT_FALSE(decals().allSprites[0]->object().isActive());
    // On the stamps it works like Clear; the difference is that the body then carries the original
    // picture.
    EXPECT_EQ(decals().renderMat->mainTexture(), decals().originalTexture);
}

TEST_F(PaintShopParts, ATouchOnTheCarMakesOneStampUntilItIsCommitted) {
    tab("Decals");
    clickAt(onTheCar(0.45f));
    game.runFrames(2);
    // Apply has not been clicked, so the second touch goes to the same stamp instead of adding
    // one.
    clickAt(onTheCar(0.55f));
    game.runFrames(2);
    EXPECT_EQ(decals().allSprites.size(), 1u);
    EXPECT_TRUE(decals().nowTargetFocusedDecal);
    EXPECT_GT(painted(), 0); // It shows while it is placed.
}

TEST_F(PaintShopParts, FlipsMirrorTheStampAndTheZoomSetsHowNearTheCameraCircles) {
    tab("Decals");
    clickAt(onTheCar(0.45f));
    game.runFrames(2);
    // The sizer gives the magnitude and the flip the sign, so two flips restore the start.
    const float across = decals().decalSizerX->size;
    click("Flip across");
    game.runFrames();
    EXPECT_FLOAT_EQ(decals().curSpriteDecal->scale.x, -across);
    click("Flip across");
    game.runFrames();
    EXPECT_FLOAT_EQ(decals().curSpriteDecal->scale.x, across);

    decals().zoomSlider->setValue(0.5f);
    game.runFrames();
    EXPECT_FLOAT_EQ(decals().orbitCam->distance, 4.125f);
    // Opening another tab replaces the distance that the slider set.
    tab("Colour");
    EXPECT_FLOAT_EQ(decals().orbitCam->distance, 5.25f);
}

TEST_F(PaintShopParts, TheCarouselWrapsAndAPickBeforeAnyStampOnlyChoosesThePicture) {
    tab("Decals");
    const int tiles = decals().spritesHolder->childCount();
    ASSERT_GE(tiles, 12);
    const auto tilePicture = [&](int n) {
        return decals().spritesHolder->child(n).child(0).object().require<SpriteImage>().sprite();
    };
    // The first place shows the tile before the current one and the third the one after. At tile 0
    // the one before is the last, and Next steps down, so with 12 tiles it goes from 0 to 11.
    EXPECT_EQ(decals().spritesBar[0]->sprite(), tilePicture(tiles - 1));
    decals().clickNextSpriteBar();
    EXPECT_EQ(decals().curDecalN, tiles - 1);
    EXPECT_EQ(decals().spritesBar[2]->sprite(), tilePicture(0));

    click("All decals");
    game.runFrames(2);
    EXPECT_FALSE(isTextVisible("All decals"));
    click("Decal 3");
    game.runFrames(2);
    EXPECT_EQ(decals().curDecalN, 3);
    EXPECT_TRUE(isTextVisible("All decals")); // The pick closed the picker.
    clickAt(onTheCar(0.45f));
    game.runFrames(2);
    EXPECT_EQ(decals().curSpriteDecal->texture, tilePicture(3)->texture);
}

TEST_F(PaintShopParts, ThePickerOpensAndClosesOnlyFromItsOwnTab) {
    tab("Colour");
    // Raised directly, without a button, while another tab is open: the request names Decals and
    // must be ignored.
    CustomizationButton::OnClickSubPaint.raise(PaintType::Decals, SubPaintType::SelectDecals);
    game.runFrames();
    EXPECT_EQ(PaintUiController::GetSubPaintType(), SubPaintType::None);
    tab("Decals");
    click("All decals");
    game.runFrames();
    EXPECT_EQ(PaintUiController::GetSubPaintType(), SubPaintType::SelectDecals);
    click("Back");
    game.runFrames();
    EXPECT_EQ(PaintUiController::GetSubPaintType(), SubPaintType::None);
    EXPECT_TRUE(isTextVisible("All decals"));
}

TEST_F(PaintShopParts, TheFontCarouselWrapsBothWays) {
    TextManagement& words = text();
    words.fonts = {Typeface::Display, Typeface::DejaVuSerif, Typeface::DejaVuMono};
    words.curFontN = 1;
    // Prev steps the index up: 1, 2, then 0 of three. The bar shows the fonts before, at and after
    // it, so index 2 gives fonts 1, 2 and 0, and the text takes font 2.
    words.clickPrevFontBar();
    const auto shown = [&] {
        std::array<Typeface, 3> faces;
        for (int place = 0; place < 3; ++place)
            faces[place] = words.fontsBar[place]->style().typeface;
        return faces;
    };
    using enum Typeface;
    EXPECT_EQ(shown(), (std::array{DejaVuSerif, DejaVuMono, Display}));
    EXPECT_EQ(words.decalText->style().typeface, DejaVuMono);
    words.clickPrevFontBar();
    EXPECT_EQ(shown(), (std::array{DejaVuMono, Display, DejaVuSerif}));
    // Next steps down, 0 to 2 to 1, back where it began.
    words.clickNextFontBar();
    words.clickNextFontBar();
    EXPECT_EQ(words.curFontN, 1);
}

TEST_F(WithSavedColours, OpeningThePlateTabKeepsTheSavedPlate) {
    reopen();
    EXPECT_EQ(text().inputFieldPlate->text(), "OLD 1");
    EXPECT_EQ(manager().holderPaint->plate->text(), "OLD 1");
    tab("Plate");
    // Saving right after the tab opens must write the plate that was there, not a default.
    text().savePlate();
    EXPECT_EQ(saved().plate, "OLD 1");

    game.context().GetCarCustomizationData(0, 0).plate = "";
    reopen();
    const std::string shown = manager().holderPaint->plate->text();
    EXPECT_FALSE(shown.empty());
    // The car shows a plate of its own, and saving stores that very text.
    text().savePlate();
    EXPECT_EQ(saved().plate, shown);
}

TEST_F(PaintShopParts, RimsAndTyresGoRoundAndTheCatalogueDefaultsAreSaved) {
    const CarData& car = game.context().CarsData->GetCarData(0);
    EXPECT_EQ(wheels().rimsN, car.DefaultRimIndex);
    EXPECT_EQ(wheels().tyreTypeN, car.DefaultTireIndex);
    wheels().saveWheels();
    EXPECT_EQ(saved().rimsN.Value(), car.DefaultRimIndex);
    EXPECT_EQ(saved().tireN.Value(), car.DefaultTireIndex);

    // 22 is the last rim, so the next is 0, and one back from 0 is 22 again. Tyres go round in the
    // same way after 5.
    wheels().setRimsVisuals(22);
    wheels().clickNextRim();
    EXPECT_EQ(wheels().rimsN, 0);
    wheels().clickPrevRim();
    EXPECT_EQ(wheels().rimsN, 22);
    wheels().tyreTypeN = 5;
    wheels().clickNextTire();
    EXPECT_EQ(wheels().tyreTypeN, 0);
    EXPECT_EQ(wheels().rimsN, 22);
    const auto type = Resources::load<WheelsTypeData>(WheelsTypeData::path(0));
    // The meshes on the car must be those at the chosen indices, rim 22 and tyre 0.
    EXPECT_EQ(wheels().rimsVisuals.at(0)->mesh(), type->Rims.at(22));
    EXPECT_EQ(wheels().rubbersFilters.at(0)->mesh(), type->Rubbers.at(0));
}

TEST_F(PaintShopParts, EveryCarThatMayBeTunedComesInWithPaintToStampOn) {
    for (const auto& car : game.context().CarsData->_carsData) {
        if (!car->EnabledTuning)
            continue;
        // Chosen before the reopen, because the shop takes the current car when it opens.
        game.session().CurCar = car->ID;
        reopen();
        const paintHolder& holder = *manager().holderPaint;
        EXPECT_FALSE(holder.paintParts.empty()) << car->ID;
        // Touches on the car need a body to hit; more than 1000 triangles rules out an empty or
        // token mesh.
        EXPECT_GT(decals().combineCollider->mesh()->triangleCount(), 1000) << car->ID;
        // A car without rims to choose, as the tank, has a stand-in for the wheels' tab.
        EXPECT_EQ(isTextVisible("Wheels"), car->IsHaveRims) << car->ID;
        EXPECT_EQ(isTextVisible("No wheels"), !car->IsHaveRims) << car->ID;
        if (car->IsHaveRims) {
            EXPECT_GE(holder.filterRims.size(), 4u) << car->ID;
        }
    }
}

TEST_F(PaintShopParts, SaveGoesBackToTheMapThatThePaintShopWasOpenedFrom) {
    game.context().SceneLoaderService->LoadSceneAsync("one utah");
    ASSERT_TRUE(game.reachScene("one utah"));
    game.run(1s);
    game.context().SceneLoaderService->LoadSceneAsync(paintManager::sceneName);
    ASSERT_TRUE(game.reachScene(paintManager::sceneName));
    game.run(0.5s);
    // Nothing here names the map again; the shop has to remember where it was opened from.
    click("Save");
    ASSERT_TRUE(game.reachScene("one utah"));
}

} // namespace
} // namespace game
