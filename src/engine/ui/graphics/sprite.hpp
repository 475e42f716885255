#pragma once

#include "engine/ui/rect_transform.hpp"

#include <memory>

namespace engine {

class Texture;
struct Image;

/// A picture for the interface: a part of a texture, with borders that keep their size when it is stretched.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect uv{Vec2(0), Vec2(1)};
    Vec2 size{100};      ///< Its natural size, in canvas units.
    Insets border;       ///< In canvas units; with any, it is drawn in nine slices.
    bool hollow = false; ///< The middle slice is clear, and so is not drawn.

    /// The whole of a texture.
    static std::shared_ptr<Sprite> from(std::shared_ptr<Texture> texture, float texelsPerUnit = 1, Insets border = {});
    static std::shared_ptr<Sprite> from(Image image, float texelsPerUnit = 1, Insets border = {});
};

} // namespace engine
