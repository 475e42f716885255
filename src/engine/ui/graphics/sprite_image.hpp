#pragma once

#include "engine/ui/graphics/graphic.hpp"
#include "engine/ui/graphics/sprite.hpp"
#include "engine/ui/layout/layout.hpp"

namespace engine {

/// How a part of an image is shown: from one edge, or round the middle.
enum class FillMethod { None, FromLeft, FromRight, FromBottom, FromTop, Radial };

/// A sprite stretched over the rectangle; without one, a plain colour.
class SpriteImage : public Graphic, public SizeSource {
public:
    explicit SpriteImage(std::shared_ptr<Sprite> sprite = {}, Color color = Color::white)
        : Graphic(color), sprite_(std::move(sprite)) {}

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    /// Draws the sprite as large as fits without changing its shape.
    void setKeepsAspect(bool keep) { change(keepsAspect_, keep); }
    /// Gives the rectangle the sprite's own size.
    void setNativeSize();

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { change(fillMethod_, method); }
    /// Starts at `startDegrees` clockwise from the top and covers `sweepDegrees` when full; negative is anticlockwise.
    void setRadialFill(float startDegrees = 0, float sweepDegrees = 360);
    /// 0..1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { change(fillAmount_, amount > 0 ? clamp01(amount) : 0.f); }

    SizeRequest requestedSize(int axis) override;

private:
    void buildMesh(GraphicMesh& mesh) override;
    Rect drawnBounds() const;
    void addFilled(GraphicMesh& mesh, const Rect& whole, const Rect& area, const Rect& uv) const;

    std::shared_ptr<Sprite> sprite_;
    bool keepsAspect_ = false;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1;
    float startDegrees_ = 0;
    float sweepDegrees_ = 360;
};

/// A texture, such as a camera's picture, stretched over the rectangle.
class RawImage : public Graphic {
public:
    explicit RawImage(std::shared_ptr<Texture> texture = {}) : texture_(std::move(texture)) {}

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture) { change(texture_, std::move(texture)); }
    const Rect& uv() const { return uv_; }
    void setUv(const Rect& uv) { change(uv_, uv); }

private:
    void buildMesh(GraphicMesh& mesh) override;

    std::shared_ptr<Texture> texture_;
    Rect uv_{Vec2(0), Vec2(1)};
};

/// Shows what is behind it blurred and multiplied by its colour. A sprite gives it a shape.
class BlurImage final : public SpriteImage {
public:
    explicit BlurImage(std::shared_ptr<Sprite> sprite = {}, Color color = Color::white)
        : SpriteImage(std::move(sprite), color) {
        surface_.shading = OverlayStyle::Shading::Blur;
    }

    /// Pixels.
    void setRadius(float radius) { change(surface_.blurRadius, radius); }
};

} // namespace engine
