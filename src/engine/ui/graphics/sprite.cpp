/*
 * Makes sprites that cover a whole texture, wrapping an image in a new texture first where needed.
 */
#include "engine/ui/graphics/sprite.hpp"

#include "engine/render/texture.hpp"

namespace engine {

std::shared_ptr<Sprite> Sprite::from(std::shared_ptr<Texture> texture, float texelsPerUnit, Insets border) {
    // A texture of 200 by 100 at 2 texels per unit measures 100 by 50.
    return std::make_shared<Sprite>(Sprite{
        .name = texture->name, .texture = texture, .size = Vec2(texture->size()) / texelsPerUnit, .border = border});
}

std::shared_ptr<Sprite> Sprite::from(Image image, float texelsPerUnit, Insets border) {
    auto texture = std::make_shared<Texture>(std::move(image));
    texture->wrap = Texture::Wrap::Clamp;
    return from(std::move(texture), texelsPerUnit, border);
}

} // namespace engine
