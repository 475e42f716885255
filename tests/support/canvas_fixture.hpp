#pragma once

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphics/sprite_image.hpp"
#include "support/interface.hpp"
#include "support/world.hpp"

namespace support {

/// A world with one unscaled overlay canvas, so that units are pixels.
class CanvasFixture : public testing::Test {
protected:
    /// A plain image, placed from its parent's bottom left.
    engine::SpriteImage& addImage(std::string name, engine::Vec2 corner, engine::Vec2 size,
                                  engine::Object* parent = nullptr) {
        engine::RectTransform& rect = engine::RectTransform::create(parent ? *parent : root, std::move(name));
        return rect.place(engine::Anchor::BottomLeft, corner, size).object().add<engine::SpriteImage>();
    }

    World world;
    engine::Canvas& canvas = engine::Canvas::create("Canvas");
    engine::Object& root = canvas.object();
};

/// `EXPECT_THAT(&rect, CoversPixels(Vec2(0, 0), Vec2(100, 50)))`
inline auto CoversPixels(engine::Vec2 min, engine::Vec2 max) {
    const auto pixels = [](const engine::RectTransform* rect) {
        const engine::Rect bounds = rect->boundsIn(nullptr);
        return engine::Vec4(bounds.min, bounds.max);
    };
    return testing::ResultOf(pixels, IsNear(engine::Vec4(min, max), 0.01f));
}

} // namespace support
