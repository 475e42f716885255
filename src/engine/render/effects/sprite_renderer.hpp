#pragma once

#include "engine/render/effects/effect_mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

struct Sprite;

/// A flat picture centred on its object, upright for someone who looks along z. Its colour is the renderer's `tint`.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() { castsShadows = false; }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    /// `width` is in metres; the height keeps the sprite's proportions. A material set before this is copied, so that
    /// it can hold the sprite's texture. Null shows nothing.
    void setSprite(std::shared_ptr<Sprite> sprite, float width = 1);

    Bounds bounds() const override;
    Geometry geometry(const View&) override;

private:
    std::shared_ptr<Sprite> sprite_;
    EffectMesh mesh_;
};

} // namespace engine
