/*
 * Runs three small UI components through a few frames of a bare world and reads back their fields,
 * material values and sizes. Each component gets its image, material or target in the spawn
 * callback, before the first frames run.
 */
#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "game/menus/ui_components.hpp"
#include "support/world.hpp"

namespace game {
namespace {

using namespace engine;
using namespace support;

TEST(RunningBorder, KeepsItsRangesAndPushesToItsOwnCopyOfTheMaterial) {
    World world;
    auto shared = Material::create("unlit");
    auto& border = spawn<RunningBorderController>(
        [&](RunningBorderController& it) { it.object().add<SpriteImage>().setMaterial(shared); });
    world.runFrames();
    ASSERT_TRUE(border.materialInstance());
    EXPECT_NE(border.materialInstance(), shared);

    // Out-of-range values are pulled to the nearest limit: 0 stripes become 1, 25 become 10, and
    // speed 0 becomes 0.1. The material receives the limited value, not the requested one.
    border.SetStripeCount(0);
    EXPECT_EQ(border.stripeCount, 1);
    border.SetStripeCount(25);
    EXPECT_EQ(border.stripeCount, 10);
    EXPECT_EQ(border.materialInstance()->getFloat("_StripeCount"), 10);
    border.SetSpeed(0);
    EXPECT_EQ(border.speed, 0.1f);
    EXPECT_FALSE(shared->has("_Speed"));

    border.SetUseGradientTexture(true);
    ASSERT_TRUE(border.gradientTexture());
    EXPECT_EQ(border.gradientTexture()->width(), 256);
    EXPECT_EQ(border.materialInstance()->getFloat("_UseGradient"), 0);

    border.StartPulseAnimation(0.2f, 1, 1);
    // The waits add up, so opacity is read at 0, 1 and 2 s: lowest, highest and lowest again. The
    // 0.02 tolerance absorbs the frame step.
    for (const auto& [wait, opacity] : {std::pair(0s, 0.2f), {1s, 1.f}, {1s, 0.2f}}) {
        world.run(wait);
        EXPECT_NEAR(border.borderOpacity, opacity, 0.02f);
    }
}

TEST(RunningBorder, WithoutAMaterialOnlyStoresItsValues) {
    World world;
    auto& border = spawn<RunningBorderController>([](RunningBorderController& it) { it.object().add<SpriteImage>(); });
    world.runFrames();
    border.SetBorderWidth(1);
    EXPECT_EQ(border.borderWidth, 0.5f);
    EXPECT_FALSE(border.materialInstance());
}

TEST(SmallUiParts, AHeaderFollowsItsListAndAPictureFitsItsBox) {
    World world;
    Object& header = Object::create("Header");
    Object& first = header.addChild("Entry");
    Object& second = header.addChild("Entry");
    // The component sits outside the header it toggles, so it can still notice an entry coming
    // back while the header is off.
    spawn<LayoutParentActiveByChildren>([&](LayoutParentActiveByChildren& it) { it._parentToToggle = header; });
    world.runFrames();
    first.setActive(false);
    world.runFrames();
    EXPECT_TRUE(header.isActive());
    second.setActive(false);
    world.runFrames();
    EXPECT_FALSE(header.isActive());
    first.setActive(true);
    world.runFrames();
    EXPECT_TRUE(header.isActive());

    // A 200 x 100 sprite in an 85 x 85 box scales by the smaller of 85/200 and 85/100, 0.425,
    // giving 85 x 42.5 in both modes.
    for (const bool minMax : {true, false}) {
        auto& fit = spawn<FitImageNativeSize>([&](FitImageNativeSize& it) {
            it._useMinMax = minMax;
            it._image = it.object().add<SpriteImage>();
            it._image->setSprite(Sprite::from(std::make_shared<Texture>(200, 100)));
        });
        fit.Fit(85, 85);
        EXPECT_EQ(fit._image->rect().sizeOffset(), Vec2(85, 42.5f)) << minMax;
    }
}

} // namespace
} // namespace game
