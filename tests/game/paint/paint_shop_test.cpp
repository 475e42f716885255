/*
 * Paints a car by clicks and typing, saves it, and checks that the map shows the same look after
 * the game has been closed and started again from the same data folder. A second case makes the
 * painted layer unreadable and checks that saving then stores neither colours nor pictures. Small
 * helpers read the stored picture back from the preferences and count painted texels.
 */
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects/text_mesh.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/text/base64.hpp"
#include "game/damage/appearance/appearance_assets.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/paint/body_customization.hpp"
#include "game/paint/decal_paint.hpp"
#include "game/paint/paint_manager.hpp"
#include "game/paint/paint_stamps.hpp"
#include "game/paint/texture_saver.hpp"
#include "game/paint/wheels_customization.hpp"
#include "game/state/catalogue/cars_data.hpp"
#include "game/state/gameplay/gameplay_manager.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/paint_shop.hpp"
#include "support/picture.hpp"
#include "support/temporary_folder.hpp"

#include <chrono>
#include <cstdio>

namespace game {
namespace {

using namespace engine;
using namespace support;

// Looked up at each call, and only to be used while the paint shop is open.
DecalPaint& decals() {
    return *Object::findAny<DecalPaint>();
}

/// Texels that any paint went into.
long paintedTexels(const Image& layer) {
    return std::ranges::count_if(layer.pixels, [](Color32 texel) { return texel.a > 0; });
}

// Undoes what saving does: Base64 text to bytes, bytes to picture. Either step failing gives an
// empty picture, which matches no painted layer.
Image storedImage(const std::string& key) {
    const auto bytes = decodeBase64(Preferences::getString(key));
    Result<Image> image = bytes ? decodeImage(*bytes) : Failure{"not Base64"};
    return image ? std::move(*image) : Image();
}

TEST(PaintShop, ByClicksAPaintedCarDrivesWithTheSameLookAfterARestart) {
    // Declared first so that it outlives both games; it is what the second has from the first.
    TemporaryFolder data;
    Image layer;
    std::string plate;
    int rim = 0;
    Vec2 stampShine;
    {
        // In a block of its own, so that this game is gone before the next one reads the folder.
        Game game({.scene = "MainMenu", .dataFolder = data.path()});
        game.run(1s);
        ASSERT_TRUE(enterPaintShopFromUtah(game));

        pickRedPaint(game);

        click("Decals");
        game.runFrames(2);
        clickAt(onTheCar(0.45f));
        game.runFrames(3);
        click("Apply");
        game.runFrames(2);

        click("Text");
        game.runFrames(2);
        clickAt(onTheCar(0.55f, 12));
        game.runFrames(3);
        click("Apply");
        game.runFrames(2);
        EXPECT_EQ(decals().allSprites.size(), 2u);

        click("Plate");
        game.runFrames(2);
        click("Plate text");
        // One press and release for each character to remove, each with a frame of its own to be
        // noticed. The saved plate is compared whole, so nothing of the old text may remain.
        for (int letter = 0; letter < 9; ++letter) {
            InputFeed::key(Key::Backspace, true);
            game.runFrames();
            InputFeed::key(Key::Backspace, false);
            game.runFrames();
        }
        typeText("DW 42");
        game.runFrames(2);

        click("Wheels");
        game.runFrames(2);
        click("Rims on");
        game.runFrames(2);
        rim = Object::findAny<WheelsCustomization>()->rimsN;
        // Copied now, because Save leaves the shop and its components go with it.
        layer = Object::findAny<BodyCustomization>()->renderText->image();
        const Material& shopPaint = *Object::findAny<BodyCustomization>()->drawMat;
        stampShine = {shopPaint.getFloat("_DecalTransparency"), shopPaint.getFloat("_DecalReflection")};

        // The pictures are written within a dozen frames; the slowest of them is the time that saving takes.
        click("Save");
        double slowest = 0;
        // Measured on the real clock, as a frame's game time does not tell how long it took. The
        // figure is only reported; no limit is checked.
        for (int frame = 0; frame < 12; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            game.runFrames();
            slowest =
                std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        RecordProperty("slowest_saving_frame_ms", static_cast<int>(slowest * 1000));
        std::printf("Slowest frame while saving: %.0f ms\n", slowest * 1000);
        ASSERT_TRUE(game.reachScene("one utah"));

        const CarCustomizationData& saved = game.context().GetCarCustomizationData(0, 0);
        // A colour picked on the palette comes out close to the one aimed at, hence the tolerance.
        EXPECT_NEAR(saved.colorPaint0.Value().r, 0.9f, 0.02f);
        EXPECT_NEAR(saved.colorPaint0.Value().g, 0.09f, 0.02f);
        EXPECT_EQ(saved.plate, "DW 42");
        EXPECT_EQ(saved.rimsN.Value(), rim);
        // Rules out that the comparison below passes on two empty pictures.
        EXPECT_GT(paintedTexels(layer), 1000);
        EXPECT_EQ(storedImage(TextureSaver::decalKey(0, 0)), layer);
        EXPECT_TRUE(Preferences::has(TextureSaver::previewKey(0, 0)));
        plate = saved.plate;
    }

    Game again({.scene = "one utah", .dataFolder = data.path()});
    again.run(1s);
    const bodyMesh& body = *bodyMesh::instance;
    // The same picture on the same UVs: every stamp where it was put, and the right way round.
    EXPECT_EQ(body.bodyMat->getTexture("_Decal")->image(), layer);
    // The stamps' shine has to be the same on the driven car as it was in the shop.
    EXPECT_EQ(Vec2(body.bodyMat->getFloat("_DecalTransparency"), body.bodyMat->getFloat("_DecalReflection")),
              stampShine);
    EXPECT_NEAR(body.bodyMat->color().r, 0.9f, 0.02f);
    EXPECT_EQ(body.text->text(), plate);
    EXPECT_EQ(body.rimsN, rim);
}

TEST(PaintShop, ASaveWhoseDecalCannotBeReadLeavesTheSlotAsItWas) {
    /// As when the graphics device loses the layer's pixels.
    class Unreadable : public Texture {
    public:
        Unreadable() : Texture(8, 4) {}
        Image read() const override { return {}; }
    };
    Game game({.scene = "MainMenu"});
    game.run(1s);
    ASSERT_TRUE(enterPaintShopFromUtah(game));
    // A reference into the live data, so the checks after Save see what Save wrote.
    const CarCustomizationData& saved = game.context().GetCarCustomizationData(0, 0);
    // The slot must start without colours, or the checks after the save would prove nothing.
    ASSERT_FALSE(saved.colorPaint0.HasValue());
    pickRedPaint(game);
    // Swapped in after the painting, so that only saving meets it.
    Object::findAny<BodyCustomization>()->renderText = std::make_shared<Unreadable>();

    support::expectError("could not be read");
    click("Save");
    ASSERT_TRUE(game.reachScene("one utah"));
    EXPECT_FALSE(saved.colorPaint0.HasValue()) << "no red over the old picture";
    EXPECT_FALSE(saved.metal.HasValue());
    EXPECT_FALSE(Preferences::has(TextureSaver::decalKey(0, 0)));
    EXPECT_FALSE(Preferences::has(TextureSaver::previewKey(0, 0))) << "nor a red preview of it";
}

} // namespace
} // namespace game
