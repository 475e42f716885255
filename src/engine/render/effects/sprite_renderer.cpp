/*
 * Builds one quad in the object's own space and applies the object's matrix only when bounds or
 * geometry are asked for, so moving the object needs no rebuild.
 */
#include "engine/render/effects/sprite_renderer.hpp"

#include "engine/core/transform.hpp"
#include "engine/render/effects/effect_materials.hpp"
#include "engine/ui/graphics/sprite.hpp"

namespace engine {

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> sprite, float width) {
    sprite_ = std::move(sprite);
    // Emptied before the null check, or the old quad would remain.
    mesh_.clear();
    if (!sprite_)
        return;
    if (!material())
        setMaterial(engineSystem<EffectMaterials>().plain);
    ownMaterial()->setMainTexture(sprite_->texture);
    // A sprite of 200 by 100 at a width of 1 is 0.5 metres high.
    const float height = width * sprite_->size.y / sprite_->size.x;
    mesh_.addQuad(quadAround({}, Axis::right * (width / 2), Axis::up * (height / 2)), Color::white, sprite_->uv);
}

Bounds SpriteRenderer::bounds() const {
    return mesh_.mesh().bounds().transformed(transform().drawnMatrix());
}

Renderer::Geometry SpriteRenderer::geometry(const View&) {
    return {mesh_.finish(), transform().drawnMatrix()};
}

} // namespace engine
