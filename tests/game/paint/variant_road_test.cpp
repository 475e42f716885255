/*
 * Goes through the garage's interface to paint a second variant of a car and then returns to the
 * first. Slot 0 is the car as it comes and slot 1 the new one; the test follows the session's
 * current slot, the saved keys of both slots and the colour of the body on the road. The final
 * colour is compared with one read before the showroom is opened.
 */
#include "engine/core/time.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/material.hpp"
#include "game/damage/body_mesh.hpp"
#include "game/garage/showcase_stats.hpp"
#include "game/paint/paint_manager.hpp"
#include "game/paint/texture_saver.hpp"
#include "support/game.hpp"
#include "support/interface.hpp"
#include "support/paint_shop.hpp"
#include "support/screen_fit.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

int variantTiles() {
    return showcaseStats::instance->singleCarHolder->childCount();
}

TEST(VariantRoad, ASecondSlotPaintedFromTheShowroomKeepsItsOwnLook) {
    Game game({.scene = "one utah"});
    fitScreen(screenShapes[0]);
    game.run(1.5s);
    const Color factory = bodyMesh::instance->bodyMat->color();
    click("Showroom");
    game.runFrames(2);
    click("Variants");
    game.runFrames(2);
    EXPECT_EQ(variantTiles(), 2); // The car as it comes, and a new one.
    expectTextsFit("variants_new");
    click("New variant");
    game.runFrames(2);
    expectTextsFit("variants_ask");
    click("Paint");
    ASSERT_TRUE(game.reachScene(paintManager::sceneName));
    game.run(0.5s);
    // Asking for paint has already moved the session to the new slot, so that Save writes there
    // and not over slot 0.
    EXPECT_EQ(game.session().CurCarSlot, 1);
    pickRedPaint(game);
    click("Save");
    ASSERT_TRUE(game.reachScene("one utah"));
    game.run(1s);

    EXPECT_EQ(game.progress().SlotsConfig.slots.at(0), 1);
    EXPECT_TRUE(Preferences::has(TextureSaver::decalKey(0, 1)));
    EXPECT_TRUE(Preferences::has(TextureSaver::previewKey(0, 1)));

    // Paint saved under slot 0 would change the car as it comes.
    EXPECT_FALSE(Preferences::has(TextureSaver::decalKey(0, 0)));
    EXPECT_FALSE(game.context().GetCarCustomizationData(0, 0).colorPaint0.HasValue());
    EXPECT_NEAR(bodyMesh::instance->bodyMat->color().r, 0.9f, 0.02f);

    // The car as it comes is still there, and drives as it came.
    click("Showroom");
    game.runFrames(2);
    click("Variants");
    game.runFrames(2);
    // As it comes, the painted one, and the tile for a new one.
    EXPECT_EQ(variantTiles(), 3);
    game.run(0.5s);
    expectTextsFit("variants_painted");
    click("As it comes");
    game.runFrames();
    EXPECT_EQ(game.session().CurCarSlot, 0);
    click("Drive this variant");
    game.run(1s);
    EXPECT_EQ(bodyMesh::instance->bodyMat->color(), factory);
}

} // namespace
} // namespace game
