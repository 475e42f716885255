/*
 * Keeps a texture's texels in memory together with one rectangle round all that was written since
 * the graphics device last took it. The writing methods change the texels and widen that rectangle
 * through `noteChange`. A render texture has a size but no texels, and passes its work to the
 * current `Graphics`, if there is one.
 */
#include "engine/render/texture.hpp"

#include "engine/render/graphics.hpp"
#include "engine/render/material.hpp"

#include <stdexcept>

namespace engine {

Texture::Texture(Image image) {
    setImage(std::move(image));
}

// Sizes below 1 are raised, so that `setImage` does not throw for them.
Texture::Texture(int width, int height, Color fill)
    : Texture(Image(std::max(width, 1), std::max(height, 1), Color32::from(fill))) {}

void Texture::setImage(Image image) {
    // Checked before anything is changed. The product is taken in 64 bits, as 65536 x 65536
    // overflows an int.
    if (image.width < 1 || image.height < 1 || std::ssize(image.pixels) != std::int64_t{image.width} * image.height)
        throw std::invalid_argument("A texture needs an image whose pixels match its size");
    size_ = {image.width, image.height};
    image_ = std::move(image);
    changes_ = {{0, 0}, size_};
}

std::size_t Texture::indexOf(int x, int y) const {
    const Vec2i given(x, y);
    // The remainder of a negative number is negative, hence the second step: for x = -1 and width
    // 4, -1 becomes 3.
    const Vec2i at = wrap == Wrap::Clamp ? glm::clamp(given, Vec2i(0), size_ - 1) : (given % size_ + size_) % size_;
    return static_cast<std::size_t>(at.y) * size_.x + at.x;
}

Color Texture::texel(int x, int y) const {
    return image_.pixels.at(indexOf(x, y)).toColor();
}

void Texture::setTexel(int x, int y, Color color) {
    const std::size_t index = indexOf(x, y);
    image_.pixels.at(index) = Color32::from(color);
    // Worked back from the index, because the given coordinates may have been wrapped or clamped.
    const Vec2i at(index % size_.x, index / size_.x);
    noteChange({at, at + 1});
}

void Texture::setTexels(Vec2i corner, const Image& block) {
    // A block 5 wide at x = -2 on a texture 4 wide fills columns 0 to 2, from the block's column 2
    // on.
    const Vec2i from = max(corner, 0);
    const Vec2i to = min(corner + Vec2i(block.width, block.height), Vec2i(image_.width, image_.height));
    if (from.x >= to.x || from.y >= to.y)
        return;
    for (int y = from.y; y < to.y; ++y)
        std::copy_n(&block.at(from.x - corner.x, y - corner.y), to.x - from.x, &image_.at(from.x, y));
    noteChange({from, to});
}

Image& Texture::editImage(Region changed) {
    changed = {max(changed.min, Vec2i(0)), min(changed.max, size_)};
    if (changed.min.x < changed.max.x && changed.min.y < changed.max.y)
        noteChange(changed);
    return image_;
}

void Texture::noteChange(Region region) {
    // Joining with the empty rectangle at zero would stretch a change at (5, 5) back to (0, 0).
    const bool hadNone = changes_.min == changes_.max;
    changes_ = hadNone ? region : Region{min(changes_.min, region.min), max(changes_.max, region.max)};
}

RenderTexture::RenderTexture(int width, int height, int samples) : Texture(Vec2i(width, height)), samples_(samples) {
    wrap = Wrap::Clamp;
    mipmaps = false;
}

void RenderTexture::clear(Color color) {
    if (Graphics* graphics = Graphics::current())
        graphics->clear(*this, color);
}

// Drawing it into itself is ignored here, but throws in the overload below.
void RenderTexture::blit(const Texture& source) {
    if (&source != this)
        blit(&source, Material("unlit"));
}

void RenderTexture::blit(const Texture* source, const Material& material) {
    if (source == this)
        throw std::invalid_argument("A render texture cannot be drawn into itself");
    if (Graphics* graphics = Graphics::current())
        graphics->blit(*this, source, material);
}

Image RenderTexture::read() const {
    Graphics* graphics = Graphics::current();
    return graphics ? graphics->read(*this) : Image(width(), height());
}

} // namespace engine
